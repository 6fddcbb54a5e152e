// The browser edition's figures for packaging/web/bench.sh, in Debian's Chromium (headless):
//
//   node bench-page.js SITE_URL STARTS
//
// SITE_URL serves game/ (dist/web) and bare/ (a bare SDL page built the same way). Prints the
// median time from navigation to the title's first picture of each over STARTS starts each,
// taken in turns, their ratio, and the interval between the game's presented frames (median and
// 99th percentile over ten seconds on the title and the top menu).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [siteUrl, startsText] = process.argv.slice(2);
const starts = Number(startsText || 7);
const BrowserFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, perHundred) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * perHundred / 100))];
}

async function waitFor(page, test, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const answer = await page.evaluate(test);
    if (answer) return answer;
    await new Promise((done) => setTimeout(done, 20));
  }
  throw new Error('timed out');
}

// Milliseconds from navigation to the second present; for the game's page, also when its phases
// ended: the data and the code arrived, the saves were read from the browser's storage, the
// runtime was ready (the game's main starts then).
const Phases = ['data', 'code', 'saves', 'runtime'];
async function firstPicture(browser, url, phases) {
  const page = await browser.newPage();
  await page.goto(url);
  const at = await waitFor(page, () => window.Module && Module.titleShownAt, 120);
  if (phases) {
    const ends = await page.evaluate(() => {
      const arrived = (file) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(file));
      const mark = (name) => performance.getEntriesByName(name)[0];
      return [arrived('game.data').responseEnd, arrived('hoshifuru.wasm').responseEnd,
        mark('saves-read-end').startTime, mark('runtime-ready').startTime];
    });
    ends.forEach((end, i) => (phases[Phases[i]] = phases[Phases[i]] || []).push(end));
  }
  await page.close();
  return at;
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hoshifuru-bench-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: profile, args: BrowserFlags, defaultViewport: { width: 800, height: 600 } });
  try {
    const game = [], bare = [], phases = {};
    await firstPicture(browser, `${siteUrl}bare/index.html`);  // the browser's own start-up, once
    for (let i = 0; i < starts; ++i) {
      game.push(await firstPicture(browser, `${siteUrl}game/index.html`, phases));
      bare.push(await firstPicture(browser, `${siteUrl}bare/index.html`));
    }
    console.log(`startup_game_ms_median ${median(game).toFixed(0)}`);
    console.log(`startup_bare_ms_median ${median(bare).toFixed(0)}`);
    console.log(`startup_ratio ${(median(game) / median(bare)).toFixed(2)}`);
    console.log(`startup_game_phases_ms_median ${Phases.map((p) => `${p} ${median(phases[p]).toFixed(0)}`).join(', ')}, title ${median(game).toFixed(0)}`);

    const page = await browser.newPage();
    await page.goto(`${siteUrl}game/index.html`);
    await waitFor(page, () => window.Module && Module.presents >= 2, 120);
    await page.evaluate(() => {
      const shown = Module.onPresented;
      Module.presentTimes = [];
      Module.onPresented = (count) => { Module.presentTimes.push(performance.now()); shown(count); };
    });
    await new Promise((done) => setTimeout(done, 4000));
    await page.keyboard.press('KeyA');  // on to the top menu, which is what the player sees next
    await new Promise((done) => setTimeout(done, 6000));
    const times = await page.evaluate(() => Module.presentTimes);
    const intervals = times.slice(1).map((t, i) => t - times[i]);
    console.log(`frames ${times.length} in ${((times[times.length - 1] - times[0]) / 1000).toFixed(1)} s`);
    console.log(`frame_interval_ms_median ${median(intervals).toFixed(2)}`);
    console.log(`frame_interval_ms_p99 ${percentile(intervals, 99).toFixed(2)}`);
    await page.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error.stack); process.exit(1); });

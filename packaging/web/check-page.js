// Drives the browser edition in Debian's Chromium (headless, through puppeteer-core) for
// packaging/web/check.sh, which serves the site and makes the references:
//
//   node check-page.js SITE_URL WORK_DIR REPLAYS_DIR
//
// SITE_URL serves game/ (dist/web), replay/ (the same program with the stored replays' course)
// and scripts/. WORK_DIR holds shots.txt ("NAME SCRIPT FRAME SEED" a line) and ref-NAME.png, the
// headless runner's picture of each, and bot-sessions/ the long sessions recorded on Linux. Prints
// one line per check, "ok ..." or "FAIL ...", and exits with 1 when any failed. CHECK_PARTS
// (default "replays bots hook pictures play storage") runs some parts only.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [siteUrl, workDir, replaysDir] = process.argv.slice(2);
const Chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// The network is closed and nothing of the browser's own may run in the background.
const BrowserFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=user-gesture-required'];
const Width = 640, Height = 480;
let failures = 0;

function report(ok, what) {
  if (!ok) ++failures;
  console.log((ok ? 'ok ' : 'FAIL ') + what);
}

async function launch(profile) {
  return puppeteer.launch({ executablePath: Chromium, headless: true, userDataDir: profile, args: BrowserFlags,
    defaultViewport: { width: 800, height: 600 } });
}

// Opens a page and collects what the game writes to standard output (console.log).
async function openPage(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'log') lines.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url, { waitUntil: 'load' });
  return { page, lines, errors };
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const answer = await test();
    if (answer) return answer;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error('timed out waiting for ' + what);
}

async function waitForTraceEnd(opened, seconds) {
  await waitFor('"# trace end"', async () => opened.errors.length > 0 || opened.lines.includes('# trace end'), seconds);
  if (opened.errors.length) throw new Error(opened.errors.join('; '));
}

// The files a scripted run saved, by name (the test hook keeps them in the page's memory). The
// tables' lock files stay behind by design and are left out, as the Linux replays leave them out.
async function savedFiles(page, folder) {
  return page.evaluate((folder) => {
    const files = {};
    if (!FS.analyzePath(folder).exists) return files;
    for (const name of FS.readdir(folder)) {
      const lock = name.startsWith('.') && name.endsWith('.lock');
      if (name !== '.' && name !== '..' && !lock) files[name] = Array.from(FS.readFile(folder + '/' + name));
    }
    return files;
  }, folder);
}

function expectedFiles(folder) {
  const files = {};
  if (!fs.existsSync(folder)) return files;
  for (const name of fs.readdirSync(folder)) files[name] = Array.from(fs.readFileSync(path.join(folder, name)));
  return files;
}

// Where a trace parts from the Linux runner's (check.sh leaves it as linux-NAME.trace).
function firstDifference(trace, name) {
  const linuxFile = path.join(workDir, `linux-${name}.trace`);
  if (!fs.existsSync(linuxFile)) return '';
  const linux = fs.readFileSync(linuxFile, 'utf8').split('\n');
  for (let i = 0; i < Math.max(trace.length, linux.length - 1); ++i) {
    if (trace[i] !== linux[i]) return `\n    browser: ${trace[i]}\n    linux:   ${linux[i]}`;
  }
  return '';
}

async function checkReplays(browser) {
  for (const name of fs.readdirSync(replaysDir).sort()) {
    const scriptPath = path.join(replaysDir, name, 'input.script');
    if (!fs.existsSync(scriptPath)) continue;
    const script = fs.readFileSync(scriptPath, 'utf8');
    const frames = /^# frames (\d+)$/m.exec(script)[1], seed = /^# seed (\d+)$/m.exec(script)[1];
    const started = Date.now();
    const opened = await openPage(browser, `${siteUrl}replay/index.html?script=/scripts/${name}.script&frames=${frames}&seed=${seed}`);
    try {
      await waitForTraceEnd(opened, 600);
      const trace = opened.lines.filter((line) => line.startsWith('frame='));
      const expected = path.join(replaysDir, name, 'expected');
      const text = trace.map((line) => line + '\n').join('');
      const hash = crypto.createHash('sha256').update(text).digest('hex');
      const saved = JSON.stringify(await savedFiles(opened.page, '/game/data'));
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      const same = hash === fs.readFileSync(path.join(expected, 'trace.sha256'), 'utf8').trim();
      report(same, `replay ${name}: trace hash (${trace.length} frames, ${seconds} s)` + (same ? '' : firstDifference(trace, name)));
      report(trace[trace.length - 1] + '\n' === fs.readFileSync(path.join(expected, 'last-frame.txt'), 'utf8'),
        `replay ${name}: last trace line`);
      report(saved === JSON.stringify(expectedFiles(path.join(expected, 'data'))), `replay ${name}: saved files`);
    } catch (error) {
      report(false, `replay ${name}: ${error.message}`);
    }
    await opened.page.close();
  }
}

// Long bot sessions recorded on Linux (check.sh keeps them in WORK_DIR/bot-sessions/SEED/: the
// recording, the Linux replay's trace and the files it saved), replayed in the page on the shipped
// course: the same trace, line for line, and the same saved files.
async function checkBotSessions(browser) {
  const sessions = path.join(workDir, 'bot-sessions');
  for (const seed of fs.readdirSync(sessions).sort()) {
    const kept = path.join(sessions, seed);
    const linux = fs.readFileSync(path.join(kept, 'trace'), 'utf8').split('\n').slice(0, -1);
    const started = Date.now();
    const opened = await openPage(browser, `${siteUrl}game/index.html?script=/scripts/bot-${seed}.script&frames=${linux.length}`);
    try {
      await waitForTraceEnd(opened, 900);
      const trace = opened.lines.filter((line) => line.startsWith('frame='));
      const parted = trace.findIndex((line, i) => line !== linux[i]);
      const same = parted < 0 && trace.length === linux.length;
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      report(same, `bot session ${seed}: the Linux trace (${trace.length} frames, ${seconds} s)` +
        (same ? '' : `\n    browser: ${trace[parted]}\n    linux:   ${linux[parted]}`));
      const saved = await savedFiles(opened.page, '/game/data'), linuxSaved = expectedFiles(path.join(kept, 'data'));
      const names = [...new Set([...Object.keys(saved), ...Object.keys(linuxSaved)])].sort();
      const differ = names.filter((name) => JSON.stringify(saved[name]) !== JSON.stringify(linuxSaved[name]));
      report(differ.length === 0, `bot session ${seed}: saved files` + differ.map((name) =>
        `\n    ${name}: browser ${JSON.stringify(String.fromCharCode(...(saved[name] || [])))}` +
        `, linux ${JSON.stringify(String.fromCharCode(...(linuxSaved[name] || [])))}`).join(''));
    } catch (error) {
      report(false, `bot session ${seed}: ${error.message}`);
    }
    await opened.page.close();
  }
}

// The test hook refuses what it must not play, and says why on the page: a script that is not
// there, one behind a redirect to another site (localhost is another origin than 127.0.0.1), and
// one that never ends (read no further than the runner's bound).
async function checkHookRefusals(browser) {
  const other = siteUrl.replace('127.0.0.1', 'localhost');
  const cases = [
    ['a missing script', '/scripts/no-such.script', 'answered 404'],
    ['a redirect to another site', '/redirect?to=' + encodeURIComponent(other + 'scripts/one-player.script'), 'cannot be played'],
    ['an endless script', '/endless', 'larger than'],
  ];
  for (const [what, script, expected] of cases) {
    const opened = await openPage(browser, `${siteUrl}game/index.html?script=${encodeURIComponent(script)}&frames=10`);
    try {
      const said = await waitFor('the page to say why', () => opened.page.evaluate(() => {
        const message = document.getElementById('message');
        return message.style.display === 'block' ? message.textContent : null;
      }), 60);
      const traced = opened.lines.some((line) => line.startsWith('frame='));
      const memory = (await opened.page.metrics()).JSHeapUsedSize;
      report(said.includes(expected) && !traced,
        `test hook, ${what}: "${said}", nothing played, ${(memory / 1048576).toFixed(0)} MB of script heap`);
    } catch (error) {
      report(false, `test hook, ${what}: ${error.message}`);
    }
    await opened.page.close();
  }
}

// An 8-bit RGB or RGBA PNG without interlacing (what the headless runner writes), as RGB bytes.
function decodePng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error(file + ': unexpected PNG kind');
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 0xFF;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) pixels.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { width, height, rgb };
}

// The canvas's pixels as RGB bytes.
async function canvasPixels(page) {
  const rgba = Buffer.from(await page.evaluate((w, h) => {
    const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, w, h).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  }, Width, Height), 'base64');
  const rgb = Buffer.alloc(Width * Height * 3);
  for (let i = 0; i < Width * Height; ++i) rgba.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return rgb;
}

// The canvas as a PNG in KEEP_PICTURES, to be laid beside the headless runner's picture.
async function keepCanvas(page, name) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.writeFileSync(path.join(process.env.KEEP_PICTURES, `${name}-browser.png`), Buffer.from(url.split(',')[1], 'base64'));
  fs.copyFileSync(path.join(workDir, `ref-${name}.png`), path.join(process.env.KEEP_PICTURES, `${name}-linux.png`));
}

// How many pixels differ, and where (the box around them), to show what was drawn differently.
function differingPixels(a, b) {
  let count = 0, left = Width, top = Height, right = -1, bottom = -1;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2]) continue;
    ++count;
    const x = (i / 3) % Width, y = Math.floor(i / 3 / Width);
    left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
  }
  return { count, where: count ? ` (within ${left},${top}-${right},${bottom})` : '' };
}

async function checkPictures(browser) {
  const lines = fs.readFileSync(path.join(workDir, 'shots.txt'), 'utf8').trim().split('\n');
  for (const line of lines) {
    const [name, script, frame, seed] = line.split(' ');
    const opened = await openPage(browser, `${siteUrl}game/index.html?script=/scripts/${script}&frames=${Number(frame) + 1}&seed=${seed}`);
    try {
      await waitForTraceEnd(opened, 300);
      const reference = decodePng(path.join(workDir, `ref-${name}.png`));
      const differing = differingPixels(await canvasPixels(opened.page), reference.rgb);
      report(differing.count === 0,
        `picture ${name} (frame ${frame}): ${differing.count} pixels differ from the headless runner's${differing.where}`);
      if (differing.count && process.env.KEEP_PICTURES) await keepCanvas(opened.page, name);
    } catch (error) {
      report(false, `picture ${name}: ${error.message}`);
    }
    await opened.page.close();
  }
}

// The player's page, in a profile of its own: keys and sound.
// A key held for a few frames (the game reads the keys once a frame; a press and release between
// two frames is not seen).
async function tap(page, key) {
  await page.keyboard.down(key);
  await new Promise((done) => setTimeout(done, 120));
  await page.keyboard.up(key);
  await new Promise((done) => setTimeout(done, 120));
}

async function checkPlay() {
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const browser = await launch(profile);
  try {
    const opened = await openPage(browser, `${siteUrl}game/index.html`);
    const { page } = opened;
    await waitFor('the title', () => page.evaluate(() => (window.Module && Module.presents) >= 60), 120);
    // A browser holds a page's audio until the first key or click; headless Chromium may not, so
    // the context is held here as a browser would have it.
    const before = await page.evaluate(async () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return 'none';
      const found = context.state;
      if (found === 'running') await context.suspend();
      return found + ', then ' + context.state;
    });
    await tap(page, 'KeyA');  // the title goes to the top menu
    const after = await waitFor('the audio to run', () => page.evaluate(() =>
      Module.SDL2.audioContext.state === 'running' ? 'running' : null), 10).catch(() => 'not running');
    report(before.endsWith('suspended') && after === 'running', `audio: ${before} before the first key, ${after} after it`);

    await new Promise((done) => setTimeout(done, 1500));
    const menu = await canvasPixels(page);
    await tap(page, 'KeyJ');  // the top menu's next item
    await new Promise((done) => setTimeout(done, 700));
    const moved = await canvasPixels(page);
    await tap(page, 'KeyG');  // and back
    await new Promise((done) => setTimeout(done, 700));
    const back = await canvasPixels(page);
    const movedBy = differingPixels(menu, moved).count, backBy = differingPixels(menu, back).count;
    report(movedBy > 0 && backBy === 0, `keys: J changed ${movedBy} pixels of the top menu, G back left ${backBy} changed`);
  } catch (error) {
    report(false, `play: ${error.message}`);
  } finally {
    await browser.close();
  }
}

// The page's storage, as the player's tabs share it: each tab stores what it saves, hears what
// the others stored, and merges its saves into a version it did not hear of; what cannot be
// stored is said on the page, and stored with the next save once the storage has room.
async function openTitle(browser) {
  const opened = await openPage(browser, `${siteUrl}game/index.html`);
  await waitFor('the title', () => opened.page.evaluate(() => (window.Module && Module.presents) >= 2), 120);
  await opened.page.evaluate(() => {
    Module.stored = [];
    Module.notStored = [];
    Module.onSavesStored = (path, error) => (error ? Module.notStored : Module.stored).push(path);
  });
  return opened.page;
}

async function storeCount(page, what) {
  return page.evaluate((what) => [Module.stored.length, Module.notStored.length][what], what === 'failed' ? 1 : 0);
}

// From the title, a one-player run walked right until the pair falls or is left behind (a score
// above nought, about 20 s); returns once the page has tried to store its score.
async function playRun(page) {
  await page.bringToFront();
  const tries = (await storeCount(page, 'stored')) + (await storeCount(page, 'failed'));
  for (let i = 0; i < 3; ++i) await tap(page, 'KeyA');
  await page.keyboard.down('KeyJ');
  try {
    await waitFor('a score to be stored', async () =>
      (await storeCount(page, 'stored')) + (await storeCount(page, 'failed')) > tries, 240);
  } finally {
    await page.keyboard.up('KeyJ');
  }
}

// A file as the browser's storage holds it (the format of emscripten's IDBFS), or as a tab has it.
async function storedText(page, path) {
  return page.evaluate((path) => new Promise((done, fail) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
      get.onerror = () => fail(get.error);
      get.onsuccess = () => { open.result.close(); done(get.result ? new TextDecoder().decode(get.result.contents) : null); };
    };
  }), path);
}

async function tabText(page, path) {
  return page.evaluate((path) => FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null, path);
}

// A version stored by a tab whose news never came (closed at once; an earlier edition of the page).
async function storeUnheard(page, path, text) {
  await page.evaluate((path, text) => new Promise((done, fail) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
      transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, path);
      transaction.oncomplete = () => { open.result.close(); done(); };
      transaction.onabort = () => fail(transaction.error);
    };
  }), path, text);
}

const scoresOf = (table) => (table || '').split(/\s+/).slice(0, 5).map(Number);
const ranked = (table) => scoresOf(table).filter((score) => score > 0);

async function checkStorage() {
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const browser = await launch(profile);
  const table = '/saves/data/HitoriScore.kmr', settings = '/saves/settings.ini';
  try {
    // The older tab opens first and only changes a setting, at the end.
    const older = await openTitle(browser);
    const second = await openTitle(browser);
    const first = await openTitle(browser);

    // A full storage (a write that adds to it is refused): the player is told, the game goes on,
    // and the score is stored with the next save once there is room.
    const quota = await older.target().createCDPSession();
    const origin = new URL(siteUrl).origin;
    await quota.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await playRun(second);
    const refused = await storeCount(second, 'failed') > 0;
    const note = () => second.evaluate(() => {
      const line = document.getElementById('note');
      return line.style.display === 'block' ? line.textContent : '';
    });
    const said = await note();
    const presented = await second.evaluate(() => Module.presents);
    await new Promise((done) => setTimeout(done, 1000));
    const goesOn = await second.evaluate((before) => Module.presents > before, presented);
    report(refused && said.includes('could not be kept') && goesOn,
      `storage: with the quota full the page says "${said}" and the game goes on`);
    await quota.send('Storage.overrideQuotaForOrigin', { origin });
    await tap(second, 'F9');  // a step down in volume
    await waitFor('the settings and the score to be stored', async () => (await storeCount(second, 'stored')) >= 2, 30);
    const afterSecond = await storedText(second, table);
    const gone = (await note()) === '';
    const heard = await waitFor('the other tabs to hear of the score', async () =>
      (await tabText(first, table)) === afterSecond && (await tabText(older, table)) === afterSecond, 10).catch(() => false);
    report(ranked(afterSecond).length === 1 && gone && heard,
      `storage: once there is room the score (${ranked(afterSecond)}) is stored with the next save, the message goes, ` +
      'and the other tabs have it at once');

    // Another version the first tab never heard of; its run's score must be merged into it.
    const unheard = 99999;
    await storeUnheard(first, table, `${unheard}\n${ranked(afterSecond)[0]}\n0\n0\n0\n0 `);
    await playRun(first);
    const merged = await storedText(first, table);
    report(scoresOf(merged)[0] === unheard && ranked(merged).length === 3,
      `storage: a score saved over a version the tab had not heard of is merged into it (${ranked(merged)})`);

    // The older tab changes a setting (F8 mutes): only the settings are stored, the scores stay,
    // and the other tab's change of the volume too.
    const storedBefore = await storeCount(older, 'stored');
    await older.bringToFront();
    await tap(older, 'F8');
    await waitFor('the settings to be stored', async () => (await storeCount(older, 'stored')) > storedBefore, 30);
    for (const page of [older, second, first]) await page.close();

    const reopened = await openTitle(browser);
    const kept = await tabText(reopened, table), keptSettings = await tabText(reopened, settings) || '';
    const both = /^muted = yes$/m.test(keptSettings) && /^volume = 90$/m.test(keptSettings);
    report(kept === merged && both,
      `storage: a setting changed in an older tab keeps every score (${ranked(kept)}) and the other tab's setting, in a new tab`);
    await reopened.close();
  } catch (error) {
    report(false, `storage: ${error.message}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const parts = (process.env.CHECK_PARTS || 'replays bots hook pictures play storage').split(' ');
  const browser = await launch(fs.mkdtempSync(path.join(workDir, 'profile-')));
  try {
    if (parts.includes('replays')) await checkReplays(browser);
    if (parts.includes('bots')) await checkBotSessions(browser);
    if (parts.includes('hook')) await checkHookRefusals(browser);
    if (parts.includes('pictures')) await checkPictures(browser);
  } finally {
    await browser.close();
  }
  if (parts.includes('play')) await checkPlay();
  if (parts.includes('storage')) await checkStorage();
  process.exit(failures ? 1 : 0);
}

main().catch((error) => { console.log('FAIL ' + error.stack); process.exit(1); });

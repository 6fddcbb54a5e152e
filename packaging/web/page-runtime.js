// Runs inside the game's script before the game starts (emscripten's --pre-js): the player's
// storage, or the test hook's script.
//
// The player's storage: /saves is kept in the browser's IndexedDB. It is read in before the game
// starts, and written back after every replace of a file in it (a save is a fresh file renamed
// over the old one), so a score is kept even when the tab is closed right after.
//
// The test hook: a page opened with ?script=URL[&frames=N][&seed=N] plays that input script (the
// headless runner's format) instead, unpaced, and writes the per-frame trace to the console. The
// script must come from the page's own site (a redirect is refused), is read up to the runner's
// bound of 16 MB and no further, and must arrive within half a minute; otherwise the page says
// why. Without script= the hook does nothing.
(function () {
  var SaveRoot = '/saves';
  var MaxScriptBytes = 16 * 1024 * 1024;  // as the headless runner's MaxScriptBytes
  var ScriptWaitMilliseconds = 30000;

  // What the player must see: on the page, and on the console for the check and the curious.
  function tell(text) {
    Module['printErr'](text);
    if (Module['showProblem']) Module['showProblem'](text);
  }

  // The body of an answer, read no further than `limit` bytes.
  function readBounded(answer, limit) {
    var length = Number(answer.headers.get('content-length'));
    if (length > limit) return Promise.reject(new Error('larger than ' + limit + ' bytes'));
    var reader = answer.body.getReader(), parts = [], total = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var whole = new Uint8Array(total), at = 0;
          parts.forEach(function (part) { whole.set(part, at); at += part.length; });
          return whole;
        }
        total += step.value.length;
        if (total > limit) {
          reader.cancel();
          throw new Error('larger than ' + limit + ' bytes');
        }
        parts.push(step.value);
        return next();
      });
    }
    return next();
  }
  var query = new URLSearchParams(typeof location === 'object' ? location.search : '');
  var scriptUrl = query.get('script');

  function wholeNumber(name) {
    var text = query.get(name);
    if (text === null) return null;
    if (!/^[0-9]{1,10}$/.test(text)) throw new Error('test hook: ' + name + ' must be a whole number');
    return text;
  }

  function startHook() {
    var url = new URL(scriptUrl, location.href);
    if (url.origin !== location.origin) throw new Error('test hook: the script must come from this site');
    var args = ['--script', '/hook/input.script'];
    var frames = wholeNumber('frames'), seed = wholeNumber('seed');
    if (frames !== null) args.push('--frames', frames);
    if (seed !== null) args.push('--seed', seed);
    Module['arguments'] = args;
    Module['preRun'] = (Module['preRun'] || []).concat(function () {
      addRunDependency('hook-script');
      var stop = new AbortController();
      var timer = setTimeout(function () { stop.abort(); }, ScriptWaitMilliseconds);
      // A redirect could lead to another site: it is an error, not followed.
      fetch(url.href, { cache: 'no-store', redirect: 'error', signal: stop.signal })
        .then(function (answer) {
          if (!answer.ok) throw new Error('answered ' + answer.status);
          return readBounded(answer, MaxScriptBytes);
        })
        .then(function (bytes) {
          clearTimeout(timer);
          FS.mkdir('/hook');
          FS.writeFile('/hook/input.script', bytes);
          removeRunDependency('hook-script');
        })
        .catch(function (error) {
          clearTimeout(timer);
          var why = error.name === 'AbortError' ? 'nothing came within ' + ScriptWaitMilliseconds / 1000 + ' s' : error.message;
          tell('test hook: the script ' + url.href + ' cannot be played: ' + why);
        });
    });
  }

  // One write-back at a time; a replace during one asks for another after it.
  var flushing = false, flushAgain = false;
  function flushSaves() {
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) {
        // The game goes on; the player must know that closing the tab now loses what was saved.
        tell('スコアや設定をブラウザーに保存できませんでした。 Scores and settings could not be kept in the browser\'s storage: ' +
             (error.message || error));
      }
      if (Module['onSavesFlushed']) Module['onSavesFlushed'](error);
      if (flushAgain) { flushAgain = false; flushSaves(); }
    });
  }

  function startStorage() {
    Module['preRun'] = (Module['preRun'] || []).concat(function () {
      FS.mkdir(SaveRoot);
      FS.mount(IDBFS, {}, SaveRoot);
      var rename = FS.rename;
      FS.rename = function (from, to) {
        rename.call(FS, from, to);
        if (String(to).indexOf(SaveRoot + '/') === 0) flushSaves();
      };
      addRunDependency('saves');
      performance.mark('saves-read-start');  // the benchmark's phases of start-up
      FS.syncfs(true, function (error) {
        performance.mark('saves-read-end');
        if (error) Module['printErr']('the browser storage cannot be read: ' + error);
        removeRunDependency('saves');
      });
    });
  }

  if (scriptUrl !== null) startHook(); else startStorage();
})();

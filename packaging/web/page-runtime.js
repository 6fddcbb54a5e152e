// Runs inside the game's script before the game starts (emscripten's --pre-js): the player's
// storage, or the test hook's script.
//
// The player's storage: /saves is kept in the browser's IndexedDB. It is read in before the game
// starts, and written back after every replace of a file in it (a save is a fresh file renamed
// over the old one), so a score is kept even when the tab is closed right after.
//
// The test hook: a page opened with ?script=URL[&frames=N][&seed=N] plays that input script (the
// headless runner's format) instead, unpaced, and writes the per-frame trace to the console. The
// script must come from the page's own site. Without script= the hook does nothing.
(function () {
  var SaveRoot = '/saves';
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
      fetch(url.href, { cache: 'no-store' })
        .then(function (answer) {
          if (!answer.ok) throw new Error('test hook: ' + url.href + ' answered ' + answer.status);
          return answer.arrayBuffer();
        })
        .then(function (bytes) {
          FS.mkdir('/hook');
          FS.writeFile('/hook/input.script', new Uint8Array(bytes));
          removeRunDependency('hook-script');
        })
        .catch(function (error) { Module['printErr'](String(error)); });
    });
  }

  // One write-back at a time; a replace during one asks for another after it.
  var flushing = false, flushAgain = false;
  function flushSaves() {
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) Module['printErr']('saves could not be written to the browser storage: ' + error);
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

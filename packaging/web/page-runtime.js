// Runs inside the game's script before the game starts (emscripten's --pre-js): the player's
// storage, or the test hook's script.
//
// The player's storage: /saves is kept in the browser's IndexedDB, shared by the page's tabs. It is
// read in before the game starts, and each file replaced in it is stored at once, so a score is
// kept even when the tab is closed right after, and merged with what other tabs stored meanwhile.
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

  // The player's storage. /saves is read in from the browser's IndexedDB before the game starts
  // (emscripten's IDBFS; its records stay the storage's format). After that, each file the game
  // replaces there (a save is a fresh file renamed over the old one) is stored by itself, at once:
  // a write-back of the whole tree would carry every other file as this tab once read it, and so
  // undo or remove what another tab stored since.
  //
  // Tabs share the storage and no lock: a tab's save merged into the tab's own copy of the file.
  // So a file is stored only while the storage still holds the version this tab last had (looked
  // at and written in one transaction, which IndexedDB runs alone); otherwise this tab takes the
  // stored version and the game makes its saves of that file not yet stored again over it
  // (hoshi_storage_redo). Every stored version is told to the other tabs, which take it the same
  // way, so that their next save starts from it.
  function storageFailed(error) {
    if (error && error.name === 'QuotaExceededError')
      return 'スコアや設定を保存できませんでした（ブラウザーの保存領域がいっぱいです）。次に保存するときにもう一度試します。 ' +
        'Scores and settings could not be kept: the browser\'s storage for this site is full. The game tries again at the next save.';
    return 'スコアや設定をブラウザーに保存できませんでした。次に保存するときにもう一度試します。 ' +
      'Scores and settings could not be kept in the browser\'s storage (' + ((error && (error.message || error.name)) || error) +
      '). The game tries again at the next save.';
  }
  var storage = {
    stamps: {},     // path: the stamp of the version of it this tab has, as stored
    queue: [],      // paths replaced and not yet stored, oldest first
    failed: [],     // paths whose store failed: tried again with the next save
    told: false,    // the player was told of a failure that still stands
    busy: false,    // a file is being stored
    ready: false,   // the storage has been read in
    news: [],       // versions other tabs stored, heard while busy or before the storage was read in
    channel: null
  };

  function storesFile(path) { return String(path).indexOf(SaveRoot + '/') === 0; }

  function callGame(name, path, count) {
    if (count === undefined) return ccall(name, 'number', ['string'], [path]);
    return ccall(name, null, ['string', 'number'], [path, count]);
  }

  function replaced(path) {
    storage.failed.concat([path]).forEach(function (each) {
      if (storage.queue.indexOf(each) < 0) storage.queue.push(each);
    });
    storage.failed = [];
    // Once the game's call that replaced it has returned: what storing leads to may call the game.
    Promise.resolve().then(storeNext);
  }

  // The folders between the storage's root and `path`, outermost first.
  function foldersAbove(path) {
    var folders = [], at = path.lastIndexOf('/');
    for (; at > SaveRoot.length; at = path.lastIndexOf('/', at - 1)) folders.unshift(path.slice(0, at));
    return folders;
  }

  // Within the transaction: this tab's copy of `path`, as the next version after `previous`.
  function put(store, path, previous) {
    var stamp = Math.max(Date.now(), previous + 1);
    foldersAbove(path).forEach(function (folder) {
      store.put({ timestamp: new Date(stamp), mode: FS.stat(folder).mode }, folder);
    });
    var version = { path: path, timestamp: stamp, mode: FS.stat(path).mode, contents: FS.readFile(path) };
    store.put({ timestamp: new Date(stamp), mode: version.mode, contents: version.contents }, path);
    version.saves = callGame('hoshi_storage_waiting', path);
    return version;
  }

  function storeNext() {
    if (storage.busy || !storage.ready || !storage.queue.length) return;
    storage.busy = true;
    var path = storage.queue.shift();
    IDBFS.getDB(SaveRoot, function (error, db) {
      if (error) return stored(path, error);
      var transaction, outcome = null;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (thrown) {
        return stored(path, thrown);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      store.get(path).onsuccess = function (event) {
        var record = event.target.result;
        var stamp = record ? record.timestamp.getTime() : 0;
        if (record && stamp !== storage.stamps[path]) outcome = { foreign: record };
        else outcome = { mine: put(store, path, stamp) };
      };
      transaction.oncomplete = function () { stored(path, null, outcome); };
      // A full quota aborts the transaction when it commits.
      transaction.onabort = function () { stored(path, transaction.error || new Error('the write was refused')); };
    });
  }

  function stored(path, error, outcome) {
    storage.busy = false;
    if (error) {
      // The game goes on, and its copy keeps the saves; the player must know that closing the tab
      // now loses them.
      if (storage.failed.indexOf(path) < 0) storage.failed.push(path);
      storage.told = true;
      tell(storageFailed(error));
    } else if (outcome.foreign) {
      take(path, outcome.foreign);
    } else {
      var mine = outcome.mine;
      storage.stamps[path] = mine.timestamp;
      callGame('hoshi_storage_stored', path, mine.saves);
      if (storage.channel) storage.channel.postMessage({ path: path, timestamp: mine.timestamp, mode: mine.mode, contents: mine.contents });
      if (storage.told && !storage.failed.length && !storage.queue.length) {
        storage.told = false;
        if (Module['showProblem']) Module['showProblem']('');  // everything is kept after all
      }
    }
    if (Module['onSavesStored']) Module['onSavesStored'](path, error);
    var news = storage.news;
    storage.news = [];
    news.forEach(hear);
    storeNext();
  }

  // Another tab's version of `path` takes this tab's copy's place; this tab's saves of it that are
  // not stored yet are made again over it.
  function take(path, record) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, record.contents);
    FS.chmod(path, record.mode);
    storage.stamps[path] = record.timestamp.getTime();
    callGame('hoshi_storage_redo', path);
  }

  function hear(news) {
    if (storage.busy || !storage.ready) return storage.news.push(news);
    var known = storage.stamps[news.path];
    if (known === undefined || news.timestamp > known)
      take(news.path, { timestamp: new Date(news.timestamp), mode: news.mode, contents: news.contents });
  }

  // The stamps of the versions read in: IDBFS gives every file its record's stamp.
  function noteStamps(folder) {
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name, stat = FS.stat(path);
      if (FS.isDir(stat.mode)) noteStamps(path);
      else storage.stamps[path] = stat.mtime.getTime();
    });
  }

  function startStorage() {
    Module['storesFile'] = storesFile;
    Module['preRun'] = (Module['preRun'] || []).concat(function () {
      FS.mkdir(SaveRoot);
      FS.mount(IDBFS, {}, SaveRoot);
      var rename = FS.rename;
      FS.rename = function (from, to) {
        rename.call(FS, from, to);
        var path = FS.lookupPath(to).path;
        if (storesFile(path)) replaced(path);
      };
      if (typeof BroadcastChannel === 'function') {
        storage.channel = new BroadcastChannel('hoshifuru' + SaveRoot);
        storage.channel.onmessage = function (event) { hear(event.data); };
      }
      addRunDependency('saves');
      performance.mark('saves-read-start');  // the benchmark's phases of start-up
      FS.syncfs(true, function (error) {
        performance.mark('saves-read-end');
        if (error) Module['printErr']('the browser storage cannot be read: ' + error);
        noteStamps(SaveRoot);
        storage.ready = true;
        var news = storage.news;
        storage.news = [];
        news.forEach(hear);
        removeRunDependency('saves');
      });
    });
  }

  if (scriptUrl !== null) startHook(); else startStorage();
})();

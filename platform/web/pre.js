// The page's side of the game (prepended to deskdarts.js): the command line from the query string, progress
// kept in IndexedDB, and messages on the page.
//
// Progress: the game's prefs database is one small SQLite file, /data/prefs.sqlite3 in the memory file
// system. Before main() runs it is read from IndexedDB; after each commit (the game calls
// Module.deskdartsPrefsCommitted) the whole file is written back in one IndexedDB transaction, at the end
// of the task that committed, so several commits in one frame are one write. A browser that refuses the
// storage (private mode, storage blocked, quota) leaves the game playing from memory, with a notice.

Module.arguments = (function () {
  // ?seed=S&level=N&dev as --seed S --level N --dev; the game checks the values as it checks a command line.
  var query = new URLSearchParams(location.search);
  var args = ['--data-dir', '/data'];
  ['seed', 'level'].forEach(function (name) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  });
  if (query.has('dev') && query.get('dev') !== '0') args.push('--dev');
  return args;
})();

var deskdarts = Module.deskdarts = {
  file: '/data/prefs.sqlite3',
  // Writes IndexedDB has confirmed since the page loaded, and the last storage problem ('' when none).
  saved: 0,
  problem: '',
  firstFrameMs: 0,
  stopped: '',
  db: null,
  pending: false,
  errors: [],
};

function deskdartsNotice(text) {
  var notice = document.getElementById('notice');
  notice.textContent = text;
  notice.hidden = false;
}

function deskdartsStorageRefused(why) {
  deskdarts.problem = String(why && why.name ? why.name + ': ' + why.message : why);
  deskdarts.db = null;
  deskdartsNotice('This browser does not let the game keep your progress (' + deskdarts.problem +
                  '). You can play, but the next visit starts over.');
}

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/data');
  addRunDependency('deskdarts-prefs');
  var done = false;
  function finish() {
    if (done) return;
    done = true;
    removeRunDependency('deskdarts-prefs');
  }
  // A database that neither opens nor fails (blocked by another tab) must not keep the game from starting.
  var timer = setTimeout(function () {
    if (!done) deskdartsStorageRefused('IndexedDB did not answer');
    finish();
  }, 5000);
  try {
    var open = indexedDB.open('deskdarts', 1);
    open.onupgradeneeded = function () { open.result.createObjectStore('files'); };
    open.onerror = function () { clearTimeout(timer); deskdartsStorageRefused(open.error); finish(); };
    open.onsuccess = function () {
      var db = open.result;
      var read = db.transaction('files', 'readonly').objectStore('files').get('prefs.sqlite3');
      read.onerror = function () { clearTimeout(timer); deskdartsStorageRefused(read.error); finish(); };
      read.onsuccess = function () {
        clearTimeout(timer);
        if (done) return;
        if (read.result) FS.writeFile(deskdarts.file, new Uint8Array(read.result));
        deskdarts.db = db;
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
        finish();
      };
    };
  } catch (e) {
    clearTimeout(timer);
    deskdartsStorageRefused(e);
    finish();
  }
});

Module.deskdartsPrefsCommitted = function () {
  if (!deskdarts.db || deskdarts.pending) return;
  deskdarts.pending = true;
  queueMicrotask(function () {
    deskdarts.pending = false;
    var db = deskdarts.db;
    if (!db) return;
    var bytes = FS.readFile(deskdarts.file);
    try {
      var tx = db.transaction('files', 'readwrite', { durability: 'strict' });
      tx.objectStore('files').put(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
                                  'prefs.sqlite3');
      tx.oncomplete = function () { deskdarts.saved++; };
      tx.onabort = function () { deskdartsStorageRefused(tx.error || 'the write was refused'); };
    } catch (e) {
      deskdartsStorageRefused(e);
    }
  });
};

Module.deskdartsFirstFrame = function () {
  deskdarts.firstFrameMs = performance.now();
  document.getElementById('status').hidden = true;
};

Module.deskdartsStopped = function (why) {
  deskdarts.stopped = why;
  document.getElementById('status').hidden = true;
  deskdartsNotice('The game stopped: ' + why);
};

Module.printErr = function (line) {
  console.warn(line);
  deskdarts.errors.push(line);
};

// main() returns at once when the game runs (the page drives its frames); one that returns without a frame
// loop failed, and said why on stderr.
Module.postRun = (Module.postRun || []).concat(function () {
  if (!deskdarts.firstFrameMs && typeof Browser !== 'undefined' && !Browser.mainLoop.func) {
    Module.deskdartsStopped(deskdarts.errors.join(' ') || 'it could not start');
  }
});

// A page may start sound only from a user's gesture, and on a touch screen that is a touch that ends (not one
// that starts): the first tap, click or key resumes OpenAL's audio context.
(function () {
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function unlock() {
    var audio = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (!audio || audio.state !== 'suspended') return;
    audio.resume().then(function () {
      if (audio.state !== 'running') return;
      gestures.forEach(function (type) { document.removeEventListener(type, unlock, true); });
    });
  }
  gestures.forEach(function (type) { document.addEventListener(type, unlock, true); });
})();

// A lost WebGL context (the phone reclaimed the GPU) comes back as a fresh page: progress is stored.
document.getElementById('canvas').addEventListener('webglcontextlost', function (e) { e.preventDefault(); });
document.getElementById('canvas').addEventListener('webglcontextrestored', function () { location.reload(); });

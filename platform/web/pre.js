// The page's side of the game (prepended to deskdarts.js): the command line from the query string, progress
// kept in IndexedDB, and messages on the page.
//
// Progress: the game's prefs database is one small SQLite file, /data/prefs.sqlite3 in the memory file
// system. Before main() runs /data is read from IndexedDB; after each commit (the game calls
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
  stored: {},  // names of the files IndexedDB holds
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

// The files of /data that IndexedDB keeps, one value per file name: the store and the damaged files it moved
// aside. Its journal and lock belong to the running store; the analytics log stays in the page's memory.
function deskdartsKept(name) { return /^prefs\.sqlite3(\.damaged-[0-9A-Z-]+)?$/.test(name); }

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/data');
  addRunDependency('deskdarts-prefs');
  // One game per browser, as on the desktop one game per data folder: a second tab would write over the
  // first one's progress. The lock is held for the page's life; a reload waits a moment for the old page's.
  if (!navigator.locks) {
    deskdartsLoadPrefs();
    return;
  }
  navigator.locks.request('deskdarts', { signal: AbortSignal.timeout(3000) }, function () {
    deskdartsLoadPrefs();
    return new Promise(function () {});
  }).catch(function (e) {
    if (e.name !== 'TimeoutError' && e.name !== 'AbortError') {
      deskdartsLoadPrefs();  // no lock to be had here: play as if there were no other tab
      return;
    }
    deskdarts.stopped = 'open in another tab';
    document.getElementById('status').hidden = true;
    deskdartsNotice('The game is open in another tab or window of this browser. Close it there, then reload this page.');
  });
});

function deskdartsLoadPrefs() {
  var done = false;
  function finish() {
    if (done) return;
    done = true;
    clearTimeout(timer);
    removeRunDependency('deskdarts-prefs');
  }
  function refuse(why) {
    if (done) return;
    deskdartsStorageRefused(why);
    finish();
  }
  // A database that neither opens nor fails must not keep the game from starting.
  var timer = setTimeout(function () { refuse('IndexedDB did not answer'); }, 5000);
  try {
    var open = indexedDB.open('deskdarts', 1);
    open.onupgradeneeded = function () { open.result.createObjectStore('files'); };
    open.onerror = function () { refuse(open.error); };
    open.onsuccess = function () {
      var db = open.result;
      var read = db.transaction('files', 'readonly').objectStore('files').openCursor();
      read.onerror = function () { refuse(read.error); };
      read.onsuccess = function () {
        if (done) return;
        var cursor = read.result;
        if (cursor) {
          FS.writeFile('/data/' + cursor.key, new Uint8Array(cursor.value));
          deskdarts.stored[cursor.key] = true;
          cursor.continue();
          return;
        }
        deskdarts.db = db;
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
        finish();
      };
    };
  } catch (e) {
    refuse(e);
  }
}

// The store's file after every commit, and once each any file the store set beside it (a damaged file it
// moved aside), in one transaction.
Module.deskdartsPrefsCommitted = function () {
  if (!deskdarts.db || deskdarts.pending) return;
  deskdarts.pending = true;
  queueMicrotask(function () {
    deskdarts.pending = false;
    var db = deskdarts.db;
    if (!db) return;
    try {
      var tx = db.transaction('files', 'readwrite', { durability: 'strict' });
      var files = tx.objectStore('files');
      var added = [];
      FS.readdir('/data').forEach(function (name) {
        if (name === '.' || name === '..' || !deskdartsKept(name)) return;
        if (name !== 'prefs.sqlite3' && deskdarts.stored[name]) return;
        var bytes = FS.readFile('/data/' + name);
        files.put(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), name);
        added.push(name);
      });
      tx.oncomplete = function () {
        added.forEach(function (name) { deskdarts.stored[name] = true; });
        deskdarts.saved++;
      };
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

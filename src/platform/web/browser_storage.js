// The browser's side of BrowserStorage (browser_storage.cpp): the player files in IndexedDB,
// one database per folder of the site, so two classes' copies under /klasse-5a/ and
// /klasse-5b/ of one web space keep their own files. Each file is one record. A save merges
// with the record as it is now (another tab may have written it since) and tells the other
// tabs of the same folder, which take the new file in.
//
// Module.blockquizStorage is what the page and the test see: `state` is "loading", "saving",
// "saved" or "unavailable" (the browser refused the store, as in some private windows).
mergeInto(LibraryManager.library, {
  $BlockquizStore__deps: ['$FS'],
  $BlockquizStore: {
    FILES: 'files',
    // Where the player files were kept before each folder had its own database: copied over
    // once, so nobody loses the scores of the version before.
    OLD_STORE: 'FILE_DATA',

    folderOfPage: function () {
      var path = (typeof location !== 'undefined' && location.pathname) || '/';
      return path.replace(/[^\/]*$/, '');
    },

    equal: function (a, b) {
      if (a === b) return true;
      if (!a || !b || a.length !== b.length) return false;
      for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
      return true;
    },

    readLocal: function (storage, name) {
      try {
        return FS.readFile(storage.folder + '/' + name);
      } catch (error) {
        return null;
      }
    },

    writeLocal: function (storage, name, bytes) {
      var path = storage.folder + '/' + name;
      if (bytes) {
        FS.writeFile(path, bytes);
      } else {
        try { FS.unlink(path); } catch (error) {}
      }
    },

    // Files of the old shared store under `folder`, or none; never creates that database.
    readOldStore: function (folder, done) {
      var finished = false;
      var finish = function (files) { if (!finished) { finished = true; done(files); } };
      try {
        var request = indexedDB.open(folder);
        request.onupgradeneeded = function (event) { event.target.transaction.abort(); };
        request.onerror = function (event) { if (event.preventDefault) event.preventDefault(); finish([]); };
        request.onsuccess = function () {
          var db = request.result;
          if (!db.objectStoreNames.contains(BlockquizStore.OLD_STORE)) { db.close(); finish([]); return; }
          var files = [];
          var cursor = db.transaction(BlockquizStore.OLD_STORE, 'readonly').objectStore(BlockquizStore.OLD_STORE).openCursor();
          cursor.onsuccess = function () {
            var at = cursor.result;
            if (!at) { db.close(); finish(files); return; }
            var key = String(at.key);
            var value = at.value || {};
            var name = key.slice(folder.length + 1);
            if (key.indexOf(folder + '/') === 0 && name && name.indexOf('/') < 0 && value.contents) {
              files.push({ name: name, bytes: new Uint8Array(value.contents) });
            }
            at.continue();
          };
          cursor.onerror = function () { db.close(); finish(files); };
        };
      } catch (error) {
        finish([]);
      }
    },

    // Opens the folder's database; `done(error, db)`.
    openDatabase: function (storage, done) {
      var request = indexedDB.open(storage.databaseName, 1);
      var created = false;
      request.onupgradeneeded = function () {
        created = true;
        request.result.createObjectStore(BlockquizStore.FILES);
      };
      request.onerror = function () { done(request.error || new Error('IndexedDB refused')); };
      request.onblocked = function () { done(new Error('IndexedDB is blocked')); };
      request.onsuccess = function () {
        var db = request.result;
        if (!created) { done(null, db); return; }
        BlockquizStore.readOldStore(storage.folder, function (files) {
          if (!files.length) { done(null, db); return; }
          var transaction = db.transaction(BlockquizStore.FILES, 'readwrite');
          var store = transaction.objectStore(BlockquizStore.FILES);
          files.forEach(function (file) { store.put(file.bytes, file.name); });
          transaction.oncomplete = function () { done(null, db); };
          transaction.onabort = transaction.onerror = function () { done(null, db); };
        });
      };
    },

    // An own theme's file, kept as the record "themes/<folder>/<file>": written into the
    // folder's "themes" folder, where the game reads own themes. A key of any other shape (or
    // one that would lead out of its theme folder) is left alone.
    THEMES: 'themes/',
    safePart: function (part) {
      return !!part && part.charAt(0) !== '.' && part.indexOf('\\') < 0 && part.indexOf('\0') < 0;
    },
    loadThemeFile: function (storage, key, bytes) {
      var parts = key.split('/');
      if (parts.length !== 3 || !BlockquizStore.safePart(parts[1]) || !BlockquizStore.safePart(parts[2])) return;
      try {
        FS.mkdirTree(storage.folder + '/themes/' + parts[1]);
        FS.writeFile(storage.folder + '/themes/' + parts[1] + '/' + parts[2], bytes);
      } catch (error) {
        console.warn('Blockquiz: an own theme\'s file could not be restored:', key, error);
      }
    },
    // Stores the own theme folder `theme` as it is in the folder now, in place of what was
    // stored of it, in one transaction: the whole theme or none of it. A folder that is gone
    // is removed from the store.
    storeTheme: function (storage, theme) {
      if (!storage.db) return;
      var base = storage.folder + '/themes/' + theme;
      var files = [];
      try {
        FS.readdir(base).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = base + '/' + name;
          if (FS.isFile(FS.stat(path).mode)) files.push({ name: name, bytes: FS.readFile(path) });
        });
      } catch (gone) {}
      storage.state = 'saving';
      storage.themesBusy = (storage.themesBusy || 0) + 1;
      var finish = function (error) {
        storage.themesBusy -= 1;
        if (error) console.warn('Blockquiz: the browser did not store the own theme ' + theme + ':', error);
        if (!storage.busy && !storage.themesBusy) storage.state = error ? 'unavailable' : 'saved';
      };
      try {
        var transaction = storage.db.transaction(BlockquizStore.FILES, 'readwrite');
        var store = transaction.objectStore(BlockquizStore.FILES);
        var prefix = BlockquizStore.THEMES + theme + '/';
        store.delete(IDBKeyRange.bound(prefix, prefix + '\uffff'));
        files.forEach(function (file) { store.put(file.bytes, prefix + file.name); });
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = transaction.onerror = function () { finish(transaction.error || new Error('IndexedDB write failed')); };
      } catch (error) {
        finish(error);
      }
    },

    // Every record into the folder; the versions become the ones this tab has seen.
    loadAll: function (storage, done) {
      var transaction = storage.db.transaction(BlockquizStore.FILES, 'readonly');
      var store = transaction.objectStore(BlockquizStore.FILES);
      var names = store.getAllKeys();
      var values = store.getAll();
      transaction.oncomplete = function () {
        for (var i = 0; i < names.result.length; i++) {
          var name = String(names.result[i]);
          if (name.indexOf(BlockquizStore.THEMES) === 0) {
            BlockquizStore.loadThemeFile(storage, name, new Uint8Array(values.result[i]));
            continue;
          }
          if (!name || name.indexOf('/') >= 0) continue;
          var bytes = new Uint8Array(values.result[i]);
          BlockquizStore.writeLocal(storage, name, bytes);
          storage.seen[name] = bytes;
        }
        done(null);
      };
      transaction.onabort = transaction.onerror = function () { done(transaction.error || new Error('IndexedDB read failed')); };
    },

    // Saves the files changed since the last save, each merged with its record as it is now.
    save: function (storage) {
      if (storage.busy || !storage.db) return;
      var names = Object.keys(storage.pending);
      if (!names.length) return;
      storage.pending = {};
      storage.busy = true;
      storage.inFlight = {};
      names.forEach(function (name) { storage.inFlight[name] = true; });
      storage.state = 'saving';
      var merged = [];
      var transaction;
      try {
        transaction = storage.db.transaction(BlockquizStore.FILES, 'readwrite');
      } catch (error) {
        BlockquizStore.saved(storage, names, [], error);
        return;
      }
      var store = transaction.objectStore(BlockquizStore.FILES);
      names.forEach(function (name) {
        var mine = BlockquizStore.readLocal(storage, name);
        var request = store.get(name);
        request.onsuccess = function () {
          var theirs = request.result ? new Uint8Array(request.result) : null;
          var seen = storage.seen.hasOwnProperty(name) ? storage.seen[name] : null;
          if (!mine) {
            store.delete(name);
            delete storage.seen[name];
            return;
          }
          var result = mine;
          // Written elsewhere since this tab last saw the file: both changes count.
          if (theirs && !BlockquizStore.equal(theirs, seen) && !BlockquizStore.equal(theirs, mine)) {
            result = storage.merge(name, seen, mine, theirs);
            if (!BlockquizStore.equal(result, mine)) merged.push({ name: name, bytes: result });
          }
          store.put(result, name);
          // What the game here holds from now on (it reads a merged file afresh): the next
          // merge tells the changes made here by it.
          storage.seen[name] = result;
        };
      });
      transaction.oncomplete = function () { BlockquizStore.saved(storage, names, merged, null); };
      transaction.onabort = transaction.onerror = function () {
        names.forEach(function (name) { storage.pending[name] = true; });
        BlockquizStore.saved(storage, names, [], transaction.error || new Error('IndexedDB write failed'));
      };
    },

    saved: function (storage, names, merged, error) {
      storage.busy = false;
      storage.inFlight = {};
      // Said once while the store keeps refusing, not at every save.
      if (error && !storage.refusing) console.warn('Blockquiz: the browser did not store the player files:', error);
      storage.refusing = !!error;
      if (!error) {
        // The merged files replace this tab's own, so what it reads next holds both changes.
        merged.forEach(function (file) {
          BlockquizStore.writeLocal(storage, file.name, file.bytes);
          storage.changedOutside(file.name);
        });
        if (storage.channel) {
          try { storage.channel.postMessage({ changed: names }); } catch (ignored) {}
        }
      }
      if (!error && Object.keys(storage.pending).length) {
        BlockquizStore.save(storage);
        return;
      }
      storage.state = error ? 'unavailable' : storage.themesBusy ? 'saving' : 'saved';
      storage.report(!error);
    },

    // Another tab of the same folder stored `names`: files this tab has not changed since are
    // taken in; a file changed here too is merged by this tab's next save.
    takeIn: function (storage, names) {
      if (!storage.db) return;
      var transaction = storage.db.transaction(BlockquizStore.FILES, 'readonly');
      var store = transaction.objectStore(BlockquizStore.FILES);
      names.forEach(function (name) {
        if (typeof name !== 'string' || !name || name.indexOf('/') >= 0) return;
        var request = store.get(name);
        request.onsuccess = function () {
          // Changed here and not stored yet: that save merges the two.
          if (storage.pending[name] || storage.inFlight[name]) return;
          var theirs = request.result ? new Uint8Array(request.result) : null;
          if (BlockquizStore.equal(theirs, BlockquizStore.readLocal(storage, name))) return;
          BlockquizStore.writeLocal(storage, name, theirs);
          if (theirs) storage.seen[name] = theirs;
          else delete storage.seen[name];
          storage.heard += 1;
          storage.changedOutside(name);
        };
      });
    },
  },

  bq_storage_mount__deps: ['$BlockquizStore', 'malloc', 'free'],
  bq_storage_mount: function (folder, pending, owner) {
    var storage = Module.blockquizStorage = {
      state: 'loading', owner: owner, folder: UTF8ToString(folder).replace(/\/+$/, ''), pending: {}, inFlight: {}, seen: {}, busy: false,
      refusing: false, heard: 0, db: null, channel: null,
      databaseName: 'Blockquiz ' + BlockquizStore.folderOfPage(),
    };
    storage.report = function (stored) {
      if (storage.owner) Module['_bq_storage_copy_ended'](storage.owner, stored ? 1 : 0);
    };
    // A file of the folder now holds what another tab stored, or a merge of both.
    storage.changedOutside = function (name) {
      if (!storage.owner) return;
      var at = _malloc(lengthBytesUTF8(name) + 1);
      stringToUTF8(name, at, lengthBytesUTF8(name) + 1);
      Module['_bq_storage_changed_outside'](storage.owner, at);
      _free(at);
    };
    // The merge of two versions of a file, by the game's rules (BrowserStorage's merge).
    storage.merge = function (name, seen, mine, theirs) {
      if (!storage.owner) return mine;
      var buffers = [seen, mine, theirs].map(function (bytes) {
        if (!bytes) return 0;
        var at = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, at);
        return at;
      });
      var lengthAt = _malloc(4);
      var nameAt = _malloc(lengthBytesUTF8(name) + 1);
      stringToUTF8(name, nameAt, lengthBytesUTF8(name) + 1);
      var result = Module['_bq_storage_merge'](storage.owner, nameAt, buffers[0], seen ? seen.length : -1,
                                               buffers[1], mine.length, buffers[2], theirs.length, lengthAt);
      var length = HEAP32[lengthAt >> 2];
      var merged = result ? HEAPU8.slice(result, result + length) : mine;
      [result, lengthAt, nameAt].concat(buffers).forEach(function (at) { if (at) _free(at); });
      return merged;
    };
    addEventListener('beforeunload', function (event) {
      // A refused store keeps nothing anyway: no reason to hold the player.
      if (!storage.db || (storage.state !== 'saving' && !Object.keys(storage.pending).length)) return;
      // The last change is not stored yet: the browser asks the player to stay a moment.
      event.preventDefault();
      event.returnValue = '';
    });
    var loaded = function (error) {
      if (error) console.warn('Blockquiz: no stored player files, the browser refused its storage:', error);
      storage.refusing = !!error;
      storage.state = error ? 'unavailable' : 'saved';
      if (!error && typeof BroadcastChannel === 'function') {
        try {
          storage.channel = new BroadcastChannel(storage.databaseName);
          storage.channel.onmessage = function (event) {
            if (event.data && Array.isArray(event.data.changed)) BlockquizStore.takeIn(storage, event.data.changed);
          };
        } catch (ignored) {}
      }
      Module['_bq_storage_loaded'](pending, error ? 0 : 1);
    };
    try {
      FS.mkdirTree(storage.folder);
      BlockquizStore.openDatabase(storage, function (error, db) {
        if (error) { loaded(error); return; }
        storage.db = db;
        // Another tab upgrading the database one day: this one lets go.
        db.onversionchange = function () { db.close(); storage.db = null; };
        BlockquizStore.loadAll(storage, loaded);
      });
    } catch (error) {
      setTimeout(function () { loaded(error); }, 0);
    }
    // The storage that lasts: asked once, the browser decides (an installed app gets it).
    try {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function (granted) { storage.persistent = granted; }, function () {});
      }
    } catch (ignored) {}
  },

  bq_storage_changed__deps: ['$BlockquizStore'],
  bq_storage_changed: function (name) {
    var storage = Module.blockquizStorage;
    storage.pending[UTF8ToString(name)] = true;
    if (!storage.db) {
      // A refused store keeps the changes in memory until the page closes.
      storage.state = 'unavailable';
      setTimeout(function () { storage.report(false); }, 0);
      return;
    }
    storage.state = 'saving';
    BlockquizStore.save(storage);
  },

  bq_storage_theme__deps: ['$BlockquizStore'],
  bq_storage_theme: function (theme) {
    var storage = Module.blockquizStorage;
    if (storage) BlockquizStore.storeTheme(storage, UTF8ToString(theme));
  },

  bq_storage_know: function (name, text, length) {
    var storage = Module.blockquizStorage;
    name = UTF8ToString(name);
    if (!storage.seen.hasOwnProperty(name)) storage.seen[name] = HEAPU8.slice(text, text + length);
  },

  bq_storage_release: function (owner) {
    var storage = Module.blockquizStorage;
    if (storage && storage.owner === owner) storage.owner = 0;
  },
});

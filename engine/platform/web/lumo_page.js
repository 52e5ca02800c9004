// The page's half of web_page.cpp. Module.lumoStats holds what the page and the browser test read
// about the running game: frames drawn, when the first was drawn, whether the upright hint shows;
// Module.lumoStorage counts the saves of the lasting folder.

mergeInto(LibraryManager.library, {
  lumo_page_query_string__deps: ['malloc'],
  lumo_page_query_string: function () {
    var text = window.location.search.replace(/^\?/, '');
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  lumo_page_is_touch_device: function () {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },

  lumo_page_fullscreen: function (on) {
    var done = function () {};
    if (on && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(done);
    } else if (!on && document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(done);
    }
  },

  lumo_page_fail: function (kindPointer, detailPointer) {
    if (Module.onFail) Module.onFail(UTF8ToString(kindPointer), UTF8ToString(detailPointer));
  },

  lumo_page_show_upright_hint: function (shown) {
    var hint = document.getElementById('upright');
    if (hint) hint.hidden = !shown;
    Module.lumoStats.upright = !!shown;
  },

  lumo_page_frame_drawn: function () {
    var stats = Module.lumoStats;
    stats.frames++;
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();
      performance.mark('lumo-first-frame');
      if (Module.onFirstFrame) Module.onFirstFrame();
    }
  },

  lumo_page_mark: function (namePointer) {
    performance.mark(UTF8ToString(namePointer));
  },

  lumo_page_mount_lasting: function (pathPointer) {
    var path = UTF8ToString(pathPointer);
    // Marks on the page's performance timeline, for seeing where the time to the first frame goes.
    performance.mark('lumo-main');
    var storage = { path: path, saves: 0, failures: 0, running: false, again: false };
    Module.lumoStorage = storage;
    try {
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      console.warn('lasting storage unavailable: ' + e);
      Module._lumo_lasting_loaded(0);
      return;
    }
    FS.syncfs(true, function (error) {
      performance.mark('lumo-storage-loaded');
      if (error) console.warn('lasting storage not loaded: ' + error);
      Module._lumo_lasting_loaded(error ? 0 : 1);
    });
  },

  lumo_page_reload_when_saved: function () {
    var storage = Module.lumoStorage;
    if (storage && storage.running) storage.reloadWhenSaved = true;
    else window.location.reload();
  },

  lumo_page_save_lasting: function () {
    var storage = Module.lumoStorage;
    if (!storage) return;
    // One sync at a time; a save asked for meanwhile runs once after it, with everything new.
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, function (error) {
      storage.running = false;
      if (error) {
        storage.failures++;
        console.warn('preferences not saved to browser storage: ' + error);
      } else {
        storage.saves++;
      }
      if (storage.again) {
        storage.again = false;
        _lumo_page_save_lasting();
      } else if (storage.reloadWhenSaved) {
        window.location.reload();
      }
    });
  },
});

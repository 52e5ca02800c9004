// The page's half of web_fetch.cpp: the browser's fetch of one of the site's own files, its body
// copied into the game's memory and handed over between frames.

mergeInto(LibraryManager.library, {
  lumo_fetch_start__deps: ['malloc', 'free'],
  lumo_fetch_start: function (filePointer, id) {
    var file = UTF8ToString(filePointer);
    var failed = function (why) {
      var text = String(why);
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      Module._lumo_fetch_failed(id, pointer);
      _free(pointer);
    };
    fetch(file).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (body) {
      var bytes = new Uint8Array(body);
      var pointer = _malloc(Math.max(bytes.length, 1));
      if (!pointer) throw new Error('no memory for ' + bytes.length + ' bytes');
      HEAPU8.set(bytes, pointer);
      Module._lumo_fetch_arrived(id, pointer, bytes.length);
    }).catch(failed);
  },
});

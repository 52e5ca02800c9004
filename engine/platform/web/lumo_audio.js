// Web Audio side of WebAudioOutput (web_audio_output.cpp). Its state lives on Module.lumoAudio,
// which the browser test reads: the context, whether a gesture was seen, how many buffers were
// scheduled, and the loudest sample of the last buffer and of all of them.

mergeInto(LibraryManager.library, {
  lumo_audio_open: function (sampleRate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var ctx;
    try {
      ctx = new Context({ sampleRate: sampleRate, latencyHint: 'interactive' });
    } catch (e) {
      // Some browsers refuse a chosen rate; buffers at our rate are then resampled by the browser.
      ctx = new Context({ latencyHint: 'interactive' });
    }
    var audio = { ctx: ctx, gesture: false, buffers: 0, lastPeak: 0, maxPeak: 0, lead: 0 };
    Module.lumoAudio = audio;
    // Only these events let a page start sound; touchstart is not among them.
    var unlock = function () {
      audio.gesture = true;
      if (ctx.state !== 'running') ctx.resume();
    };
    ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'keydown', 'click'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
    return 1;
  },

  lumo_audio_close: function () {
    if (Module.lumoAudio) Module.lumoAudio.ctx.close();
    Module.lumoAudio = null;
  },

  lumo_audio_playing: function () {
    var audio = Module.lumoAudio;
    return audio && audio.gesture && audio.ctx.state === 'running' ? 1 : 0;
  },

  lumo_audio_time: function () {
    return Module.lumoAudio ? Module.lumoAudio.ctx.currentTime : 0;
  },

  lumo_audio_schedule: function (samples, frames, rate, when) {
    var audio = Module.lumoAudio;
    var ctx = audio.ctx;
    var buffer = ctx.createBuffer(2, frames, rate);
    var left = buffer.getChannelData(0);
    var right = buffer.getChannelData(1);
    var base = samples >> 2;
    var peak = 0;
    for (var i = 0; i < frames; i++) {
      var l = HEAPF32[base + 2 * i];
      var r = HEAPF32[base + 2 * i + 1];
      left[i] = l;
      right[i] = r;
      peak = Math.max(peak, Math.abs(l), Math.abs(r));
    }
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    source.start(when);
    audio.buffers++;
    // How far ahead of what is heard the sound now reaches, in milliseconds.
    audio.lead = Math.round((when + buffer.duration - ctx.currentTime) * 1000);
    audio.lastPeak = peak;
    audio.maxPeak = Math.max(audio.maxPeak, peak);
  },
});

// The page's half of web_accessibility.cpp: the device's reduced-motion request, an off-screen
// live region that screen readers (VoiceOver, TalkBack) read as its text changes, and speech in
// Chinese. Module.lumoAccess keeps the last texts for the browser test.

mergeInto(LibraryManager.library, {
  lumo_access_prefers_reduced_motion: function () {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  lumo_access_announce: function (textPointer) {
    var text = UTF8ToString(textPointer);
    var region = document.getElementById('lumo-live');
    if (!region) {
      region = document.createElement('div');
      region.id = 'lumo-live';
      region.setAttribute('aria-live', 'polite');
      region.setAttribute('role', 'status');
      // Off the screen but not hidden: a hidden region is not read.
      region.style.cssText = 'position:absolute;left:-10000px;top:auto;width:1px;height:1px;' +
        'overflow:hidden;white-space:nowrap';
      document.body.appendChild(region);
    }
    // The same text twice (one button touched again) is read again only if the region changes.
    region.textContent = region.textContent === text ? text + '\u00a0' : text;
    if (!Module.lumoAccess) Module.lumoAccess = { announced: [], spoken: [] };
    Module.lumoAccess.announced.push(text);
  },

  lumo_access_speak: function (textPointer) {
    var text = UTF8ToString(textPointer);
    if (!Module.lumoAccess) Module.lumoAccess = { announced: [], spoken: [] };
    Module.lumoAccess.spoken.push(text);
    if (!window.speechSynthesis || !window.SpeechSynthesisUtterance) return;
    window.speechSynthesis.cancel();
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = 'zh-CN';
    window.speechSynthesis.speak(utterance);
  },
});

// The browser lets a page's sound start only after a press or a key. SDL has emscripten's
// autoResumeAudioContext resume the game's sound at the first one; this takes its place with
// one difference: a resume that the game overtakes by closing its sound (the first press is
// "Beenden", which ends the game at once) is dropped quietly instead of failing the page with
// "AudioContext closed before a pending resume() could complete".
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext__deps: ['$listenOnce'],
  $autoResumeAudioContext: function (ctx, elements) {
    if (!elements) {
      elements = [document, document.getElementById('canvas')];
    }
    ['keydown', 'mousedown', 'touchstart'].forEach(function (event) {
      elements.forEach(function (element) {
        if (!element) return;
        listenOnce(element, event, function () {
          if (ctx.state !== 'suspended') return;
          var resumed = ctx.resume();
          if (resumed && resumed.catch) resumed.catch(function () {});
        });
      });
    });
  },
});

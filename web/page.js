// The page around the game (web/shell.html): the cover with its progress bar until the game
// draws, the fullscreen button, and a message in German with "Neu laden" for every way the
// start can fail. A file of its own, so the page runs under a Content-Security-Policy that
// allows no inline script ("script-src 'self' 'wasm-unsafe-eval'").
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var bar = document.getElementById('bar');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var hint = document.getElementById('hint');
  var again = document.getElementById('again');
  var fullscreen = document.getElementById('fullscreen');
  var canvas = document.getElementById('canvas');
  var started = false;
  var failed = false;

  // The page's script runs: the note for a page whose scripts are all blocked stays hidden.
  document.documentElement.classList.add('scripted');
  // "Neu laden" is a link to the page itself, so it works even where no script runs.
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  function show(text, advice) {
    cover.classList.remove('gone');
    bar.style.display = 'none';
    message.textContent = text;
    hint.textContent = advice || '';
    again.style.display = 'inline-block';
    fullscreen.classList.remove('shown');
  }

  // A start that cannot go on: said once, the first reason wins.
  function fail(text, advice) {
    if (failed) return;
    failed = true;
    window.blockquizStartFailure = text;
    show(text, advice);
  }

  var OLD_BROWSER = 'Bitte öffne das Spiel in einem aktuellen Browser (Firefox, Chrome, Edge oder Safari).';
  var ASK_ADMIN = 'Bitte sag der Lehrkraft oder der Person Bescheid, die die Webseite betreut.';

  // --- Fullscreen, where the browser allows it (not on every phone). The game says where the
  // button covers nothing: in a bar beside the design, or on the start screen's sky.
  var root = document.documentElement;
  var canFullscreen = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  var cornerFree = false;
  function inFullscreen() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
  function updateFullscreenButton() {
    fullscreen.classList.toggle('shown', canFullscreen && started && !failed && cornerFree && !inFullscreen());
  }
  fullscreen.addEventListener('click', function () {
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var result = request.call(root);
    if (result && result.catch) result.catch(function () {});
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', updateFullscreenButton);
  document.addEventListener('webkitfullscreenchange', updateFullscreenButton);

  // --- What can stop the start before the game runs.
  if (location.protocol === 'file:') {
    fail('Blockquiz startet nicht aus einer Datei auf dem Computer.',
         'Öffne das Spiel über seine Adresse im Netz (http:// oder https://). Wer es selbst anbietet, legt den Ordner build-web auf einen Webserver oder startet scripts/web --serve.');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Dieser Browser ist zu alt für Blockquiz.', OLD_BROWSER);
    return;
  }
  // A server's Content-Security-Policy that blocks the game's script or its WebAssembly.
  document.addEventListener('securitypolicyviolation', function (event) {
    if (started) return;
    if (!/^script-src/.test(event.effectiveDirective || event.violatedDirective || '')) return;
    fail('Der Webserver verbietet dem Browser, das Spiel auszuführen.',
         'Die Einstellung Content-Security-Policy des Servers muss „script-src \'self\' \'wasm-unsafe-eval\'“ erlauben. ' + ASK_ADMIN);
  });
  // A script of the game that does not load (removed from the server, or blocked).
  window.addEventListener('error', function (event) {
    var target = event.target;
    if (target && target.tagName === 'SCRIPT') {
      fail('Ein Teil des Spiels (' + target.src.split('/').pop() + ') fehlt auf dem Webserver.',
           'Lade den ganzen Ordner build-web noch einmal hoch. ' + ASK_ADMIN);
    } else if (!started) {
      fail('Das Spiel konnte nicht starten.', 'Lade die Seite neu. Hilft das nicht, ' + OLD_BROWSER.charAt(0).toLowerCase() + OLD_BROWSER.slice(1));
    }
  }, true);

  // --- The packed data: fetched here rather than by the game's script, so that a missing or
  // damaged file is told apart and said, and the progress bar shows the download.
  var scriptTemplate = document.getElementById('game-script');
  var gameScript = scriptTemplate.content.querySelector('script');
  var dataName = scriptTemplate.getAttribute('data-package');
  var dataArrived = null;

  function showProgress(loaded, total) {
    if (total > 0) {
      bar.classList.remove('waiting');
      fill.style.width = Math.min(100, 100 * loaded / total) + '%';
    } else {
      bar.classList.add('waiting');
    }
  }

  function fetchData() {
    return fetch(dataName, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) {
        throw { missing: true, status: response.status };
      }
      // Only an uncompressed reply's length tells how much is still to come.
      var encoded = response.headers.get('Content-Encoding');
      var total = encoded && encoded !== 'identity' ? 0 : +(response.headers.get('Content-Length') || 0);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var loaded = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var whole = new Uint8Array(loaded);
            var at = 0;
            parts.forEach(function (part) { whole.set(part, at); at += part.length; });
            return whole.buffer;
          }
          parts.push(step.value);
          loaded += step.value.length;
          showProgress(loaded, total);
          return next();
        });
      }
      return next();
    });
  }

  function dataFailed(problem) {
    if (problem && problem.missing) {
      fail('Die Spieldaten (' + dataName + ') fehlen auf dem Webserver.',
           'Lade den ganzen Ordner build-web noch einmal hoch. ' + ASK_ADMIN);
    } else if (!navigator.onLine) {
      fail('Die Spieldaten konnten nicht geladen werden: Es besteht keine Verbindung zum Netz.',
           'Verbinde das Gerät mit dem Netz und lade die Seite neu.');
    } else {
      fail('Die Spieldaten konnten nicht geladen werden.', 'Prüfe die Verbindung zum Netz und lade die Seite neu.');
    }
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    // The game's script asks for its data package here instead of downloading it again. A
    // package of another size is damaged (cut short, or an error page in its place).
    getPreloadedPackage: function (name, size) {
      if (name !== dataName || !dataArrived) return null;
      var data = dataArrived;
      dataArrived = null;
      if (data.byteLength !== size) {
        fail('Die Spieldaten (' + dataName + ') sind beschädigt.',
             'Lade den ganzen Ordner build-web noch einmal hoch. ' + ASK_ADMIN);
        throw new Error('blockquiz: ' + dataName + ' holds ' + data.byteLength + ' bytes, not ' + size);
      }
      return data;
    },
    onAbort: function (what) {
      if (/CompileError|wasm-unsafe-eval|WebAssembly\.(instantiate|compile)|Content Security Policy/i.test(String(what))) {
        fail('Der Webserver verbietet dem Browser, das Spiel auszuführen.',
             'Die Einstellung Content-Security-Policy des Servers muss „script-src \'self\' \'wasm-unsafe-eval\'“ erlauben. ' + ASK_ADMIN);
      } else {
        fail('Das Spiel konnte nicht starten.', 'Lade die Seite neu.');
      }
    },
    // Called by the game.
    blockquizPage: {
      firstFrame: function () {
        started = true;
        cover.classList.add('gone');
        updateFullscreenButton();
        canvas.focus();
        window.blockquizFirstFrameAt = performance.now();
        // The offline copy fetches every file of the site, the themes' packages too: only
        // once the game shows, so it never slows the start on a thin line.
        keepOffline();
      },
      // Whether the fullscreen button in the top left corner would cover nothing of the game.
      freeCorner: function (free) {
        cornerFree = free;
        updateFullscreenButton();
      },
      stopped: function () {
        started = false;
        show('Bis bald!');
      },
      failed: function (text) {
        fail(text, 'Lade die Seite neu.');
      }
    }
  };

  // --- A lost graphics context (the browser resets the graphics card, or a tab sleeps too
  // long on some tablets) leaves a blank page. The game reloads as soon as every player file
  // is stored, so nothing is lost; the files of the game come from the offline copy.
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    if (failed) return;
    show('Die Grafik des Browsers wurde zurückgesetzt. Das Spiel startet gleich neu …');
    again.style.display = 'none';
    var waited = 0;
    (function reloadWhenStored() {
      var storage = window.Module.blockquizStorage;
      var busy = storage && (storage.state === 'saving' || storage.state === 'loading');
      // A store that never finishes still lets the page come back after a while.
      if (busy && waited < 10000) {
        waited += 100;
        setTimeout(reloadWhenStored, 100);
        return;
      }
      window.blockquizReloading = true;
      location.reload();
    })();
  }, false);

  // --- The offline copy (service-worker.js). A new version that the worker fetched during an
  // earlier visit takes over now, before anything of the game is loaded, and the page starts
  // afresh on it; otherwise the game starts on the version that served this page.
  var offline = 'serviceWorker' in navigator && /^https?:$/.test(location.protocol);
  function newVersionWaiting() {
    if (!offline || !navigator.serviceWorker.controller) return Promise.resolve(null);
    var asked = navigator.serviceWorker.getRegistration().then(function (registration) {
      return registration && registration.waiting ? registration : null;
    }, function () { return null; });
    // A browser slow to answer does not hold the game up.
    var patience = new Promise(function (done) { setTimeout(function () { done(null); }, 1500); });
    return Promise.race([asked, patience]);
  }
  // An offline copy already there asks the server for a newer build at each start, once the
  // game runs (Chromium holds back an update asked for while the page still loads); a new
  // build keeps its files in the background and takes over at the next start.
  var offlineRegistration = null;
  function askForNewerBuild() {
    var registration = offlineRegistration;
    if (!registration || !started || registration.installing || registration.waiting || !registration.active) return;
    offlineRegistration = null;
    setTimeout(function () { registration.update().catch(function () {}); }, 1000);
  }
  var keptOffline = false;
  function keepOffline() {
    if (!offline || keptOffline) return;
    keptOffline = true;
    navigator.serviceWorker.register('service-worker.js').then(function (registration) {
      offlineRegistration = registration;
      askForNewerBuild();
    }, function (error) {
      console.warn('Blockquiz: no offline copy, the browser refused the service worker:', error);
    });
  }

  // --- Off we go: the data first, then the game's script, which finds the data waiting.
  function startGame() {
    fetchData().then(function (data) {
      if (failed) return;
      dataArrived = data;
      bar.classList.add('waiting');
      var script = document.createElement('script');
      script.src = gameScript.getAttribute('src');
      document.body.appendChild(script);
    }, dataFailed);
  }

  newVersionWaiting().then(function (registration) {
    if (!registration) {
      startGame();
      return;
    }
    message.textContent = 'Eine neue Version von Blockquiz wird gestartet …';
    var changed = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      changed = true;
      location.reload();
    });
    registration.waiting.postMessage('take-over');
    // A new version that does not take over leaves the game on the one that served the page.
    setTimeout(function () { if (!changed) startGame(); }, 5000);
  });
})();

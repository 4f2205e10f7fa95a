// The web page's side of the game, run before the game's own code (emcc --pre-js).
// It keeps the profile on the browser's storage, hands the page's events (online state,
// visibility, the back gesture, the first tap) to the game and starts it at the screen's
// size. The game's side is src/platform/web/browser_page.cpp.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var PROFILE = '/profile';
  // Fill rate grows with the square of the pixel ratio: 2 keeps a phone's 3x screen sharp
  // enough at well under half the pixels.
  var MOST_PIXEL_RATIO = 2;
  var query = new URLSearchParams(location.search);

  var real = window.devicePixelRatio || 1;
  try {
    Object.defineProperty(window, 'devicePixelRatio', {
      get: function () { return Math.min(real, MOST_PIXEL_RATIO); }
    });
  } catch (e) { /* the browser keeps its own: the game draws at the full ratio */ }

  Module.canvas = document.getElementById('canvas');
  var args = ['--assets', '/assets', '--profile', PROFILE,
              '--size', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight)];
  // Test pages may ask for no ads (as the end-to-end scripts play) or a quality level.
  if (query.get('ads')) args.push('--ads', query.get('ads'));
  Module.arguments = args;

  Module.setStatus = function (text) {
    var status = document.getElementById('status');
    if (status && text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    var m = text && text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
    var progress = document.getElementById('progress');
    if (m && progress) { progress.value = +m[1]; progress.max = +m[3]; }
  };
  Module.onRuntimeInitialized = function () {
    document.getElementById('loading').style.display = 'none';
  };
  // A message for the player ("haulroad: ...": no WebGL 2, say) replaces the picture.
  Module.printErr = function (text) {
    console.warn(text);
    if (/^haulroad: /.test(text)) {
      var cover = document.getElementById('loading');
      cover.style.display = 'flex';
      document.getElementById('progress').style.display = 'none';
      document.getElementById('status').textContent = text.replace(/^haulroad: /, '');
    }
  };
  // The CPU time of each frame (the game's work, not the wait for the display), kept for
  // the last 600 frames for the page's tests and figures.
  var frameStart = 0;
  Module.haulroadFrameMs = [];
  Module.preMainLoop = function () { frameStart = performance.now(); };
  Module.postMainLoop = function () {
    var times = Module.haulroadFrameMs;
    times.push(performance.now() - frameStart);
    if (times.length > 600) times.shift();
  };

  // The profile folder: loaded from IndexedDB before the game starts, saved after each
  // commit. Saves never overlap: one asked for during a save runs when it ends.
  // haulroadSaved counts the saves done (failed ones too), haulroadSaving is true until
  // the last one asked for is done.
  var saving = false, saveAgain = false, storageProblem = null;
  function tellStorageProblem(err) {
    storageProblem = String(err && err.message || err || 'unknown');
    if (Module._haulroad_storage_failed) {
      Module.ccall('haulroad_storage_failed', null, ['string'], [storageProblem]);
    }
  }
  Module.haulroadSaveProfile = function () {
    if (saving) { saveAgain = true; return; }
    saving = Module.haulroadSaving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) tellStorageProblem(err);
      Module.haulroadSaved = (Module.haulroadSaved || 0) + 1;
      if (saveAgain) { saveAgain = false; Module.haulroadSaveProfile(); }
      else Module.haulroadSaving = false;
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(PROFILE);
    try {
      FS.mount(IDBFS, {}, PROFILE);
    } catch (e) {
      storageProblem = e; // plays from memory; told once the game runs
      return;
    }
    addRunDependency('haulroad-profile');
    FS.syncfs(true, function (err) {
      if (err) storageProblem = err;
      removeRunDependency('haulroad-profile');
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (storageProblem) tellStorageProblem(storageProblem);
  });

  // The internet: the game's no-network panel follows the browser's online state.
  function online() { if (Module._haulroad_set_online) Module._haulroad_set_online(navigator.onLine ? 1 : 0); }
  addEventListener('online', online);
  addEventListener('offline', online);

  // The page hidden (another tab, the phone locked): a running level pauses.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module._haulroad_page_hidden) Module._haulroad_page_hidden();
  });

  // The back gesture is the game's back key; the page keeps one history entry of its
  // own so the gesture never leaves the game by accident.
  history.pushState({ haulroad: true }, '');
  addEventListener('popstate', function () {
    if (Module._haulroad_back) Module._haulroad_back();
    history.pushState({ haulroad: true }, '');
  });

  // The first tap: full screen in landscape, sound, and the tilt sensor where the
  // browser asks for permission (it only may after a tap).
  var tapped = false;
  function firstGesture() {
    if (tapped) return;
    tapped = true;
    var root = document.documentElement;
    var full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !query.has('nofullscreen')) {
      try {
        var p = full.call(root, { navigationUI: 'hide' });
        if (p && p.then) p.then(function () {
          if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
        }).catch(function () {});
      } catch (e) { /* stays in the page */ }
    }
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    if (window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission().catch(function () {});
    }
  }
  // Tilt steering: the phone held in landscape and turned like a steering wheel. Gravity
  // along the screen's short side gives the lean; 45 degrees is a full tilt.
  var FULL_TILT = 9.81 * Math.SQRT1_2;
  addEventListener('devicemotion', function (e) {
    var g = e.accelerationIncludingGravity;
    if (!g || g.y == null || !Module._haulroad_tilt) return;
    var angle = screen.orientation ? screen.orientation.angle : (window.orientation || 0);
    if (angle !== 90 && angle !== -90 && angle !== 270) return; // portrait: not driving
    var lean = (angle === 90 ? -g.y : g.y) / FULL_TILT;
    Module._haulroad_tilt(Math.max(-1, Math.min(1, lean)));
  });
  if (window.DeviceMotionEvent && DeviceMotionEvent.requestPermission) {
    addEventListener('pointerdown', function ask() {
      removeEventListener('pointerdown', ask);
      DeviceMotionEvent.requestPermission().catch(function () {});
    }, { passive: true });
  }

  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    addEventListener(type, firstGesture, { capture: true, passive: true });
  });
  // A later gesture may find the sound suspended again (the tab was hidden).
  addEventListener('pointerdown', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, { passive: true });
})();

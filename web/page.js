// The page around the game: the save folder in IndexedDB, loading progress,
// the first touch (sound, full screen), keeping the canvas the size of the
// screen, the offline cache, and a small hook for the browser test.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar div');
  const message = document.getElementById('message');
  const SAVE_DIR = '/save';
  let saving = false, saveAgain = false, running = false;
  let backgroundSaves = 0, backgroundSavesStored = 0;  // the game's saves on going out of sight

  // The save file lives under /save, an IndexedDB folder: read before the
  // game starts, written back when the game saves on going out of sight and
  // every few seconds of play.
  function storeSave(onBackground) {
    if (onBackground) ++backgroundSaves;
    if (saving) { saveAgain = true; return; }
    saving = true;
    const upTo = backgroundSaves;
    Module.FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('swarmfall: the save could not be stored: ' + err);
      else backgroundSavesStored = Math.max(backgroundSavesStored, upTo);
      if (saveAgain) { saveAgain = false; storeSave(); }
    });
  }

  // A replay on screen (the end card's REPLAY): a bar over the game to pause
  // it, set its speed, save its file and go back. The game reads the taps
  // (swarmfall_watch_control); the file is the one kept in the game's storage.
  const bar2 = document.getElementById('replaybar');
  const pauseButton = document.getElementById('rb-pause');
  const saveLink = document.getElementById('rb-save');
  let watchedUrl = null;
  function watchControl(what) { if (running) Module._swarmfall_watch_control(what); }
  function showSpeed(speed) {
    document.querySelectorAll('#replaybar [data-speed]').forEach(function (b) {
      b.classList.toggle('on', Number(b.dataset.speed) === speed);
    });
  }
  function setWatching(on, path) {
    if (watchedUrl) { URL.revokeObjectURL(watchedUrl); watchedUrl = null; }
    bar2.classList.toggle('gone', !on);
    if (!on) return;
    pauseButton.textContent = 'PAUSE';
    showSpeed(1);
    try {
      // The file as a link: its bytes, named by the day it is saved.
      const bytes = Module.FS.readFile(path);
      watchedUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      saveLink.href = watchedUrl;
      saveLink.download = 'swarmfall-' + new Date().toISOString().slice(0, 10) + '.replay';
      saveLink.classList.remove('gone');
    } catch (e) {
      saveLink.classList.add('gone');
    }
  }
  pauseButton.addEventListener('click', function () {
    watchControl(1);
    pauseButton.textContent = pauseButton.textContent === 'PAUSE' ? 'PLAY' : 'PAUSE';
  });
  document.querySelectorAll('#replaybar [data-speed]').forEach(function (b) {
    b.addEventListener('click', function () {
      const speed = Number(b.dataset.speed);
      watchControl(speed === 1 ? 2 : speed === 2 ? 3 : 4);
      showSpeed(speed);
    });
  });
  document.getElementById('rb-back').addEventListener('click', function () { watchControl(5); });

  // The canvas is drawn at no more device pixels a point than the game asks
  // (2, or 1 for its battery saver): a phone's display at 3 would have the
  // processor fill 2.25 times the pixels of 2 for little to see. The game's
  // window reads the ratio from the page when the canvas is fitted.
  const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  const screenRatio = ratio && ratio.get ? function () { return ratio.get.call(window) || 1; } : function () { return 1; };
  let ratioCap = 2;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(screenRatio(), ratioCap); },
  });

  function fitCanvas() {
    // The game's window follows the canvas's size on the page (in device pixels).
    window.dispatchEvent(new Event('resize'));
  }

  // index.html?autopilot&level=9&seed=3: the autopilot plays from that level
  // (0 = the first), on a save of its own that is never stored, so the
  // player's stays as it was. index.html?level=5&seed=1 is that level played
  // by hand on such a save. index.html?hash&seed=11&level=2&seconds=60 plays
  // the same undrawn, at the fixed step, and logs the report (its event hash
  // is the native build's for the same options). Only these options, and only
  // whole numbers.
  const query = new URLSearchParams(location.search);
  const hashRun = query.has('hash');
  const autopilot = hashRun || query.has('autopilot');
  const ownSave = autopilot || query.has('level');
  const dataDir = ownSave ? '/autopilot' : SAVE_DIR;
  const args = ['--content', '/content', '--operator-config', '/config/operator.json', '--data-dir', dataDir];
  if (ownSave) {
    if (autopilot) args.push('--autopilot');
    if (hashRun) args.push('--headless');
    [['level', 'level'], ['seed', 'seed'], ['seconds', 'max-seconds']].forEach(function (name) {
      const v = query.get(name[0]);
      if (v !== null && /^[0-9]{1,19}$/.test(v)) args.push('--' + name[1], v);
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    storeSave: storeSave,
    setPixelRatioCap: function (cap) {
      const next = cap > 0 ? cap : screenRatio();
      if (next === ratioCap) return;
      ratioCap = next;
      fitCanvas();
    },
    setWatching: setWatching,
    preRun: [function () {
      if (ownSave) Module.FS.mkdir('/autopilot');
      Module.FS.mkdir(SAVE_DIR);
      Module.FS.mount(Module.IDBFS, {}, SAVE_DIR);
      Module.addRunDependency('save folder');
      Module.FS.syncfs(true, function (err) {
        if (err) console.warn('swarmfall: no stored save: ' + err);
        Module.removeRunDependency('save folder');
      });
    }],
    postRun: [function () {}],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      const m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[3])).toFixed(0) + '%';
    },
    onRuntimeInitialized: function () {
      running = true;
      bar.style.width = '100%';
      // The first frames are drawn a moment after main starts.
      setTimeout(function () { fitCanvas(); loading.classList.add('gone'); }, 50);
      setInterval(function () { if (!document.hidden) storeSave(false); }, 5000);
    },
    onAbort: function (what) {
      message.textContent = 'The game stopped: ' + what;
      loading.classList.remove('gone');
    },
  };

  window.addEventListener('error', function (e) { message.textContent = 'Error: ' + e.message; });
  window.addEventListener('orientationchange', function () { setTimeout(fitCanvas, 200); });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);

  // The game's sound, once the game has opened it: a Web Audio context.
  function audioContext() {
    const sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  // Browsers start a page's sound only from a touch (or a key): every touch
  // tries until the sound runs, so one before the game has loaded is no loss.
  function startSound() {
    const ctx = audioContext();
    if (!ctx) return;
    if (ctx.state !== 'running') ctx.resume().catch(function () {});
    else ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
      window.removeEventListener(type, startSound, { capture: true });
    });
  }
  ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, { capture: true });
  });

  // Full screen needs a touch first too, where the browser offers it.
  function firstTouch() {
    const el = document.documentElement;
    if (!document.fullscreenElement && el.requestFullscreen && !window.matchMedia('(display-mode: standalone)').matches) {
      el.requestFullscreen({ navigationUI: 'hide' }).then(fitCanvas, function () {});
    }
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
  }
  // (the end of a touch is what lets a page start sound and go full screen)
  window.addEventListener('pointerup', firstTouch, { capture: true, once: true });
  document.addEventListener('fullscreenchange', fitCanvas);

  // Nothing of the page scrolls, zooms or selects under a finger.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // The test hook: what the game is doing (see swarmfall_page_state) and how
  // many of its saves on going out of sight are in storage, read by the browser test.
  window.swarmfall = {
    state: function () {
      if (!running) return null;
      const s = JSON.parse(Module.UTF8ToString(Module._swarmfall_page_state()));
      s.stored = backgroundSavesStored;
      s.canvas = [canvas.width, canvas.height];  // device pixels drawn
      const ctx = audioContext();
      s.audio = ctx ? ctx.state : 'none';
      return s;
    },
  };

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('swarmfall: no offline cache: ' + e); });
  }
})();

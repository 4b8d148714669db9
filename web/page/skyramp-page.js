// The page around the game: its command line from the query string, the loading bar, the saved
// state in the browser's persistent storage, the share sheet, and what a phone needs at the
// first touch (full screen, landscape, sound, the motion sensor).
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);

  // Options that take no value: `?autopilot=1` is `--autopilot`, `=0` leaves it out, and
  // `?autopilot=casual` is `--autopilot=casual` (`?autopilot-advises=buttons` likewise).
  const FLAGS = new Set(['headless', 'print-keys', 'print-analytics', 'print-audio-levels', 'autopilot', 'autopilot-advises', 'offline', 'help']);
  // Options naming a file the game writes: a bare name goes under /out, where
  // skyrampPage.readFile and download find it.
  const WRITTEN = new Set(['screenshot', 'stats', 'print-ui', 'log']);

  const args = [];
  const scripts = []; // [url, file in the game's file system]
  for (const [name, value] of query) {
    if (name === 'level-map') { args.push('--level-map', ...value.split(/[ ,]/)); continue; }
    if (FLAGS.has(name)) {
      if (value === '' || value === '1') args.push('--' + name);
      else if (value !== '0') args.push('--' + name + '=' + value);
    } else if (name === 'script') {
      // Fetched from the address given (relative to the page), then read by the game.
      const file = '/scripts/' + scripts.length + '-' + value.split('/').pop();
      scripts.push([value, file]);
      args.push('--script', file);
    } else if (WRITTEN.has(name)) {
      args.push('--' + name, value.startsWith('/') ? value : '/out/' + value);
    } else {
      args.push('--' + name, value);
    }
  }

  // What the tests and the page's own code read: the game's printed lines, its exit code, and
  // whether every committed save has reached persistent storage.
  const page = (window.skyrampPage = {
    args,
    out: [],
    err: [],
    exitCode: undefined,
    storage: 'opening', // 'persistent', or 'memory' when the browser gives the page no storage
    syncing: false,
    pending: false,
    syncs: 0,
    firstFrameMs: undefined,
    saved() { return !this.syncing && !this.pending; },
    readFile(path) { return Array.from(Module.FS.readFile(path)); },
    readText(path) { return Module.FS.readFile(path, { encoding: 'utf8' }); },
    download(path) {
      const blob = new Blob([Module.FS.readFile(path)]);
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = path.split('/').pop();
      a.click();
    },
  });

  function notice(id, text, seconds) {
    const el = $(id);
    if (text) el.textContent = text;
    el.style.display = 'block';
    if (seconds) setTimeout(() => { el.style.display = 'none'; }, seconds * 1000);
  }

  function storageLost(why) {
    if (page.storage === 'memory') return;
    page.storage = 'memory';
    console.warn('skyramp: saves stay in this tab only: ' + why);
    notice('storage', 'This browser window keeps no saved progress (private mode or full storage): the game plays, but progress is lost when the tab closes.', 8);
  }

  // Copies the in-memory files out to IndexedDB; one copy at a time, another right after it
  // when more commits came in meanwhile.
  function persist() {
    if (page.storage !== 'persistent') return;
    if (page.syncing) { page.pending = true; return; }
    page.syncing = true;
    page.pending = false;
    Module.FS.syncfs(false, (error) => {
      page.syncing = false;
      page.syncs++;
      if (error) storageLost(String(error));
      if (page.pending) persist();
    });
  }

  const status = $('status');
  const fill = $('fill');
  let shownFirstFrame = false;

  window.Module = {
    arguments: args,
    canvas: $('canvas'),
    print(text) { page.out.push(text); console.log(text); },
    printErr(text) { page.err.push(text); console.error(text); },
    setStatus(text) {
      // "Downloading data... (12345/67890)" while the data package comes in.
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    preRun: [() => {
      const FS = Module.FS;
      for (const dir of ['/out', '/scripts', '/persist']) FS.mkdir(dir);
      // The game keeps save.db under $XDG_DATA_HOME/skyramp: here, in IndexedDB.
      Module.ENV.XDG_DATA_HOME = '/persist';
      let db = null;
      try { db = window.indexedDB; } catch (e) { /* blocked */ }
      if (!db) { storageLost('no IndexedDB'); return; }
      FS.mount(Module.IDBFS || FS.filesystems.IDBFS, {}, '/persist');
      Module.addRunDependency('saved-state');
      FS.syncfs(true, (error) => {
        if (error) storageLost(String(error));
        else page.storage = 'persistent';
        Module.removeRunDependency('saved-state');
      });
      for (const [url, file] of scripts) {
        Module.addRunDependency(file);
        fetch(url).then((r) => {
          if (!r.ok) throw new Error(url + ': ' + r.status);
          return r.text();
        }).then((text) => FS.writeFile(file, text))
          .catch((e) => console.error('skyramp: cannot fetch the script ' + e.message))
          .finally(() => Module.removeRunDependency(file));
      }
    }],
    onRuntimeInitialized() {
      $('loading').style.display = 'none';
    },
    // After the game's first frame: the browser shows it at its next animation frame.
    skyrampFirstFrame() {
      if (shownFirstFrame) return;
      shownFirstFrame = true;
      requestAnimationFrame(() => { page.firstFrameMs = performance.now(); });
    },
    skyrampPersist: persist,
    skyrampExited(code) {
      persist();
      page.exitCode = code;
      console.log('skyramp: exited with ' + code);
    },
    // The share button: the browser's share sheet where it has one, else the clipboard.
    skyrampShare(text) {
      if (navigator.share) {
        navigator.share({ title: document.title, text }).catch(() => {});
        return 1;
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(() => notice('copied', 'Copied to the clipboard', 2.5),
          () => notice('copied', 'Could not copy: ' + text, 5));
        return 1;
      }
      return 0;
    },
  };

  // Closing or hiding the tab: what is committed goes out now.
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  window.addEventListener('pagehide', persist);

  // The browser's back gesture is the game's back key; the page stays where it is.
  history.pushState({ skyramp: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ skyramp: true }, '');
    if (Module._skyramp_page_back) Module._skyramp_page_back();
  });

  // Browsers start sound, full screen, orientation and the motion sensor only from a touch, a
  // click or a key.
  let touched = false;
  function firstTouch() {
    if (touched) return;
    touched = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume().catch(() => {});
    const phone = matchMedia('(pointer: coarse)').matches;
    if (phone) {
      const root = document.documentElement;
      const full = root.requestFullscreen || root.webkitRequestFullscreen;
      if (full) {
        Promise.resolve(full.call(root, { navigationUI: 'hide' }))
          .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
          .catch(() => {});
      }
    }
    startMotion();
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, firstTouch, { capture: true, passive: true });
  // Sound that a browser started suspended catches up at any later touch as well.
  window.addEventListener('pointerup', () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
  }, { passive: true });

  // Tilt steering: gravity in the device's axes, as the game's accelerometer reading.
  function startMotion() {
    const listen = () => window.addEventListener('devicemotion', (e) => {
      const g = e.accelerationIncludingGravity;
      if (!g || g.x === null || !Module._skyramp_page_gravity) return;
      // iOS reports the opposite sign of Android's accelerometer.
      const s = /iPhone|iPad|iPod/.test(navigator.userAgent) ? -1 : 1;
      Module._skyramp_page_gravity(s * g.x, s * g.y, s * g.z);
    });
    if (window.DeviceMotionEvent && DeviceMotionEvent.requestPermission)
      DeviceMotionEvent.requestPermission().then((answer) => { if (answer === 'granted') listen(); }).catch(() => {});
    else if (window.DeviceMotionEvent) listen();
  }
})();

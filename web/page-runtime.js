// The page's side of the game, run before the program starts (linked in as its pre-js).
//
// Arguments: the page's query `args` holds the command line ("--scene Gameplay --seed 1"), and
// `timeline` the address of an input timeline (the format of --input) fetched before the start.
// The preference store's folder is /save, kept in the browser's IndexedDB: loaded before the
// start, written back after each write group. The Web Locks API says whether another tab of the
// game holds the store; that tab then runs with its preferences in memory.
Module.arguments = Module.arguments || [];
Module.preRun = Module.preRun || [];
Module.sdStoreFolder = '/save';
Module.sdStoreLock = 'stuntdrive-preference-store';

Module.preRun.push(function () {
  const query = new URLSearchParams(location.search);
  const args = (query.get('args') || '').split(/\s+/).filter(function (a) { return a.length > 0; });
  Module.arguments.push('--data-dir', Module.sdStoreFolder);
  Array.prototype.push.apply(Module.arguments, args);
  // The settings documents come from the server that serves the page, unless the query says.
  if (args.indexOf('--config-server') < 0 && !query.has('offline'))
    Module.arguments.push('--config-server', location.origin);

  FS.mkdir(Module.sdStoreFolder);
  FS.mount(IDBFS, {}, Module.sdStoreFolder);

  addRunDependency('sd-store');
  const loadStore = function () {
    FS.syncfs(true, function (error) {
      if (error) console.warn('The saved preferences could not be read from this browser: ' + error);
      removeRunDependency('sd-store');
    });
  };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(Module.sdStoreLock, { ifAvailable: true }, function (lock) {
      Module.sdStoreHeld = lock === null;
      loadStore();
      // Held until the tab closes.
      return lock === null ? undefined : new Promise(function () {});
    });
  } else {
    console.warn('This browser cannot tell whether another tab of the game is open (no Web Locks here)');
    loadStore();
  }

  const timeline = query.get('timeline');
  if (timeline) {
    addRunDependency('sd-timeline');
    fetch(timeline).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      FS.writeFile('/timeline.txt', text);
      Module.arguments.push('--input', '/timeline.txt');
    }).catch(function (e) {
      console.error('The input timeline ' + timeline + ' could not be fetched: ' + e.message);
    }).finally(function () { removeRunDependency('sd-timeline'); });
  }
});

// Sound starts at the player's first tap, click or key, as a phone's browser allows it only after
// a gesture: the page holds the game's sound until then on every browser alike.
Module.sdSoundStarted = false;
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  const context = function () { return Module.SDL2 && Module.SDL2.audioContext; };
  if (context() && context().state !== 'closed') context().suspend();
  const start = function () {
    Module.sdSoundStarted = true;
    if (context()) context().resume();
    for (const type of ['pointerdown', 'touchstart', 'keydown'])
      window.removeEventListener(type, start, true);
  };
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, start, true);
});

// After each write group: the store's folder goes back to IndexedDB. A write while one is on
// its way is followed by one more, so the last group always lands; a tab that does not hold the
// store never writes it back.
Module.sdPersistStore = function () {
  if (Module.sdStoreHeld) return;
  if (Module.sdPersisting) { Module.sdPersistAgain = true; return; }
  Module.sdPersisting = true;
  Module.sdPersistCount = (Module.sdPersistCount || 0);
  FS.syncfs(false, function (error) {
    Module.sdPersisting = false;
    if (error) console.error('The preferences could not be saved in this browser: ' + error);
    else Module.sdPersistCount++;
    if (Module.sdPersistAgain) { Module.sdPersistAgain = false; Module.sdPersistStore(); }
  });
};

// The figures of --frame-stats, when the page asks for them.
Module.sdFrameStats = function () { return UTF8ToString(Module._sd_frame_stats()); };
// The texts the game writes at error level as part of normal play.
Module.sdExpectedErrors = function () {
  return UTF8ToString(Module._sd_expected_errors()).split('\n').filter(function (l) { return l; });
};
// The frames the game has run.
Module.sdFrames = function () { return Module.sdFrameCount || 0; };
// The scene the game is in, and what the player sees of the UI (with canvas pixel rectangles).
Module.sdScene = function () { return UTF8ToString(Module._sd_active_scene()); };
Module.sdUiElements = function () {
  return UTF8ToString(Module._sd_ui_elements()).split('\n').filter(function (l) { return l; }).map(function (l) {
    const f = l.split('\t');
    return { path: f[0], kind: f[1], text: f[2], x: +f[3], y: +f[4], width: +f[5], height: +f[6], state: f[7] };
  });
};

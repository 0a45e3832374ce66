// The page's side of the browser build (joined to the program's script before it): the command
// line from the address, the profile folder kept in IndexedDB with one tab at a time on it, full
// screen in landscape, the screen wake lock, Web Audio, the back gesture, and the figures a test
// reads. The program calls RedlinePage through web_page.cpp and web_audio_device.cpp.

var RedlinePage = {
  holdsProfile: true,
  // Profile writes to IndexedDB: asked for, finished, failed. A write counts as kept once `saved`
  // has reached the number it was asked under.
  saves: { wanted: 0, saved: 0, failed: 0, syncing: false },
  firstFrameAt: null,  // ms after the page began to load
  audio: null,
  wakeLock: null,

  // "?seed=3&verbose" is "--seed 3 --verbose"; renderscale fixes the scene's scale (no adapting).
  argumentsOf: function (search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      if (key === 'renderscale') return;
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  },

  saveProfile: function () {
    var s = RedlinePage.saves;
    s.wanted += 1;
    if (s.syncing) return;  // the write under way is followed by one more
    var asked = s.wanted;
    s.syncing = true;
    FS.syncfs(false, function (err) {
      s.syncing = false;
      if (err) {
        s.failed += 1;
        console.error('redline: the profile could not be written to IndexedDB: ' + err);
      } else {
        s.saved = asked;
      }
      if (s.wanted > asked) { s.wanted -= 1; RedlinePage.saveProfile(); }
    });
  },

  // The canvas fills the safe area (#safe: the page less notches and rounded corners). Held
  // upright, the page turns the game a quarter turn clockwise, so it plays in landscape for a
  // player who turns the phone (where the browser cannot lock the orientation, or before the
  // first touch does).
  layout: function () {
    var safe = document.getElementById('safe').getBoundingClientRect();
    var turned = safe.height > safe.width;
    var style = document.getElementById('canvas').style;
    var w = turned ? safe.height : safe.width, h = turned ? safe.width : safe.height;
    var transform = turned ? 'translateX(' + safe.width + 'px) rotate(90deg)' : 'none';
    if (style.width !== w + 'px' || style.height !== h + 'px' || style.transform !== transform ||
        style.left !== safe.left + 'px' || style.top !== safe.top + 'px') {
      style.left = safe.left + 'px';
      style.top = safe.top + 'px';
      style.width = w + 'px';
      style.height = h + 'px';
      style.transform = transform;
    }
    return { left: safe.left, top: safe.top, width: safe.width, height: safe.height, turned: turned };
  },

  isFullScreen: function () {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  },
  goLandscapeFullScreen: function () {
    var lock = function () {
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock('landscape').catch(function () {});
    };
    if (RedlinePage.isFullScreen()) { lock(); return; }
    var el = document.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;  // a browser without it (an iPhone's) plays in the page
    var asked = request.call(el, { navigationUI: 'hide' });
    if (asked && asked.then) asked.then(lock).catch(function () {});
  },
  leaveFullScreen: function () {
    if (!RedlinePage.isFullScreen()) return;
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (exit) { var left = exit.call(document); if (left && left.catch) left.catch(function () {}); }
  },

  keepAwake: function (on) {
    if (!on) {
      if (RedlinePage.wakeLock) RedlinePage.wakeLock.release().catch(function () {});
      RedlinePage.wakeLock = null;
      return;
    }
    if (!navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then(function (l) { RedlinePage.wakeLock = l; })
      .catch(function () {});
  },

  showMessage: function (text) {
    var box = document.getElementById('message');
    if (!box) return;
    box.textContent = text;
    box.style.display = 'flex';
  },

  // Back past the page's own history entry, to the page before the game.
  leave: function () {
    RedlinePage.leaving = true;
    if (history.length > 2) history.go(-2);
  },
  firstFrame: function () {
    if (RedlinePage.firstFrameAt === null) RedlinePage.firstFrameAt = performance.now();
    var status = document.getElementById('status');
    if (status) status.style.display = 'none';
  },

  openAudio: function (frames) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      RedlinePage.audio = new Context({ latencyHint: 'interactive' });
    } catch (e) {
      return 0;
    }
    var ctx = RedlinePage.audio;
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function (event) {
      var out = event.outputBuffer, n = out.length;
      var left = out.getChannelData(0), right = out.getChannelData(1);
      var at = Module._redline_web_mix(n);
      if (!at) { left.fill(0); right.fill(0); return; }
      var heap = HEAPF32, base = at >> 2;
      for (var i = 0; i < n; ++i) {
        left[i] = heap[base + 2 * i];
        right[i] = heap[base + 2 * i + 1];
      }
    };
    node.connect(ctx.destination);
    RedlinePage.audioNode = node;
    return ctx.sampleRate;
  },
  resumeAudio: function () {
    var ctx = RedlinePage.audio;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(function () {});
  },
  closeAudio: function () {
    if (RedlinePage.audioNode) RedlinePage.audioNode.disconnect();
    if (RedlinePage.audio) RedlinePage.audio.close().catch(function () {});
    RedlinePage.audio = RedlinePage.audioNode = null;
  },
};

Module.arguments = RedlinePage.argumentsOf(location.search);

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var scale = new URLSearchParams(location.search).get('renderscale');
  if (scale) ENV.REDLINE_RENDER_SCALE = scale;

  // The profile folder from IndexedDB before the game opens it. One tab at a time holds it (a Web
  // Lock, kept for the life of the page); a page without Web Locks (served over plain http to a
  // phone) has the profile to itself.
  FS.mkdir('/profile');
  FS.mount(IDBFS, {}, '/profile');
  addRunDependency('redline-profile');
  var load = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('redline: the profile could not be read from IndexedDB: ' + err);
      removeRunDependency('redline-profile');
    });
  };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('redline-profile', { ifAvailable: true }, function (lock) {
      RedlinePage.holdsProfile = !!lock;
      load();
      return lock ? new Promise(function () {}) : null;
    });
  } else {
    load();
  }
});

// The phone's back gesture or key and the browser's back button go to the game as its back key:
// the page keeps one entry of its own in the history to be taken back to.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  // A reload lands on that entry again: one of its own is enough, so leaving stays two back.
  if (!(history.state && history.state.redline)) history.pushState({ redline: true }, '');
  window.addEventListener('popstate', function () {
    if (RedlinePage.leaving) return;
    Module._redline_web_back();
    history.pushState({ redline: true }, '');
  });
  // A tab that goes away writes what it has (a write under way finishes in IndexedDB on its own).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && RedlinePage.saves.wanted > RedlinePage.saves.saved)
      RedlinePage.saveProfile();
  });
});

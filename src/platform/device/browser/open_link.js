// The browser's side of platform/device's links, linked into the browser build as a JavaScript
// library. The link has been parsed and its scheme checked already (links.cpp). A browser blocks a
// new tab that no touch or click asked for; the game opens links from a button's click, in the
// frame right after the touch, which browsers still count as the player's.
mergeInto(LibraryManager.library, {
  redline_open_link: function (link) {
    if (typeof window === 'undefined' || typeof window.open !== 'function') return 0;
    // With noopener the browser gives back no window, so a blocked tab cannot be told from one
    // that opened.
    window.open(UTF8ToString(link), '_blank', 'noopener');
    return 1;
  },
});

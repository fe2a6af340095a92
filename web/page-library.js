// The page script's functions that SDL2's sound and events call, pulled into game.js.
mergeInto(LibraryManager.library, {
  sd_page_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  sd_page_runtime: function () {},
});

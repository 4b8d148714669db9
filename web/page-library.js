// Linked into skyramp.js (--js-library): Emscripten's helpers that SDL's browser audio calls,
// which only Emscripten's own SDL port would bring in otherwise.
mergeInto(LibraryManager.library, {
  skyramp_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  skyramp_sdl_helpers: function () {},
});

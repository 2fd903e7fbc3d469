// JavaScript that SDL's own calls from its audio code without asking the
// linker for: resuming the audio context on the first touch, and calling the
// mixer back. Pulled in through page_sdl_helpers (web/CMakeLists.txt).
mergeInto(LibraryManager.library, {
  page_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  page_sdl_helpers: function() {},
});

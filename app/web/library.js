// Emscripten library overrides for the web build.
mergeInto(LibraryManager.library, {
  // fsync: the saves are carried to IndexedDB by the page straight after every write
  // (pre.js), so a sync has nothing to wait for. (Emscripten's own form waits through
  // Asyncify, which only the frame loop's few frames are built for.)
  fd_sync__sig: 'ii',
  // Not fsync's own: SDL's audio calls these from its inline JavaScript, which the
  // linker does not see (the context starts at the first touch or key with the first).
  fd_sync__deps: ['$autoResumeAudioContext', '$dynCall'],
  fd_sync: function(fd) {
    if (Module['kerblineSync']) Module['kerblineSync']();
    return 0;
  },
});

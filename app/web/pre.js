// The page's side of the program, run before it starts (also in the pthreads' workers,
// where it does nothing): the URL query becomes the command line, the data folder lives
// on IndexedDB, output lines go to the console, and the exit code is logged.
if (typeof window === 'object' && typeof document === 'object') (function () {
  const DATA = '/kerbline';
  const SCRIPTS = '/scripts';
  const query = new URLSearchParams(window.location.search);
  const args = [];
  let scriptUrl = null;
  let dataDirGiven = false;
  // ?scene=Game%20Play&trace&seed=7 -> --scene "Game Play" --trace --seed 7: the same
  // names and meanings as the desktop's options; the game itself rejects a wrong one.
  // (No destructuring here: the build's JavaScript minifier mangles it.)
  query.forEach((value, key) => {
    args.push('--' + key);
    if (key === 'script') {
      scriptUrl = value;
      const leaf = value.replace(/[?#].*$/, '').split('/').pop() || 'script.txt';
      args.push(SCRIPTS + '/' + leaf);
    } else if (value !== '') {
      args.push(value);
    }
    if (key === 'data-dir') dataDirGiven = true;
  });
  if (!dataDirGiven) args.push('--data-dir', DATA);
  Module.arguments = args;

  // One line of output, one console line, exactly as the desktop prints it.
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => console.warn(line);
  Module.onExit = (code) => {
    console.log('exit: ' + code);
    document.title = 'Kerbline (exit ' + code + ')';
    if (Module.onGameExit) Module.onGameExit(code);
  };

  // Saves: every write under the data folder is carried to IndexedDB straight after,
  // one sync at a time. Storage that refuses it (the quota) refuses the next writes in
  // turn, which the game meets as a full disk ("Data Not Saved"), until a sync goes
  // through again.
  let syncing = false, again = false, refused = false;
  const ENOSPC = 28;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      // A file removed while the sync was under way (a journal) is no refusal: go again.
      if (err && err.errno === 44) { err = null; again = true; }
      const wasRefused = refused;
      refused = !!err;
      if (err && !wasRefused) console.warn('storage: the browser refused to keep the saves: ' + err);
      if (err) setTimeout(sync, 5000);
      else if (again) { again = false; sync(); }
    });
  }
  Module.kerblineSync = sync;  // fsync (library.js)
  // Whether every write so far is in IndexedDB (the tests wait for it before leaving).
  Module.kerblineSaved = () => !syncing && !again && !refused;
  const under = (path) => typeof path === 'string' && (path === DATA || path.startsWith(DATA + '/'));
  function watchWrites() {
    const write = FS.write, rename = FS.rename, unlink = FS.unlink, truncate = FS.truncate;
    FS.write = function (stream) {
      if (refused && under(stream.path)) throw new FS.ErrnoError(ENOSPC);
      const n = write.apply(this, arguments);
      if (under(stream.path)) sync();
      return n;
    };
    FS.rename = function (from, to) { rename.call(this, from, to); if (under(to)) sync(); };
    FS.unlink = function (path) { unlink.call(this, path); if (under(path)) sync(); };
    FS.truncate = function (path, len) { truncate.call(this, path, len); if (under(path)) sync(); };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('kerbline-saves');
    FS.syncfs(true, (err) => {
      if (err) console.warn('storage: the saves could not be read: ' + err);
      watchWrites();
      removeRunDependency('kerbline-saves');
    });
    if (scriptUrl !== null) {
      // A script from the same origin; one that cannot be fetched is left missing, and
      // the game reports it as it does a missing file.
      FS.mkdir(SCRIPTS);
      addRunDependency('kerbline-script');
      fetch(scriptUrl, { cache: 'no-store' })
        .then((r) => (r.ok ? r.text() : Promise.reject(new Error('HTTP ' + r.status))))
        .then((text) => FS.writeFile(args[args.indexOf('--script') + 1], text))
        .catch((e) => console.warn('script: cannot fetch ' + scriptUrl + ': ' + e.message))
        .finally(() => removeRunDependency('kerbline-script'));
    }
  });
})();

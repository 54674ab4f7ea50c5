// The page's side of the web front end, run before the app starts: the
// canvas, the test face window.atomscope, the browser's history back as the
// device's back key, and the service worker that lets the app start offline.
Module.canvas = document.getElementById("canvas");

(() => {
  const status = document.getElementById("status");
  let started;
  const ready = new Promise((resolve) => (started = resolve));
  const waiting = new Map();
  let nextScript = 1;

  window.atomscope = {
    // Resolves once the first frame has run.
    ready,
    // Runs a script of the app's script language against the live app.
    // Resolves to {status, output, errors}: the exit status and the printed
    // lines (dumps) as the headless runner gives them, and its messages.
    run(script) {
      return ready.then(
        () =>
          new Promise((resolve) => {
            const id = nextScript++;
            waiting.set(id, resolve);
            Module.ccall("atomscope_run", null, ["string", "number"], [String(script), id]);
          })
      );
    },
  };

  Module.atomscopeStarted = () => {
    window.atomscope.firstFrameAt = performance.now();
    status.hidden = true;
    started();
  };
  Module.atomscopeFailed = (message) => {
    status.textContent = "Atomscope cannot start here: " + message;
  };
  Module.atomscopeScriptDone = (id, code, output, errors) => {
    const resolve = waiting.get(id);
    waiting.delete(id);
    if (resolve) resolve({ status: code, output, errors });
  };

  // One history entry stays pushed above the app's own: going back pops it,
  // which presses the back key once, and it is pushed again.
  const keep = () => history.pushState({ atomscope: true }, "");
  window.addEventListener("popstate", () => {
    ready.then(() => Module.ccall("atomscope_back", null, [], []));
    keep();
  });
  keep();

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service-worker.js").catch((e) => console.warn("no offline start:", e));
    });
  }
})();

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

  // A molecule file picked with the app's Open… or dropped on the page: its
  // bytes go to the app as they are (the app checks size and contents).
  const MAX_FILE_BYTES = 64 * 1024 * 1024;
  async function openFile(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.slice(0, MAX_FILE_BYTES + 1).arrayBuffer());
    await ready;
    const data = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, data);
    Module.ccall("atomscope_open", null, ["string", "number", "number"], [file.name, data, bytes.length]);
    Module._free(data);
  }
  const input = document.getElementById("file");
  input.addEventListener("change", () => {
    openFile(input.files[0]);
    input.value = "";
  });
  window.addEventListener("dragover", (e) => e.preventDefault());
  window.addEventListener("drop", (e) => {
    e.preventDefault();
    openFile(e.dataTransfer.files[0]);
  });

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

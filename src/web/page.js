// The page's side of the web front end, run before the app starts: the
// canvas, the test face window.atomscope, the browser's history and address
// following the app's (its back the device's back key), and the service
// worker that lets the app start offline.
Module.canvas = document.getElementById("canvas");

(() => {
  // The page's own lines, in the first of the browser's languages that the
  // app speaks (as the app itself chooses), else English: "id = text" lines
  // of assets/lang/<code>/page.txt, {name} a placeholder.
  const pageText = (() => {
    const files = Module.pageTexts || {};
    const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    let code = "en";
    for (const tag of wanted) {
      const c = String(tag).split(/[-_.@]/)[0].toLowerCase();
      if (files[c]) {
        code = c;
        break;
      }
    }
    const read = (file) => {
      const texts = {};
      for (const line of (file || "").split("\n")) {
        const at = line.indexOf("=");
        if (line.startsWith("#") || at < 0) continue;
        texts[line.slice(0, at).trim()] = line.slice(at + 1).trim();
      }
      return texts;
    };
    const own = read(files[code]), english = read(files.en);
    return (id, values) => {
      const text = own[id] || english[id] || id;
      return text.replace(/\{([a-z_]+)\}/g, (whole, name) => (values && name in values ? String(values[name]) : whole));
    };
  })();
  const status = document.getElementById("status");
  const statusText = document.getElementById("status-text");
  const progress = document.getElementById("progress");
  statusText.textContent = pageText("page.loading");

  // The first visit downloads a few megabytes: the bar shows how much of the
  // WebAssembly and its data has arrived (indeterminate where the server
  // gives no length). Later starts come from the service worker's cache.
  // (No destructuring here: the build's minifier of this file mangles it.)
  const arrived = new Map(); // file: [bytes so far, bytes in all]
  const showProgress = () => {
    let got = 0, all = 0;
    for (const counts of arrived.values()) {
      got += counts[0];
      all += counts[1];
    }
    if (all > 0) progress.value = Math.min(1, got / all);
    statusText.textContent =
      all > 0 ? pageText("page.loading_counted", { percent: Math.round((100 * got) / all) }) : pageText("page.loading");
  };
  async function fetchCounted(url) {
    const response = await fetch(url, { credentials: "same-origin" });
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const chunk = await reader.read();
      if (chunk.done) break;
      parts.push(chunk.value);
      got += chunk.value.length;
      arrived.set(url, [got, total]);
      showProgress();
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes;
  }
  // The WebAssembly, counted as it arrives.
  Module.instantiateWasm = (imports, receive) => {
    fetchCounted("atomscope.wasm")
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module))
      .catch((e) => Module.atomscopeFailed(String(e)));
    return {};
  };
  // The data package reports its own progress as "Downloading data... (got/all)".
  Module.setStatus = (text) => {
    const counted = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (!counted) return;
    arrived.set("atomscope.data", [Number(counted[1]), Number(counted[2])]);
    showProgress();
  };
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
    statusText.textContent = pageText("page.cannot_start", { reason: message });
    progress.hidden = true;
  };
  Module.atomscopeScriptDone = (id, code, output, errors) => {
    const resolve = waiting.get(id);
    waiting.delete(id);
    if (resolve) resolve({ status: code, output, errors });
  };

  // A molecule file picked with the app's Open… or dropped on the page: its
  // bytes go to the app as they are (the app checks size and contents), read
  // a piece at a time straight into the app's own buffer for them, one file
  // after another. A file that cannot be read whole is not opened at all, and
  // the app says so.
  const MAX_FILE_BYTES = 64 * 1024 * 1024;
  async function readFile(file) {
    const size = Math.min(file.size, MAX_FILE_BYTES + 1); // one byte past the limit says it is larger
    await ready;
    const at = Module._atomscope_file_buffer(size);
    let got = 0;
    try {
      const reader = file.slice(0, size).stream().getReader();
      for (;;) {
        const piece = await reader.read();
        if (piece.done) break;
        if (got + piece.value.length > size) throw new Error("the file grew while it was read");
        Module.HEAPU8.set(piece.value, at + got); // the heap may have grown meanwhile: its view is taken afresh
        got += piece.value.length;
      }
      if (got !== size) throw new Error(`${got} of its ${size} bytes arrived`);
    } catch (e) {
      Module._atomscope_file_buffer(0);
      console.warn(`${file.name} was not opened: ${e.message || e}`);
      Module.ccall("atomscope_open_cut_short", null, ["string"], [file.name]);
      return;
    }
    Module.ccall("atomscope_open", null, ["string"], [file.name]);
  }
  let reading = Promise.resolve();
  const openFile = (file) => {
    if (file) reading = reading.then(() => readFile(file));
  };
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

  // The app's loop stops at rest; any input, a resize or the page coming
  // back into view starts it again (SDL has the event queued for it).
  window.atomscope.frames = 0;
  const wake = () => {
    if (Module.calledRun) Module._atomscope_wake();
  };
  for (const type of ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "touchcancel",
                      "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "focus"])
    window.addEventListener(type, wake, { capture: true, passive: true });
  document.addEventListener("visibilitychange", wake);

  // Typing on a phone: while the app edits a text field, the page's typing
  // element lies over it and has the focus, so the phone's keyboard opens.
  // What is typed there goes to the app as text and key events; the element
  // itself holds only one space, so that a backspace always has something
  // to delete (and so shows as an input event even from a soft keyboard).
  const typing = document.getElementById("typing");
  const KEEP = " ";
  let composing = false;
  const key = (code) => Module.ccall("atomscope_key", null, ["number"], [code]);
  const empty = () => {
    typing.value = KEEP;
    typing.setSelectionRange(KEEP.length, KEEP.length);
  };
  const forward = () => {
    if (composing) return; // a word being composed (IME) arrives when it is done
    const value = typing.value;
    if (value.length < KEEP.length) key(8);
    else if (value.length > KEEP.length) Module.ccall("atomscope_text", null, ["string"], [value.slice(KEEP.length)]);
    empty();
  };
  typing.addEventListener("compositionstart", () => (composing = true));
  typing.addEventListener("compositionend", () => {
    composing = false;
    forward();
  });
  typing.addEventListener("input", forward);
  typing.addEventListener("keydown", (e) => {
    if (e.key === "Enter" || e.key === "Backspace") {
      e.preventDefault();
      key(e.key === "Enter" ? 13 : 8);
    }
  });
  Module.atomscopeTyping = (x, y, w, h) => {
    Object.assign(typing.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    empty();
    typing.focus({ preventScroll: true });
  };
  Module.atomscopeTypingDone = () => {
    typing.style.left = "-1000px";
    if (document.activeElement === typing) Module.canvas.focus({ preventScroll: true });
  };

  // The browser's history follows the app's: the app says which address
  // it shows and how many entries it needs above the page's first (one a
  // screen behind, one more while a back stays in the app). The browser's
  // back pops one and presses the app's back key; on the app's root there
  // is no entry above, so the browser's back leaves the app.
  let depth = (history.state && history.state.atomscope) || 0;
  let own = 0;  // popstates of the page's own history.go still to come
  let wantedUrl = null;
  const here = (query) => (query ? `${location.pathname}?${query}` : location.pathname);
  Module.atomscopeSync = (query, wanted) => {
    wantedUrl = here(query);
    if (own) return;  // the entries are still moving: the popstate puts the address right
    if (wanted < depth) {
      own++;
      const steps = depth - wanted;
      depth = wanted;
      history.go(-steps);
      return;
    }
    history.replaceState({ atomscope: depth }, "", wantedUrl);
    while (depth < wanted) history.pushState({ atomscope: ++depth }, "", wantedUrl);
  };
  Module.atomscopeLeave = () => {
    own++;
    history.go(-(depth + 1));
  };
  window.addEventListener("popstate", (e) => {
    const now = (e.state && e.state.atomscope) || 0;
    if (own) {
      own--;
      depth = now;
      if (wantedUrl) history.replaceState({ atomscope: depth }, "", wantedUrl);
      return;
    }
    const back = depth - now;
    depth = now;
    // Back: the app's back key, once a step; forward (the app cannot go
    // forward again): the app's next address puts the entries right.
    if (back > 0) ready.then(() => Module.ccall("atomscope_back", null, [], []));
  });
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service-worker.js").catch((e) => console.warn("no offline start:", e));
    });
  }
})();

// A large molecule file in the web build and on the desktop (a benchmark,
// not a test): the time from choosing the file to the first picture with its
// model, in headless chromium as a phone and in the desktop window of the
// same size (under Xvfb when there is no display), then the frame times and
// the page's memory while a finger turns the model in the browser.
//   node tests/bench/web_large_file.mjs build-web/site FILE [APP]
// APP (default build/atomscope) is the desktop app; tests/bench/side_by_side.sh
// makes large files (grid-100000.xyz).
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { basename } from "node:path";
import { performance } from "node:perf_hooks";
import { launch, openApp, run, serve, serveBanner, touchscreen, recordFrameTimes, recordedFrameTimes } from "../web/harness.mjs";

const [site, file, app = "build/atomscope"] = process.argv.slice(2);
if (!site || !file) {
  console.log("usage: node tests/bench/web_large_file.mjs SITE FILE [APP]");
  process.exit(2);
}
const bytes = readFileSync(file);
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];

// The desktop: a window started with the file against one started without,
// each to its first saved picture, so the difference is the file's.
function desktopOpen() {
  if (!existsSync(app)) return null;
  const window = (...args) => {
    const wrap = process.env.DISPLAY ? [] : ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"];
    const command = [...wrap, app, "--size", "412x915", "--screenshot", "/tmp/atomscope-bench-large.png", "--frames", "2", ...args];
    const start = performance.now();
    execFileSync(command[0], command.slice(1), { stdio: "ignore" });
    return performance.now() - start;
  };
  const bare = Math.min(window("--screen", "MyMolecule"), window("--screen", "MyMolecule"));
  const withFile = Math.min(window("--open", file), window("--open", file));
  return withFile - bare;
}

// User and system time of this process's descendants that still run (the
// browser's processes), in milliseconds.
function browserCpuMs() {
  const tick = 10;  // ms: the kernel's USER_HZ of 100
  const parents = new Map(), times = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(pid, fields[1]);
      times.set(pid, (Number(fields[11]) + Number(fields[12])) * tick);
    } catch {
      // gone meanwhile
    }
  }
  const mine = String(process.pid);
  let total = 0;
  for (const [pid, cpu] of times) {
    for (let p = parents.get(pid); p && p !== "0" && p !== "1"; p = parents.get(p))
      if (p === mine) {
        total += cpu;
        break;
      }
  }
  return total;
}

const native = desktopOpen();
const server = await serve(site);
const browser = await launch();
try {
  await serveBanner(browser.context);
  const { page } = await openApp(browser.context, `${server.url}?screen=MyMolecule`);
  const atoms = Number(bytes.toString("latin1", 0, 40).split("\n")[0]) || 0;
  // Timed in the page from the file input's change, when a student's choice
  // is made: what playwright spends handing the file over is not the app's.
  await page.evaluate(() => {
    document.getElementById("file").addEventListener("change", () => (window.chosenAt = performance.now()), { capture: true, once: true });
  });
  const start = performance.now();
  // By its path, as a phone's chooser hands over a file from its storage:
  // the page reads it from the disk, and its bytes do not cross the
  // browser's remote-control connection (base64, 0.5 s for 2 MB).
  await page.setInputFiles("#file", file);
  // Shown when the model's batch (or its atoms) is in the dump; then one more picture.
  for (;;) {
    const result = await run(page, "frames 1\ndump\n");
    const state = JSON.parse(result.output.trim().split("\n").pop());
    const model = state.objects.find((o) => o.name === "Molecule");
    if (model) break;
    if (performance.now() - start > 300000) throw new Error("the file did not open in 300 s");
  }
  const web = await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - window.chosenAt)))));
  const outside = performance.now() - start;
  const heap = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));
  console.log(`${basename(file)} (${atoms} atoms): opened in the browser in ${web.toFixed(0)} ms` +
              (native === null ? "" : `, on the desktop in ${native.toFixed(0)} ms (${(web / native).toFixed(2)}x)`) +
              `; ${outside.toFixed(0)} ms with playwright's hand-over`);

  const renderer = await page.evaluate(() => {
    const gl = document.createElement("canvas").getContext("webgl2");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    return gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) : "none";
  });
  const touch = await touchscreen(browser.context, page);
  await recordFrameTimes(page);
  const dragStart = performance.now();
  await touch("touchStart", [[200, 450]]);
  for (let i = 0; i < 96 && performance.now() - dragStart < 60000; i++) {
    await touch("touchMove", [[200 + 150 * Math.sin(i / 15), 450 + 80 * Math.sin(i / 11)]]);
    await page.waitForTimeout(10);
  }
  await touch("touchEnd", []);
  const times = (await recordedFrameTimes(page)).slice(2);
  const memory = await page.evaluate(() => {
    const wasm = globalThis.Module && Module.HEAPU8 ? Module.HEAPU8.length : 0;
    return { wasm, js: performance.memory ? performance.memory.usedJSHeapSize : 0 };
  });
  console.log(`frame interval while dragging: median ${quantile(times, 0.5).toFixed(1)} ms, ` +
              `95th percentile ${quantile(times, 0.95).toFixed(1)} ms over ${times.length} frames`);

  // A drag played by a script, the model turned in every frame: the time
  // and the browser's CPU (all its processes) from one changed picture to
  // the next, as the page's frames wait on the drawing.
  const turns = 30;
  let script = "touch 0 200 450\nframes\n";
  for (let i = 1; i <= turns; i++) script += `touch 0 ${200 + 4 * i} 450\nframes\n`;
  script += "dump\nuntouch 0\nframes\n";
  const cpu0 = browserCpuMs(), played0 = performance.now();
  const played = await run(page, script);
  const wall = (performance.now() - played0) / (turns + 2), cpu = (browserCpuMs() - cpu0) / (turns + 2);
  const picture = JSON.parse(played.output.trim().split("\n").pop()).picture || { scene: ["?"] };
  console.log(`scripted drag: ${wall.toFixed(0)} ms a picture, the browser's CPU ${cpu.toFixed(0)} ms a picture; ` +
              `scene drawn at ${picture.scene.join("x")} while moving (renderer: ${renderer})`);
  console.log(`page memory: WebAssembly heap ${(memory.wasm / 1048576).toFixed(1)} MiB, ` +
              `JavaScript heap ${(Math.max(memory.js, heap) / 1048576).toFixed(1)} MiB`);
} finally {
  await browser.close();
  await server.close();
}

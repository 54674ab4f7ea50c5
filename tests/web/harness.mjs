// Shared by the web tests: serves the built site on loopback and opens it in
// Debian's chromium (found on PATH), headless, as a phone: 412x915 CSS
// pixels at a device pixel ratio of 2.625, touch, mobile.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

// A test that cannot run here exits with this (ctest's SKIP_RETURN_CODE).
export const SKIP = 77;

export const PHONE = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
};

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".css": "text/css",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".data": "application/octet-stream",
};

// A static server of `site` on 127.0.0.1 at a free port; close() stops it.
export async function serve(site) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = join(site, normalize(path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(site)) return res.writeHead(403).end();
    try {
      const body = readFileSync(file);
      res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream" }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  const sockets = new Set();
  server.on("connection", (s) => {
    sockets.add(s);
    s.on("close", () => sockets.delete(s));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () =>
      new Promise((resolve) => {
        for (const s of sockets) s.destroy();
        server.close(resolve);
      }),
  };
}

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    return "";
  }
}

// The browser with a fresh profile, closed by close(). Exits with SKIP when
// there is no chromium.
export async function launch() {
  const executablePath = chromiumPath();
  if (!executablePath) {
    console.log("SKIP: no chromium on PATH");
    process.exit(SKIP);
  }
  const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // chromium's sandbox refuses root
  const profile = mkdtempSync(join(tmpdir(), "atomscope-chromium-"));
  const context = await chromium.launchPersistentContext(profile, { executablePath, headless: true, args, ...PHONE });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens `url` in a new page and waits for the app's first frame. Every page
// error and console error is collected in `problems`, every console message
// in `messages`.
export async function openApp(context, url) {
  const page = await context.newPage();
  const problems = [];
  const messages = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    messages.push(m.text());
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  await page.goto(url);
  await page.evaluate(() => window.atomscope.ready);
  return { page, problems, messages };
}

// Runs a script in the app; returns {status, output, errors}.
export function run(page, script) {
  return page.evaluate((s) => window.atomscope.run(s), script);
}

// The app's state: the last dump line of a script that ends in `dump`.
export async function dump(page, script = "") {
  const result = await run(page, `${script}\nframes 2\ndump\n`);
  if (result.status !== 0) throw new Error(`script failed: ${result.errors}`);
  const lines = result.output.trim().split("\n");
  return JSON.parse(lines[lines.length - 1]);
}

// Runs `body` against the served site, with the browser; the process exits
// 0 when it returns, 1 when it throws.
export async function webTest(site, body) {
  const server = await serve(site);
  const browser = await launch();
  try {
    await serveBanner(browser.context);
    await body({ server, context: browser.context });
  } catch (e) {
    console.error(e.stack || String(e));
    process.exitCode = 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

// The test build's banner address (scripts/test) answers with a picture that
// other origins may read, as a real banner server must for the web app.
export const BANNER = "http://127.0.0.1:9/**";
export const BANNER_PICTURE = readFileSync(new URL("../../web/icon-192.png", import.meta.url));

export async function serveBanner(context) {
  await context.route(BANNER, (route) =>
    route.fulfill({ status: 200, contentType: "image/png", headers: { "Access-Control-Allow-Origin": "*" }, body: BANNER_PICTURE })
  );
}

// The canvas's size in drawable pixels and the device pixel ratio.
export function canvasSpace(page) {
  return page.evaluate(() => ({
    width: document.getElementById("canvas").width,
    height: document.getElementById("canvas").height,
    ratio: window.devicePixelRatio,
  }));
}

// A point of the engine (drawable pixels, origin bottom-left) in CSS pixels
// of the page, where touches and clicks land.
export function toPage(space, [x, y]) {
  return [x / space.ratio, (space.height - y) / space.ratio];
}

// Touches through the DevTools protocol, which the page receives as real
// touch events: touch(type, [[x, y], ...]) in CSS pixels, one id per finger.
export async function touchscreen(context, page) {
  const cdp = await context.newCDPSession(page);
  return (type, points) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}

// A finger's tap on the middle of the widget `name` as `dumped` shows it.
export async function tapWidget(page, touch, dumped, name) {
  const space = await canvasSpace(page);
  const [x, y, w, h] = dumped.objects.find((o) => o.name === name).rect;
  const [px, py] = toPage(space, [x + w / 2, y + h / 2]);
  await touch("touchStart", [[px, py]]);
  await page.waitForTimeout(50);
  await touch("touchEnd", []);
  await page.waitForTimeout(200);
}

// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what screenshots are).
export function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (v + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// The share of the picture taken by its most common colour.
export function dominantShare({ width, height, channels, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height * channels; i += channels) {
    const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return Math.max(...counts.values()) / (width * height);
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The page's frame intervals (ms) from now on, one per animation frame, for
// the benchmarks' frame-time figures.
export async function recordFrameTimes(page) {
  await page.evaluate(() => {
    window.frameTimes = [];
    let last = performance.now();
    const step = (now) => {
      window.frameTimes.push(now - last);
      last = now;
      if (window.frameTimes.length < 100000) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

export const recordedFrameTimes = (page) => page.evaluate(() => window.frameTimes);

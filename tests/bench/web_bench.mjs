// Figures of the web build (a benchmark, not a test): the site's size raw and
// gzipped, the time from navigation to the first frame in headless chromium
// as a phone, and the frame times while a finger drags AROMATICS.
//   node tests/bench/web_bench.mjs build-web/site
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, openApp, serve, serveBanner, touchscreen, recordFrameTimes, recordedFrameTimes } from "../web/harness.mjs";

const site = process.argv[2];
let raw = 0, gzipped = 0;
for (const f of readdirSync(site)) {
  const bytes = readFileSync(join(site, f));
  raw += statSync(join(site, f)).size;
  gzipped += gzipSync(bytes, { level: 9 }).length;
  console.log(`${f.padEnd(22)} ${String(bytes.length).padStart(9)} B  gzipped ${gzipSync(bytes, { level: 9 }).length} B`);
}
console.log(`site: ${raw} B raw, ${gzipped} B gzipped`);

const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const server = await serve(site);
const browser = await launch();
try {
  await serveBanner(browser.context);
  const starts = [];
  for (let i = 0; i < 5; i++) {
    const { page } = await openApp(browser.context, `${server.url}?screen=MainMenu&run=${i}`);
    starts.push(await page.evaluate(() => window.atomscope.firstFrameAt));
    await page.close();
  }
  console.log(`navigation to first frame: median ${quantile(starts, 0.5).toFixed(0)} ms (of ${starts.map((t) => t.toFixed(0)).join(", ")})`);

  const { page } = await openApp(browser.context, `${server.url}?screen=AROMATICS`);
  const touch = await touchscreen(browser.context, page);
  await recordFrameTimes(page);
  await touch("touchStart", [[100, 600]]);
  for (let i = 0; i < 180; i++) {
    await touch("touchMove", [[100 + 200 * Math.abs(Math.sin(i / 20)), 600 + 100 * Math.sin(i / 13)]]);
    await page.waitForTimeout(16);
  }
  await touch("touchEnd", []);
  const times = (await recordedFrameTimes(page)).slice(5);
  console.log(`frame interval while dragging AROMATICS: median ${quantile(times, 0.5).toFixed(1)} ms, ` +
              `95th percentile ${quantile(times, 0.95).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms over ${times.length} frames`);
} finally {
  await browser.close();
  await server.close();
}

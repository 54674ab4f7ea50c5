// The promotion banner in the browser: its picture arrives through the
// browser's fetch from the banner's own origin (which allows other origins to
// read it) and is decoded; its link opens a new tab that cannot reach back
// into the app (noopener). A banner server that refuses other origins leaves
// the banner in its "not arrived" state, with the app running on. The
// browser decodes the pictures itself: a JPEG arrives at its size, and a
// crafted one whose Huffman table claims more than 256 codes is refused.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, dump, launch, openApp, run, serve, BANNER, BANNER_PICTURE, serveBanner } from "./harness.mjs";

const site = process.argv[2];
const server = await serve(site);
const browser = await launch();
const bannerOf = (state) => state.objects.find((o) => o.name === "BannerImage").picture;

// A baseline JPEG of 565 bytes whose Huffman table's counts add up to 300,
// past the 256 codes a table has room for (decoders that trust the counts
// write past their tables).
function craftedJpeg() {
  const bytes = [0xff, 0xd8];
  const segment = (marker, body) => bytes.push(0xff, marker, (body.length + 2) >> 8, (body.length + 2) & 0xff, ...body);
  segment(0xdb, [0, ...new Array(64).fill(1)]);
  segment(0xc0, [8, 0, 8, 0, 8, 1, 1, 0x11, 0]);
  const counts = new Array(16).fill(0);
  counts[14] = 45;
  counts[15] = 255;
  segment(0xc4, [0x00, ...counts, ...Array.from({ length: 300 }, (_, i) => i & 0xff)]);
  segment(0xda, [1, 1, 0x00, 0, 63, 0]);
  while (bytes.length < 563) bytes.push(0);
  bytes.push(0xff, 0xd9);
  return Buffer.from(bytes);
}

// The banner as the app shows it when its server answers with `body`.
async function bannerWith(context, url, body, type) {
  await context.unroute(BANNER);
  await context.route(BANNER, (route) =>
    route.fulfill({ status: 200, contentType: type, headers: { "Access-Control-Allow-Origin": "*" }, body })
  );
  const opened = await openApp(context, url);
  const state = await dump(opened.page, "frames 30");
  await opened.page.close();
  return { state, problems: opened.problems };
}
try {
  const context = browser.context;
  await serveBanner(context);
  await context.route("https://**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "elsewhere" }));
  const { page, problems } = await openApp(context, server.url);
  let state = await dump(page, "frames 10");
  check(bannerOf(state), `the banner's picture arrived: ${JSON.stringify(bannerOf(state))}`);

  const [tab] = await Promise.all([context.waitForEvent("page"), run(page, "click BannerLink\nframes 2")]);
  await tab.waitForLoadState();
  check((await tab.evaluate(() => window.opener)) === null, "the new tab has no opener");
  state = await dump(page);
  check(state.opened.length === 1 && /^https?:\/\//.test(state.opened[0]), `opened ${state.opened}`);
  check(problems.length === 0, problems.join("\n"));
  await tab.close();
  await page.close();

  // A real server that sends no CORS headers: the browser keeps the picture from the page.
  const folder = mkdtempSync(join(tmpdir(), "atomscope-banner-"));
  writeFileSync(join(folder, "uc"), BANNER_PICTURE);
  const plain = await serve(folder);
  await context.unroute(BANNER);
  await context.route(BANNER, (route) => route.continue({ url: `${plain.url}uc?id=atomscope-test` }));
  const refused = await openApp(context, server.url);
  state = await dump(refused.page, "frames 10");
  await plain.close();
  rmSync(folder, { recursive: true, force: true });
  check(!bannerOf(state), "no picture without the server's leave");
  check(state.screen === "MainMenu", "the app runs on");

  const jpeg = await bannerWith(context, server.url, readFileSync(new URL("../../fuzz/corpus/picture/baseline.jpg", import.meta.url)), "image/jpeg");
  check(Array.isArray(bannerOf(jpeg.state)) && bannerOf(jpeg.state)[0] > 0, `a JPEG arrives: ${JSON.stringify(bannerOf(jpeg.state))}`);
  const crafted = craftedJpeg();
  check(crafted.length === 565, `the crafted JPEG is ${crafted.length} bytes`);
  const refusedJpeg = await bannerWith(context, server.url, crafted, "image/jpeg");
  check(!bannerOf(refusedJpeg.state), "the crafted JPEG gives no picture");
  check(refusedJpeg.state.screen === "MainMenu" && refusedJpeg.problems.length === 0, refusedJpeg.problems.join("\n"));
} catch (e) {
  console.error(e.stack || String(e));
  process.exitCode = 1;
} finally {
  await browser.close();
  await server.close();
}

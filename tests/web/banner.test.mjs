// The promotion banner in the browser: its picture arrives through the
// browser's fetch from the banner's own origin (which allows other origins to
// read it) and is decoded; its link opens a new tab that cannot reach back
// into the app (noopener). A banner server that refuses other origins leaves
// the banner in its "not arrived" state, with the app running on.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, dump, launch, openApp, run, serve, BANNER, BANNER_PICTURE, serveBanner } from "./harness.mjs";

const site = process.argv[2];
const server = await serve(site);
const browser = await launch();
const bannerOf = (state) => state.objects.find((o) => o.name === "BannerImage").picture;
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
} catch (e) {
  console.error(e.stack || String(e));
  process.exitCode = 1;
} finally {
  await browser.close();
  await server.close();
}

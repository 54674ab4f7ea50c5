// Installed and offline: after a first visit, the app starts again with no
// server at all (the service worker has its files), and opens a ?screen=.
import { check, dump, launch, openApp, serve, serveBanner } from "./harness.mjs";

const site = process.argv[2];
const server = await serve(site);
const browser = await launch();
try {
  await serveBanner(browser.context);
  const first = await openApp(browser.context, server.url);
  await first.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
  });
  await first.page.close();
  await server.close();

  const offline = await openApp(browser.context, `${server.url}?screen=Orbitals`);
  const state = await dump(offline.page);
  check(state.screen === "Orbitals", `offline start shows ${state.screen}`);
  const menu = await dump(offline.page, "screen MainMenu\nframes 2");
  check(menu.screen === "MainMenu", "and goes on to the main menu");
  check(offline.problems.length === 0, offline.problems.join("\n"));
} catch (e) {
  console.error(e.stack || String(e));
  process.exitCode = 1;
} finally {
  await browser.close();
}

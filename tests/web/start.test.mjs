// The phone opens the app: MainMenu with nothing wrong in the page, the
// ?screen= address opening a screen (an unknown one leaves the main menu and
// says why), the canvas filling the viewport at the device's pixel ratio and
// following an orientation change, and what makes the app installable.
import { canvasSpace, check, decodePng, dump, openApp, PHONE, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, server.url);
  const state = await dump(page);
  check(state.screen === "MainMenu", `starts at ${state.screen}`);

  const space = await canvasSpace(page);
  const expected = [PHONE.viewport.width, PHONE.viewport.height].map((s) => Math.round(s * PHONE.deviceScaleFactor));
  check(Math.abs(space.width - expected[0]) <= 1 && Math.abs(space.height - expected[1]) <= 1,
        `canvas ${space.width}x${space.height}, expected about ${expected.join("x")}`);

  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });  // turned to landscape
  await page.waitForTimeout(300);
  const turned = await canvasSpace(page);
  check(turned.width > turned.height && Math.abs(turned.width - expected[1]) <= 1, `landscape canvas ${turned.width}x${turned.height}`);
  const landscape = await dump(page);
  check(landscape.screen === "MainMenu", "still at the main menu after turning");
  await page.setViewportSize(PHONE.viewport);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  check(manifest.name && manifest.short_name && manifest.start_url && manifest.display === "standalone", "manifest fields");
  check(manifest.theme_color && manifest.background_color, "manifest colours");
  for (const purpose of ["any", "maskable"])
    for (const size of ["192x192", "512x512"]) {
      const icon = manifest.icons.find((i) => i.sizes === size && i.purpose === purpose);
      check(icon, `a ${purpose} icon of ${size}`);
      const bytes = await page.evaluate(async (src) => {
        const response = await fetch(src);
        return response.ok ? Array.from(new Uint8Array(await response.arrayBuffer())) : null;
      }, icon.src);
      check(bytes, `icon ${icon.src} is there`);
      if (purpose !== "maskable") continue;
      // A launcher may keep only the central circle of 80 % of the width:
      // outside it the maskable icon is the plain background.
      const { width, height, channels, pixels } = decodePng(Buffer.from(bytes));
      const background = Array.from(pixels.slice(0, 3));
      let outside = 0;
      for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
          if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= 0.4 * width) continue;
          const at = (y * width + x) * channels;
          if ([0, 1, 2].some((c) => pixels[at + c] !== background[c])) ++outside;
        }
      check(outside === 0, `${icon.src}: ${outside} pixels of the drawing outside the safe circle`);
    }
  const worker = await page.evaluate(async () => (await navigator.serviceWorker.ready).active.scriptURL);
  check(worker.endsWith("/service-worker.js"), `service worker ${worker}`);
  check(problems.length === 0, problems.join("\n"));

  for (const [name, expectedScreen, warned] of [
    ["PeriodicTable", "PeriodicTable", false],
    ["Xe-%20molecules", "Xe- molecules", false],
    ["NoSuchScreen", "MainMenu", true],
  ]) {
    const opened = await openApp(context, `${server.url}?screen=${name}`);
    const s = await dump(opened.page);
    check(s.screen === expectedScreen, `?screen=${name} opened ${s.screen}`);
    check(opened.problems.length === 0, opened.problems.join("\n"));
    const told = opened.messages.some((m) => m.includes('no screen named "NoSuchScreen"'));
    check(told === warned, `${name}: ${opened.messages.join(" | ")}`);
    await opened.page.close();
  }
});

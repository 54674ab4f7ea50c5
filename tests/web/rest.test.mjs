// At rest the web app runs no frames and spends no CPU, as the window does:
// over 10 s on a still screen the frame count stands still and the page's
// tasks take next to no time; a touch starts the loop again.
import { check, dump, openApp, touchscreen, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, server.url + "?screen=AROMATICS");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await dump(page, "frames 3");
  await page.waitForTimeout(1500); // the widgets settle
  const taskTime = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await page.evaluate(() => window.atomscope.frames);
  const busyBefore = await taskTime();
  await page.waitForTimeout(10000);
  const after = await page.evaluate(() => window.atomscope.frames);
  const busy = (await taskTime()) - busyBefore;
  check(after === before, `${after - before} frames ran in 10 s at rest`);
  check(busy < 0.1, `the page was busy for ${busy.toFixed(3)} s of 10 s at rest`);

  const touch = await touchscreen(context, page);
  await touch("touchStart", [[200, 400]]);
  await touch("touchMove", [[260, 400]]);
  await touch("touchEnd", []);
  await page.waitForTimeout(300);
  const woken = await page.evaluate(() => window.atomscope.frames);
  check(woken > after, "a touch did not start the loop again");
  check(problems.length === 0, problems.join("\n"));
});

// Going back on the phone: a finger tap on a screen's back button, and the
// browser's back (a phone's back button or gesture), each lead to the
// screen the student came from; a page opened on a screen (nothing behind
// it) goes to that screen's back target. Only on the main menu, with
// nothing behind, does the browser's back leave the app, for the page
// before it.
import { canvasSpace, check, dump, openApp, toPage, touchscreen, webTest } from "./harness.mjs";

// From a screen to another, and back.
const BACK = [
  ["MainMenu", "AROMATICS"],
  ["ReactionCubes", "PeriodicTable"],
  ["3DmodelsMenu", "SN2_reaction"],
  ["PeriodicTable", "Biomolecules"],
];

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, server.url);
  const touch = await touchscreen(context, page);
  const space = await canvasSpace(page);
  const failures = [];
  for (const [target, screen] of BACK) {
    // Tapped: a finger on the back button, just inside its top-left corner.
    await dump(page, `screen "${target}"\nframes 3`);
    const shown = await dump(page, `screen "${screen}"\nframes 3`);
    const button = shown.objects.find((o) => o.name === "BackButton");
    const inside = 16 * space.ratio;
    const [x, y] = toPage(space, [button.position[0] + inside, button.position[1] - inside]);
    await touch("touchStart", [[x, y]]);
    await page.waitForTimeout(50);
    await touch("touchEnd", []);
    await page.waitForTimeout(100);
    const tapped = await dump(page);
    if (tapped.screen !== target) failures.push(`tap on ${screen}'s back button led to ${tapped.screen}, not ${target}`);

    // The browser's back, on a screen reached through the app's own navigation.
    await dump(page, `screen "${target}"\nframes 3`);
    await dump(page, `screen "${screen}"\nframes 3`);
    await page.goBack();
    await page.waitForTimeout(100);
    const back = await dump(page);
    if (back.screen !== target) failures.push(`browser back on ${screen} led to ${back.screen}, not ${target}`);
  }
  check(new URL(page.url()).origin === new URL(server.url).origin, `the page left the app: ${page.url()}`);
  check(failures.length === 0, failures.join("\n"));
  check(problems.length === 0, problems.join("\n"));

  await dump(page, "screen MainMenu\nframes 3");
  await Promise.all([page.waitForURL("about:blank"), page.goBack()]);
});

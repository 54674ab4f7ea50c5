// The address holds the screen and its main choice: a reload, a bookmark or
// a shared link opens the same view; the browser's history follows the
// app's, and its back on the app's first page leaves the app.
import { writeFileSync } from "node:fs";
import { check, dump, openApp, webTest } from "./harness.mjs";

const shots = process.env.ATOMSCOPE_WEB_SHOTS;  // a folder for the pictures, to look at
const field = (state, name, key) => state.objects.find((o) => o.name === name)?.[key];
const query = (page) => new URL(page.url()).searchParams;

await webTest(process.argv[2], async ({ server, context }) => {
  // Shared links, opened as a first page.
  for (const [address, check1] of [
    ["?screen=Orbitals&orbital=3dz2", (s) => field(s, "Heading", "text") === "3d(z\u00b2) orbital"],
    ["?screen=PeriodicTable&element=Fe", (s) => (field(s, "ElementName", "text") || "").includes("Iron")],
  ]) {
    const { page, problems } = await openApp(context, server.url + address);
    const shown = await dump(page);
    check(check1(shown), `${address} opened ${shown.screen}: ${JSON.stringify(shown.objects.find((o) => o.name === "Heading"))}`);
    if (shots) writeFileSync(`${shots}/${shown.screen}.png`, await page.screenshot());
    check(problems.length === 0, problems.join("\n"));
    await page.close();
  }

  // The student's way: the address follows, a reload keeps the view.
  const { page, problems } = await openApp(context, server.url);
  await dump(page, "click PeriodicTableButton\nframes 3\nclick Na\nframes 3");
  check(query(page).get("screen") === "PeriodicTable" && query(page).get("element") === "Na", `address ${page.url()}`);
  await page.reload();
  await page.evaluate(() => window.atomscope.ready);
  const reloaded = await dump(page);
  check(reloaded.screen === "PeriodicTable", `after a reload: ${reloaded.screen}`);
  check((field(reloaded, "ElementName", "text") || "").includes("Sodium"), "the card of sodium is open again");
  check(problems.length === 0, problems.join("\n"));

  // History: back closes the card, then leads to the main menu, then out.
  const fresh = await openApp(context, server.url);
  await dump(fresh.page, "click PeriodicTableButton\nframes 3\nclick Na\nframes 3");
  await fresh.page.goBack();
  await fresh.page.waitForTimeout(150);
  let s = await dump(fresh.page);
  check(s.screen === "PeriodicTable" && !(field(s, "ElementName", "text") || "").includes("Sodium"),
        `the first back closes the card: ${s.screen}`);
  await fresh.page.goBack();
  await fresh.page.waitForTimeout(150);
  s = await dump(fresh.page);
  check(s.screen === "MainMenu", `the second back returns to the main menu: ${s.screen}`);
  check(!query(fresh.page).has("element"), `the address follows: ${fresh.page.url()}`);
  await Promise.all([fresh.page.waitForURL("about:blank"), fresh.page.goBack()]);
  check(fresh.problems.length === 0, fresh.problems.join("\n"));
});

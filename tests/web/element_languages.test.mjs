// The periodic table in a German browser on a phone: the page speaks the
// browser's language, a name typed with its umlaut on the soft keyboard
// finds the element, and its details read with a decimal comma.
import { check, dump, tapWidget, touchscreen, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.addInitScript(() => Object.defineProperty(navigator, "languages", { get: () => ["de-DE", "de"] }));
  await page.goto(server.url + "?screen=PeriodicTable");
  await page.evaluate(() => window.atomscope.ready);
  const touch = await touchscreen(context, page);
  const cdp = await context.newCDPSession(page);
  const shown = await dump(page, "frames 3");
  const heading = shown.objects.find((o) => o.name === "Heading");
  check(heading && heading.text === "Periodensystem der Elemente", `the heading reads ${heading && heading.text}`);

  await tapWidget(page, touch, shown, "ElementSearch");
  await cdp.send("Input.insertText", { text: "Molybdän" });
  await page.waitForTimeout(100);
  await Promise.all(
    ["keyDown", "keyUp"].map((type) =>
      cdp.send("Input.dispatchKeyEvent", { type, key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 })
    )
  );
  await page.waitForTimeout(200);
  const found = await dump(page, "frames 40");
  const text = (name) => (found.objects.find((o) => o.name === name) || {}).text;
  check(text("ElementName") === "Molybdän", `the panel shows ${text("ElementName")}`);
  check(text("Electronegativity") === "2,16", `electronegativity ${text("Electronegativity")}`);
  check(text("ElectronegativityCaption") === "Elektronegativität (Pauling)", `caption ${text("ElectronegativityCaption")}`);
  check(problems.length === 0, problems.join("\n"));
});

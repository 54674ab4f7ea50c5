// Typing on a phone: a finger on the element search field gives the focus to
// an editable element of the page, so the phone's keyboard opens; text from
// the keyboard (the DevTools protocol's insertText, as a soft keyboard or an
// IME commits it), a backspace and an Enter pressed and released at once
// reach the field, and the search finds the element.
import { check, dump, openApp, tapWidget, touchscreen, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, server.url + "?screen=PeriodicTable");
  const touch = await touchscreen(context, page);
  const cdp = await context.newCDPSession(page);
  await tapWidget(page, touch, await dump(page, "frames 3"), "ElementSearch");
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  check(focused === "typing", `the search field's tap focused ${focused}, not the page's typing element`);

  await cdp.send("Input.insertText", { text: "Irox" });
  await page.waitForTimeout(100);
  for (const type of ["keyDown", "keyUp"])
    await cdp.send("Input.dispatchKeyEvent", { type, key: "Backspace", code: "Backspace", windowsVirtualKeyCode: 8 });
  await page.waitForTimeout(100);
  await cdp.send("Input.insertText", { text: "n" });
  await page.waitForTimeout(100);
  const typed = (await dump(page)).objects.find((o) => o.name === "ElementSearch");
  check(typed.text === "Iron", `the field reads "${typed.text}", not "Iron"`);

  // Enter down and up in one go: still a press of Enter.
  await Promise.all(
    ["keyDown", "keyUp"].map((type) =>
      cdp.send("Input.dispatchKeyEvent", { type, key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 })
    )
  );
  await page.waitForTimeout(200);
  const found = await dump(page);
  const name = found.objects.find((o) => o.name === "ElementName");
  check(name && name.text === "Iron", `Enter did not search: the panel shows ${name && name.text}`);
  check(problems.length === 0, problems.join("\n"));
});

// A molecule file of the student's on the phone: picked with the app's
// Open… (the page's file input), it opens on "MyMolecule"; a file that
// cannot be read leaves the molecule shown and says why; a trajectory plays.
import { check, dump, openApp, webTest } from "./harness.mjs";

const water = "3\nwater\nO 0 0 0.1173\nH 0 0.7572 -0.4692\nH 0 -0.7572 -0.4692\n";
const textOf = (state, name) => state.objects.find((o) => o.name === name)?.text;

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, `${server.url}?screen=MyMolecule`);
  const chooser = page.waitForEvent("filechooser");
  await page.evaluate(() => window.atomscope.run("click OpenButton\nframes 2\n"));
  await (await chooser).setFiles({ name: "water.xyz", mimeType: "text/plain", buffer: Buffer.from(water) });
  await page.waitForTimeout(300);
  const opened = await dump(page);
  check(opened.screen === "MyMolecule", `the picked file opens on MyMolecule, not ${opened.screen}`);
  check(textOf(opened, "Heading") === "water", `its title is the heading: ${textOf(opened, "Heading")}`);
  check(opened.objects.some((o) => o.name === "O1" && o.material === "O"), "its oxygen is drawn");

  await page.setInputFiles("#file", { name: "bad.pdb", mimeType: "text/plain", buffer: Buffer.from("HEADER\nEND\n") });
  await page.waitForTimeout(300);
  const after = await dump(page);
  check(textOf(after, "Heading") === "water", "a bad file leaves the molecule");
  check((textOf(after, "FileMessage") || "").includes("bad.pdb: the file holds no atoms"), `the message: ${textOf(after, "FileMessage")}`);

  // A trajectory plays in the browser as on the desktop.
  const frames = [0, 1, 2].map((k) => `3\nframe ${k + 1}\nO 0 0 0\nH 0.${76 + 4 * k} 0.59 0\nH -0.76 0.59 0\n`).join("");
  await page.setInputFiles("#file", { name: "vibration.xyz", mimeType: "text/plain", buffer: Buffer.from(frames) });
  await page.waitForTimeout(300);
  const loaded = await dump(page);
  check(textOf(loaded, "Frame counter") === "frame 1 of 3", `the counter: ${textOf(loaded, "Frame counter")}`);
  await page.evaluate(() => window.atomscope.run("click Play\nframes 20\n"));
  const playing = await dump(page);
  check(textOf(playing, "Play") === "Pause", `playing, the button offers to pause: ${textOf(playing, "Play")}`);
  check(/^frame [123] of 3$/.test(textOf(playing, "Frame counter") || ""), `the counter: ${textOf(playing, "Frame counter")}`);
  check(problems.length === 0, problems.join("\n"));
});

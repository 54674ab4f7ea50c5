// A molecule file of the student's on the phone: picked with the app's
// Open… (the page's file input), it opens on "MyMolecule"; a file that
// cannot be read leaves the molecule shown and says why. The picker offers
// every format the app reads, a compressed crystal opens as one, and a
// trajectory plays. In a German browser the details and the reasons read in
// German, with the line of the fault.
import { gzipSync } from "node:zlib";
import { check, decodePng, dump, openApp, webTest } from "./harness.mjs";

const water = "3\nwater\nO 0 0 0.1173\nH 0 0.7572 -0.4692\nH 0 -0.7572 -0.4692\n";
const rockSalt =
  "data_NaCl\n_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n_cell_angle_alpha 90\n" +
  "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'F m -3 m'\nloop_\n_atom_site_label\n" +
  "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nNa1 Na 0 0 0\nCl1 Cl 0.5 0.5 0.5\n";
const textOf = (state, name) => state.objects.find((o) => o.name === name)?.text;

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, `${server.url}?screen=MyMolecule`);
  const chooser = page.waitForEvent("filechooser");
  await page.evaluate(() => window.atomscope.run("click OpenButton\nframes 2\n"));
  // Picked while the app rests (the chooser has the phone's attention), the
  // file is shown with no other input: the pictures before and after differ.
  await page.waitForTimeout(500);
  const before = decodePng(await page.screenshot());
  await (await chooser).setFiles({ name: "water.xyz", mimeType: "text/plain", buffer: Buffer.from(water) });
  await page.waitForTimeout(500);
  const shown = decodePng(await page.screenshot());
  let changed = 0;
  for (let i = 0; i < shown.pixels.length; i++) if (shown.pixels[i] !== before.pixels[i]) changed++;
  check(changed > shown.pixels.length / 200, `the picked file is drawn at once (${changed} of ${shown.pixels.length} values changed)`);
  const opened = await dump(page);
  check(opened.screen === "MyMolecule", `the picked file opens on MyMolecule, not ${opened.screen}`);
  check(textOf(opened, "Heading") === "water", `its title is the heading: ${textOf(opened, "Heading")}`);
  check(opened.objects.some((o) => o.name === "O1" && o.material === "O"), "its oxygen is drawn");

  await page.setInputFiles("#file", { name: "bad.pdb", mimeType: "text/plain", buffer: Buffer.from("HEADER\nEND\n") });
  await page.waitForTimeout(300);
  const after = await dump(page);
  check(textOf(after, "Heading") === "water", "a bad file leaves the molecule");
  check((textOf(after, "FileMessage") || "").includes("bad.pdb: the file holds no atoms"), `the message: ${textOf(after, "FileMessage")}`);
  const accepted = await page.getAttribute("#file", "accept");
  for (const type of [".mol", ".sdf", ".mol2", ".cml", ".xyz", ".pdb", ".cif", ".mmcif", ".gz"])
    check(accepted.split(",").includes(type), `the picker offers ${type}: ${accepted}`);
  await page.setInputFiles("#file", { name: "salt.cif.gz", mimeType: "application/gzip", buffer: gzipSync(rockSalt) });
  await page.waitForTimeout(300);
  const crystal = await dump(page);
  check(textOf(crystal, "Formula") === "NaCl", `a compressed CIF opens as its crystal: ${textOf(crystal, "Formula")}`);
  check((textOf(crystal, "Details") || "").startsWith("4 Na, 4 Cl per cell"), `its cell: ${textOf(crystal, "Details")}`);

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

  // A file the phone cannot read whole (its storage fails after the first
  // piece) is not opened, not even as the part that arrived; the model shown
  // stays and the student is told why. Two files picked one right after the other open in turn, whole.
  await page.evaluate(() => {
    const stream = Blob.prototype.stream;
    Blob.prototype.stream = function () {
      Blob.prototype.stream = stream;
      const reader = stream.call(this).getReader();
      let sent = false;
      return new ReadableStream({
        async pull(controller) {
          if (sent) return controller.error(new DOMException("the storage failed", "NotReadableError"));
          sent = true;
          controller.enqueue((await reader.read()).value.slice(0, 12));
        },
      });
    };
  });
  await page.setInputFiles("#file", { name: "cut.xyz", mimeType: "text/plain", buffer: Buffer.from(water) });
  await page.waitForTimeout(300);
  const cut = await dump(page);
  check(textOf(cut, "Heading") === "frame 1", `a file read in part is not opened: ${textOf(cut, "Heading")}`);
  check(textOf(cut, "FileMessage") === "Cannot open cut.xyz: the file could not be read whole",
        `and says why: ${textOf(cut, "FileMessage")}`);
  const chain = Array.from({ length: 3000 }, (_, k) => `C ${(1.5 * k).toFixed(1)} 0 0`).join("\n");
  await page.setInputFiles("#file", { name: "chain.xyz", mimeType: "text/plain", buffer: Buffer.from(`3000\nchain\n${chain}\n`) });
  await page.setInputFiles("#file", { name: "water.xyz", mimeType: "text/plain", buffer: Buffer.from(water) });
  await page.waitForTimeout(600);
  const last = await dump(page);
  check(textOf(last, "Heading") === "water", `the file picked last is shown: ${textOf(last, "Heading")}`);
  check(!textOf(last, "FileMessage"), `both opened whole: ${textOf(last, "FileMessage")}`);
  check(problems.length === 0, problems.join("\n"));

  const german = await context.newPage();
  await german.addInitScript(() => Object.defineProperty(navigator, "languages", { get: () => ["de-DE", "de"] }));
  await german.goto(`${server.url}?screen=MyMolecule`);
  await german.evaluate(() => window.atomscope.ready);
  const pick = async (name, text) => {
    await german.setInputFiles("#file", { name, mimeType: "text/plain", buffer: Buffer.from(text) });
    await german.waitForTimeout(300);
    return dump(german);
  };
  const details = textOf(await pick("water.xyz", water), "Details");
  check(details === "3 Atome \u00B7 2 Bindungen", `the details in German: ${details}`);
  for (const [name, text, message] of [
    ["bad.pdb", "HEADER\nEND\n", "\u00D6ffnen nicht m\u00F6glich: bad.pdb: die Datei enth\u00E4lt keine Atome"],
    ["short.xyz", "3\n\nO 0 0 0\nH 1 0 0\n",
     "\u00D6ffnen nicht m\u00F6glich: short.xyz, Zeile 4: die erste Zeile verspricht 3 Atome, aber die Datei enth\u00E4lt 2"],
  ]) {
    const said = textOf(await pick(name, text), "FileMessage");
    check(said === message, `why ${name} does not open, in German: ${said}`);
  }
});

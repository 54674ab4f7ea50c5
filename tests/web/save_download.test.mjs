// A molecule built on the phone is saved as a download: a V2000 molfile
// named after what was built.
import { check, dump, openApp, run, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, `${server.url}?screen=MoleculeBuilder`);
  const start = await dump(page);
  check(start.objects.find((o) => o.name === "element C")?.on, "the palette starts with carbon chosen");
  // Carbon on empty space (where the molecule goes), then fill with hydrogens: methane.
  const rect = (name) => start.objects.find((o) => o.name === name).rect;
  const x = start.size[0] / 2;
  const y = (rect("element H")[1] + rect("element H")[3] + rect("ResetViewButton")[1]) / 2;
  const taps = await run(page, `tap ${x} ${y}\nframes 3\nclick "Fill with H"\nframes 3\n`);
  check(taps.status === 0, `the taps: ${taps.errors}`);
  const built = await dump(page);
  const formula = built.objects.find((o) => o.name === "Formula")?.text || "";
  check(formula.includes("CH\u2084"), `methane built: ${formula}`);
  // Save asks for the name, the molecule's to begin with; a browser names
  // its downloads itself, so there is never a file to replace.
  const asked = await dump(page, "click Save\nframes 3");
  const name = asked.objects.find((o) => o.name === "SaveName")?.text;
  check(name === "methane", `the name offered: ${name}`);
  const download = page.waitForEvent("download");
  await run(page, `click SaveConfirm\nframes 3\n`);
  const file = await download;
  check(file.suggestedFilename() === "methane.mol", `a molfile download: ${file.suggestedFilename()}`);
  const text = await new Promise(async (resolve) => {
    const chunks = [];
    const stream = await file.createReadStream();
    stream.on("data", (c) => chunks.push(c));
    stream.on("end", () => resolve(Buffer.concat(chunks).toString()));
  });
  check(text.includes("V2000") && text.includes("M  END"), "its text is a V2000 molfile");
  check(problems.length === 0, problems.join("\n"));
});

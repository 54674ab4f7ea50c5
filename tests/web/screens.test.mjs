// Every screen opens in the phone's browser and shows a picture: its
// screenshot is no single flat colour, and the page reports nothing wrong.
import { check, decodePng, dominantShare, dump, openApp, webTest } from "./harness.mjs";

const SCREENS = [
  "MainMenu", "3DmodelsMenu", "ALKANES", "ALKENES", "ALKYNES", "AROMATICS", "Cyclohexane", "Alcohols",
  "Nitrogen Oxy-Acids", "Phosphorus Oxy-Acids", "N-Oxides", "S_Molecules", "Xe- molecules", "Ethers",
  "Biomolecules", "Orbitals", "MoleculeCubes", "ReactionCubes", "MarkownikoffRule", "GrignardReagentFormation",
  "SN2_reaction", "SN1_reaction", "E2_elimination", "BromineAddition", "Nitration", "CyanideAddition", "PeriodicTable",
  "HCPStructure", "CCPStructure", "CrystalLattices", "VSEPR_Shapes", "CreatorStudio",
];

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, server.url);
  const failures = [];
  for (const name of SCREENS) {
    const state = await dump(page, `screen "${name}"\nframes 3`);
    if (state.screen !== name) failures.push(`${name}: the app shows ${state.screen}`);
    const share = dominantShare(decodePng(await page.screenshot()));
    if (share > 0.97) failures.push(`${name}: ${(share * 100).toFixed(1)}% of the screenshot is one colour`);
  }
  // A mechanism scrubbed between two steps shows its motion, with bonds; its first step its arrows.
  const moving = await dump(page, `screen SN2_reaction\nframes 2\nset ReactionSlider 1.5\nframes 2`);
  const motion = moving.objects.find((o) => o.name === "Motion 2");
  if (!motion || !motion.shown) failures.push("SN2 between its steps shows no motion");
  if (!moving.objects.some((o) => o.shown && o.path.startsWith("Motion 2/") && o.name.startsWith("bond")))
    failures.push("SN2's motion shows no bonds");
  const arrows = (await dump(page, `screen SN2_reaction\nframes 2`)).objects.filter((o) => o.name === "arrow" && o.shown);
  if (arrows.length !== 2) failures.push(`SN2's first step shows ${arrows.length} arrows, not 2`);
  check(failures.length === 0, failures.join("\n"));
  check(problems.length === 0, problems.join("\n"));
});

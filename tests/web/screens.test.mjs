// Every screen opens in the phone's browser and shows a picture: its
// screenshot is no single flat colour, and the page reports nothing wrong.
import { check, decodePng, dominantShare, dump, openApp, webTest } from "./harness.mjs";

const SCREENS = [
  "MainMenu", "3DmodelsMenu", "ALKANES", "ALKENES", "ALKYNES", "AROMATICS", "Cyclohexane", "Alcohols",
  "Nitrogen Oxy-Acids", "Phosphorus Oxy-Acids", "N-Oxides", "S_Molecules", "Xe- molecules", "Ethers",
  "Biomolecules", "Orbitals", "MoleculeCubes", "ReactionCubes", "MarkownikoffRule", "GrignardReagentFormation",
  "SN2_reaction", "PeriodicTable", "HCPStructure", "CCPStructure", "CreatorStudio",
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
  check(failures.length === 0, failures.join("\n"));
  check(problems.length === 0, problems.join("\n"));
});

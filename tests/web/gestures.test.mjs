// Touch on the phone: one finger dragged across AROMATICS turns the benzene
// model and leaves the field of view alone; two fingers spread apart zoom
// in (a smaller field of view), and pinched together zoom out.
import { check, dump, openApp, touchscreen, webTest } from "./harness.mjs";

const rotationOf = (state, name) => state.objects.find((o) => o.name === name).rotation;
const moved = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

async function drag(page, touch, from, to, steps = 8) {
  await touch("touchStart", from);
  for (let i = 1; i <= steps; i++) {
    await touch("touchMove", from.map(([x, y], f) => [x + ((to[f][0] - x) * i) / steps, y + ((to[f][1] - y) * i) / steps]));
    await page.waitForTimeout(20);
  }
  await touch("touchEnd", []);
  await page.waitForTimeout(50);
}

await webTest(process.argv[2], async ({ server, context }) => {
  const { page, problems } = await openApp(context, `${server.url}?screen=AROMATICS`);
  const touch = await touchscreen(context, page);
  const before = await dump(page);

  await drag(page, touch, [[150, 650]], [[300, 700]]);
  const turned = await dump(page);
  check(moved(rotationOf(before, "Benzene"), rotationOf(turned, "Benzene")) > 0.05, "one finger turns the model");
  check(turned.fov === before.fov, `the field of view stays ${before.fov}, is ${turned.fov}`);

  await drag(page, touch, [[180, 600], [230, 600]], [[80, 600], [330, 600]]);
  const spread = await dump(page);
  check(spread.fov < turned.fov - 1, `spreading two fingers zooms in: fov ${turned.fov} -> ${spread.fov}`);

  await drag(page, touch, [[80, 600], [330, 600]], [[180, 600], [230, 600]]);
  const pinched = await dump(page);
  check(pinched.fov > spread.fov + 1, `pinching zooms out: fov ${spread.fov} -> ${pinched.fov}`);
  check(problems.length === 0, problems.join("\n"));
});

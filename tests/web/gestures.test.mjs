// Touch on the phone: one finger dragged across AROMATICS turns the benzene
// model and leaves the field of view alone; two fingers spread apart zoom
// in (a smaller field of view), and pinched together zoom out. While the
// model moves on a browser that draws in software, its scene is drawn at
// half resolution.
import { check, dump, openApp, run, touchscreen, webTest } from "./harness.mjs";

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

  // On a GPU the picture is always drawn whole; where the browser draws
  // WebGL in software (as its unmasked renderer says) the scene of a moving
  // model is drawn at half the canvas's resolution on each axis, and whole
  // again once it has stood still for three frames.
  const renderer = await page.evaluate(() => {
    const gl = document.createElement("canvas").getContext("webgl2");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    return gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) : "";
  });
  const software = /llvmpipe|lavapipe|softpipe|swiftshader|software rasterizer|basic render driver/i.test(renderer);
  const moving = await run(page, "touch 0 150 650\nframes\ntouch 0 190 660\nframes\ntouch 0 230 670\nframes\ndump\n" +
                                 "untouch 0\nframes 3\ndump\n");
  check(moving.status === 0, moving.errors);
  const [during, after] = moving.output.trim().split("\n").map((line) => JSON.parse(line));
  const whole = during.size;
  const half = whole.map((v) => Math.max(1, Math.ceil(v / 2)));
  check(during.picture.software === software, `software ${during.picture.software} for the renderer "${renderer}"`);
  check(JSON.stringify(during.picture.scene) === JSON.stringify(software ? half : whole),
        `while the finger turns the model (${renderer}): scene ${during.picture.scene}, canvas ${whole}`);
  check(JSON.stringify(after.picture.scene) === JSON.stringify(whole), `after it lifts: scene ${after.picture.scene}`);
  check(problems.length === 0, problems.join("\n"));
});

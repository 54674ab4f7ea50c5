// The student's settings in the browser's storage: chosen once, there again
// after a reload; a damaged stored text is passed over with a message.
import { check, dump, openApp, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  const first = await openApp(context, server.url);
  const before = await dump(first.page);
  await dump(first.page, "screen Settings\nframes 2\nclick ColourBlindSafe\nframes 3\nset TextSize 2\nframes 2");
  await first.page.reload();
  await first.page.evaluate(() => window.atomscope.ready);
  const menu = await dump(first.page);
  // The largest text is half as large again, as far as the phone's narrower
  // side stays 320 dp across.
  const room = Math.min(menu.size[0], menu.size[1]) / (before.dp * 320);
  const largest = before.dp * Math.min(1.5, Math.max(1, room));
  check(largest > before.dp * 1.2, `the test's phone leaves the largest text no room (${largest})`);
  check(Math.abs(menu.dp - largest) < 1e-3, `the main menu after a reload at dp ${menu.dp}, not ${largest}`);
  const settings = await dump(first.page, "screen Settings\nframes 2");
  const field = (name, key) => settings.objects.find((o) => o.name === name)[key];
  check(field("ColourBlindSafe", "on") === true, "the safe colours kept");
  check(field("TextSize", "index") === 2, "the largest text kept");
  check(first.problems.length === 0, first.problems.join("\n"));

  await first.page.evaluate(() => localStorage.setItem("atomscope.settings", "text-size = enormous\n"));
  const damaged = await openApp(context, server.url);
  const plain = await dump(damaged.page);
  check(Math.abs(plain.dp - before.dp) < 1e-3, `a damaged text left dp ${plain.dp}`);
  check(damaged.messages.some((m) => m.includes('the kept settings are damaged (line 1: no text size "enormous")')),
        `no message about the damaged settings: ${damaged.messages.join(" | ")}`);
});

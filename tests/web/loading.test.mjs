// The first visit shows how much of the app has arrived: the status line
// counts up in per cent and the bar fills, then both go once the app runs.
import { check, openApp, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  await context.addInitScript(() => {
    window.addEventListener("DOMContentLoaded", () => {
      const text = document.getElementById("status-text");
      const bar = document.getElementById("progress");
      window.loadingSeen = [];
      new MutationObserver(() => window.loadingSeen.push([text.textContent, bar.value])).observe(text, {
        childList: true,
        characterData: true,
        subtree: true,
      });
    });
  });
  const { page, problems } = await openApp(context, server.url);
  const seen = await page.evaluate(() => window.loadingSeen);
  const counted = seen.filter(([text]) => /\d+ %$/.test(text));
  check(counted.length > 0, `no progress shown: ${JSON.stringify(seen.slice(0, 5))}`);
  const [lastText, lastValue] = counted[counted.length - 1] || ["", 0];
  check(lastText.endsWith("100 %") && lastValue === 1, `the bar stopped at ${lastText} (${lastValue})`);
  const hidden = await page.evaluate(() => document.getElementById("status").hidden);
  check(hidden, "the loading line stays after the start");
  check(problems.length === 0, problems.join("\n"));
});

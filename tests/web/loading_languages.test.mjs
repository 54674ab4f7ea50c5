// The page's own loading line, before the app itself runs, in the browser's
// language: a German browser reads it in German, its per cent with a no-break
// space before the sign, as the app writes numbers.
import { check, openApp, webTest } from "./harness.mjs";

await webTest(process.argv[2], async ({ server, context }) => {
  await context.addInitScript(() => {
    Object.defineProperty(navigator, "languages", { get: () => ["de-DE", "de", "en"] });
    window.addEventListener("DOMContentLoaded", () => {
      const text = document.getElementById("status-text");
      window.loadingSeen = [text.textContent];
      new MutationObserver(() => window.loadingSeen.push(text.textContent)).observe(text, {
        childList: true,
        characterData: true,
        subtree: true,
      });
    });
  });
  const { page, problems } = await openApp(context, server.url);
  const seen = await page.evaluate(() => window.loadingSeen);
  // (the page's first line may still be the HTML's own, before the script runs)
  check(seen.length > 1 && seen.slice(1).every((t) => t.startsWith("Atomscope wird geladen…")),
    `the loading line read ${JSON.stringify(seen.slice(0, 4))}`);
  const last = seen[seen.length - 1];
  check(last === "Atomscope wird geladen… 100\u00a0%", `it ended at ${JSON.stringify(last)}`);
  check(problems.length === 0, problems.join("\n"));
});

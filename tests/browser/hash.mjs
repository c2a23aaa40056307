// One seed, one game in the browser too: the page plays the autopilot's run
// undrawn at the fixed step (index.html?hash&...), and the event hash of its
// report must be the native build's for the same options.
//   node hash.mjs SITE_DIR SEED LEVEL SECONDS NATIVE_HASH
import { serve, openPhone } from './phone.mjs';

const [site, seed, level, seconds, native] = process.argv.slice(2);
const { server, url } = await serve(site);
const { browser, page } = await openPhone();
let failed = true;
try {
  // The report comes one line at a time; its hash line is the one looked for.
  const lines = [];
  const report = new Promise((ok) => {
    page.on('console', (m) => {
      lines.push(m.text());
      const found = /"eventHash": *"([0-9a-f]+)"/.exec(m.text());
      if (found) ok({ eventHash: found[1] });
    });
  });
  await page.goto(`${url}?hash&seed=${seed}&level=${level}&seconds=${seconds}`, { timeout: 120000 });
  const r = await Promise.race([report, new Promise((ok) => setTimeout(() => ok(null), 240000))]);
  if (!r) {
    console.log('FAIL the browser run gave no report');
  } else if (r.eventHash !== native) {
    console.log(`FAIL the browser played another game: ${r.eventHash}, native ${native}`);
    console.log(lines.filter((l) => /"(kills|spawned|gameTime|frames)"/.test(l)).join('\n'));
  } else {
    console.log(`ok   the browser and the native build play one game: seed ${seed}, level ${level}, ${seconds} s -> ${native}`);
    failed = false;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);

// The end card's REPLAY in the browser build: a level played by hand on a
// save of the page's own (index.html?level=5&seed=1, a player who stands
// still and falls), then REPLAY: the level plays again from its start under
// the page's replay bar, which pauses it, saves its file and goes back to the
// game. The saved file is left for the native build to verify.
//   node replay.mjs SITE_DIR SAVED.replay SCREENSHOT.png
import { sleep, serve, fingers, phoneTest } from './phone.mjs';

const [site, saved, shot] = process.argv.slice(2);
const { server, url } = await serve(site);
const passed = await phoneTest(async ({ page, state, cdp, check }) => {
  const { waitFor, until, touch, tapWhile, tapControl } = fingers(page, cdp, state, check);
  async function tapAt(fx, fy) {
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    await touch('touchStart', box[0] + fx * box[2], box[1] + fy * box[3]);
    await sleep(100);
    await touch('touchEnd');
  }

  await page.goto(url + '?level=5&seed=1', { timeout: 120000 });
  const menu = await until('the menu is up', (s) => s.control === 'btn_alert_0' || s.control === 'btn_start', 120000);
  if (menu && menu.control === 'btn_alert_0') await tapControl('btn_alert_0', 20000);
  await tapControl('btn_start', 20000);
  await until('the level starts', (s) => s.started, 20000);
  // Nobody moves: the horde wins, the revive's countdown runs out, the lose
  // card comes. A level-up's offer holds the clock: its first card is taken.
  let card = null, clock = -1;
  for (const end = Date.now() + 240000; Date.now() < end;) {
    const s = await waitFor((t) => t.replay, 1500);
    if (s.replay) { card = s; break; }
    if (s.started && !s.dead && s.gameTime === clock) await tapAt(0.5, 0.33);
    clock = s.gameTime;
  }
  check(card !== null, 'the lose card shows REPLAY');
  const played = card.gameTime;
  // The card pops up: a tap is sure of its control once it stands still.
  await sleep(1500);
  await tapWhile('REPLAY', (t) => t.replay && !t.watching, (t) => [t.rx, t.ry], 20000);
  const first = await until('the replay plays', (s) => s.watching && s.started, 60000);
  if (!(first && first.watching)) console.log(`after REPLAY: ${JSON.stringify(first)}`);
  check(first && first.gameTime < played / 2, `it plays the level from its start (${first && first.gameTime.toFixed(1)} s of ${played.toFixed(1)})`);
  const later = await waitFor((s) => s.gameTime > first.gameTime + 2, 30000);
  check(later.watching && later.gameTime > first.gameTime + 2, 'the level plays on under the replay bar');
  check(await page.isVisible('#replaybar'), 'the replay bar shows');
  await page.screenshot({ path: shot, timeout: 120000 });

  // Its file, saved through the bar's link, is the bytes of the replay.
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }), page.click('#rb-save')]);
  await download.saveAs(saved);
  console.log(`the replay saved as ${download.suggestedFilename()}`);

  await page.click('#rb-pause');
  await sleep(500);
  const held = await state();
  await sleep(1500);
  const still = await state();
  check(Math.abs(still.gameTime - held.gameTime) < 0.01 && still.watching, 'PAUSE holds the replay');
  await page.click('#rb-pause');
  await page.click('#replaybar [data-speed="4"]');
  const fast = await waitFor((s) => s.gameTime > still.gameTime + 3, 20000);
  check(fast.gameTime > still.gameTime + 3, 'PLAY and 4x play it on');

  await page.click('#rb-back');
  const back = await until('BACK goes back to the game', (s) => !s.watching && s.control === 'btn_start', 60000);
  check(back && !back.watching && !(await page.isVisible('#replaybar')), 'the game is back, the bar gone');
});
server.close();
process.exit(passed ? 0 : 1);

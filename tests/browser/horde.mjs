// Frame time in Chromium as the horde grows: the autopilot plays a late level
// (index.html?autopilot&level=L&seed=N) and every few seconds the page's hook
// gives the enemies alive, the frames drawn and the game's own work per frame
// (its step and drawing, without the wait for the browser's next frame).
// A window counts as play when the run is on at both its ends, the player
// alive, no card up, and the level's clock moved; the frame rate in play is
// the median over those windows.
//   node horde.mjs SITE_DIR [SECONDS (150)] [LEVEL (9: the tenth)] [SCREENSHOT.png or -] [SEED (1)]
import { sleep, serve, openPhone } from './phone.mjs';

const seconds = Number(process.argv[3] || 150);
const level = Number(process.argv[4] || 9);
const shot = process.argv[5] && process.argv[5] !== '-' ? process.argv[5] : '';
const seed = Number(process.argv[6] || 1);
const { server, url } = await serve(process.argv[2]);
// A big phone of today: 390 x 844 points at three device pixels a point.
const { browser, page, state } = await openPhone({ width: 390, height: 844, scale: 3 });
const windows = [];
try {
  await page.goto(`${url}?autopilot&level=${level}&seed=${seed}`);
  let s = null;
  for (const end = Date.now() + 60000; !(s && s.started) && Date.now() < end; await sleep(200)) s = await state();
  if (!(s && s.started)) throw new Error('the autopilot did not start the level');
  console.log(`the canvas draws ${s.canvas[0]} x ${s.canvas[1]} device pixels on a 390 x 844 screen at 3`);
  let shotAt = 0;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    const t0 = Date.now();
    await sleep(3000);
    const n = await state();
    const frames = n.frames - s.frames;
    if (frames <= 0) break;  // the level is over (the game stopped)
    const playing = (x) => x.started && !x.dead && !x.control;
    const w = { gameTime: n.gameTime, enemies: n.enemies, fps: (frames * 1000) / (Date.now() - t0),
                workMs: (n.workTotalMs - s.workTotalMs) / frames,
                play: playing(s) && playing(n) && n.gameTime > s.gameTime };
    windows.push(w);
    console.log(`game time ${w.gameTime.toFixed(0).padStart(4)} s  enemies ${String(w.enemies).padStart(5)}  ` +
                `${w.fps.toFixed(1).padStart(5)} fps  work ${w.workMs.toFixed(2)} ms/frame${w.play ? '' : '  (not play)'}`);
    s = n;
    // A picture of the fullest horde so far in play (no panel up), now and then; its time is left out of the next window.
    if (shot && !n.dead && !n.control && w.enemies >= Math.max(1.25 * shotAt, 50)) {
      // (a machine under heavy load may not hand over a frame in time: then no picture, the run goes on)
      await page.screenshot({ path: shot, timeout: 60000 }).catch((e) => console.log(`no screenshot: ${e.message.split('\n')[0]}`));
      shotAt = w.enemies;
      s = await state();
    }
  }
} finally {
  await browser.close();
  server.close();
}
const play = windows.filter((w) => w.play);
if (!play.length) {
  console.log('no window of play: the run never got going, or ended at once');
  process.exit(1);
}
const median = (set, key) => { const v = set.map((w) => w[key]).sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };
console.log(`in play at 390 x 844, device pixel ratio 3: ${median(play, 'fps').toFixed(1)} frames/s, ` +
            `work ${median(play, 'workMs').toFixed(2)} ms/frame (medians of ${play.length} 3 s windows of play)`);
// The five windows of play with the most enemies alive: their medians.
const top = [...play].sort((a, b) => b.enemies - a.enemies).slice(0, 5);
console.log(`at the horde's peak (${top[0].enemies} alive; medians of the ${top.length} fullest 3 s windows): ` +
            `${median(top, 'fps').toFixed(1)} fps, work ${median(top, 'workMs').toFixed(2)} ms/frame`);

// Plays the browser build (build/web/) in Debian's Chromium as a phone would:
// a portrait phone-sized viewport with touch. Node's own server serves the
// site; the page's hook (window.swarmfall.state()) tells what the game does,
// and the test waits on it, never on the clock alone.
//   node play.mjs SITE_DIR SCREENSHOT.png
import { W, H, sleep, serve, fingers, phoneTest } from './phone.mjs';

const shot = process.argv[3];
const { server, url } = await serve(process.argv[2]);
const passed = await phoneTest(async ({ page, context, state, cdp, check }) => {
  // What reaches the page's speakers: whatever the game connects to the audio
  // output is also fed to an analyser (through a silent gain), whose loudest
  // sample the test reads as window.soundPeak.
  await context.addInitScript(() => {
    const connect = AudioNode.prototype.connect;
    window.soundPeak = 0;
    AudioNode.prototype.connect = function (dest, ...rest) {
      const out = connect.call(this, dest, ...rest);
      if (dest instanceof AudioDestinationNode && !this.tapped) {
        this.tapped = true;
        const ctx = this.context, meter = ctx.createAnalyser(), silent = ctx.createGain();
        meter.fftSize = 2048;
        silent.gain.value = 0;
        connect.call(this, meter);
        connect.call(meter, silent);
        connect.call(silent, ctx.destination);
        const wave = new Float32Array(meter.fftSize);
        setInterval(() => {
          meter.getFloatTimeDomainData(wave);
          for (const v of wave) window.soundPeak = Math.max(window.soundPeak, Math.abs(v));
        }, 20);
      }
      return out;
    };
  });
  const { waitFor, until, touch, tapWhile, tapControl } = fingers(page, cdp, state, check);

  const t0 = Date.now();
  await page.goto(url, { timeout: 120000 });
  await until('the game draws its first frames', (s) => s.frames > 10, 60000);
  const firstMs = Date.now() - t0;
  // A first start asks about privacy (OK) over the menu.
  const menu = await until('the menu is up', (s) => s.control === 'btn_alert_0' || s.control === 'btn_start', 60000);
  console.log(`page load: first frames ${firstMs} ms, the menu ${Date.now() - t0} ms`);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height,
                                          document.scrollingElement.scrollHeight, innerHeight]);
  check(size[0] === W * 2 && size[1] === H * 2, `the canvas fills the screen in device pixels (${size[0]}x${size[1]})`);
  check(size[2] <= size[3], 'nothing scrolls');

  // The game's sound is open from the start and waits for the first touch.
  // (headless Chromium at times lets a page start sound unasked: held here as
  // a phone's browser holds it until a touch)
  check(menu.audio === 'suspended' || menu.audio === 'running', `the page has an audio context before the first tap (${menu.audio})`);
  const held = await page.evaluate(() => Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state));
  check(held === 'suspended', `the audio context waits for a tap (${held})`);
  if (menu.control === 'btn_alert_0') await tapControl('btn_alert_0', 20000);
  const tapped = await until('the sound runs after the first tap', (s) => s.audio === 'running', 10000);
  check(tapped && tapped.audio === 'running', `the audio context is running after the first tap (${tapped && tapped.audio})`);

  // The battery saver (in the settings): the canvas at one device pixel a
  // point and 30 frames a second; switched off, two pixels a point again.
  const tapNamed = (name, shows, ms) => tapWhile(name, (t) => t.taps[name] && shows(t), (t) => t.taps[name], ms);
  await tapNamed('btn_settings', () => true, 20000);
  const saving = await tapNamed('btn_battery_saver', (t) => !t.saver, 20000);
  const thin = await until('the canvas follows the battery saver', (t) => t.canvas[0] === W, 10000);
  check(saving && saving.saver && saving.targetFps === 30 && thin && thin.canvas[0] === W && thin.canvas[1] === H,
        `the battery saver draws one device pixel a point at 30 frames a second (${thin && thin.canvas.join('x')}, ${saving && saving.targetFps} asked)`);
  const fpsOver = async (ms) => {
    const a = await state();
    await sleep(ms);
    const b = await state();
    return (b.frames - a.frames) * 1000 / ms;
  };
  const saverFps = await fpsOver(2000);
  check(saverFps <= 33, `with the battery saver the game draws at most 30 frames a second (${saverFps.toFixed(1)})`);
  const full = await tapNamed('btn_battery_saver', (t) => t.saver, 20000);
  const wide = await until('the canvas follows the battery saver switched off', (t) => t.canvas[0] === W * 2, 10000);
  const fullFps = await fpsOver(2000);
  console.log(`frames a second on the settings panel: battery saver on ${saverFps.toFixed(1)}, off ${fullFps.toFixed(1)}`);
  check(full && !full.saver && full.targetFps === 60 && wide && wide.canvas[0] === W * 2,
        `the battery saver off: two device pixels a point again, 60 frames a second asked (${wide && wide.canvas.join('x')})`);
  await tapNamed('btn_back', () => true, 20000);
  await tapControl('btn_start', 20000);
  const started = await until('a tap on START starts the run', (s) => s.started, 20000);

  // Drag a finger to the right and hold it: the player walks that way.
  const before = await state();
  await touch('touchStart', W * 0.5, H * 0.6);
  for (let i = 1; i <= 8; ++i) { await touch('touchMove', W * 0.5 + i * 10, H * 0.6); await sleep(30); }
  const walked = await waitFor((s) => s.gameTime >= before.gameTime + 1.5, 30000);  // a second and a half of play
  await touch('touchEnd');
  const dx = walked.x - before.x, dz = walked.z - before.z;
  console.log(`the drag moved the player by (${dx.toFixed(2)}, ${dz.toFixed(2)})`);
  check(started.started && dx > 1 && Math.abs(dz) < dx, 'a finger dragged to the right moves the player to the right');

  // The weapons' hits are heard: the game plays sounds and they reach the speakers.
  // (what the menu's tap played has long died away: the meter starts from silence)
  const quiet = await page.evaluate(() => { const p = window.soundPeak; window.soundPeak = 0; return p; });
  const { sounds: soundsBefore } = await state();
  const heard = await until('the game plays sounds in the run', (s) => s.sounds > soundsBefore, 30000);
  await sleep(600);  // the mixer's buffer reaches the output
  const peak = await page.evaluate(() => window.soundPeak);
  console.log(`sounds played in the run ${heard && heard.sounds}, loudest sample at the output after them ${peak.toFixed(3)} (until then ${quiet.toFixed(3)})`);
  check(peak > 0.01, 'a hit makes sound reach the audio output');

  // Out of sight (a phone going to the background): the game saves; a reload resumes the run.
  // (soon, while the player stands alive: a run lost is saved as no run)
  const { gameTime: played, stored, dead } = await until('the run goes on', (s) => s.gameTime > 3, 60000);
  check(!dead, 'the player is alive when the page goes out of sight');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await until('the save is stored on going out of sight', (s) => s.stored > stored, 20000);
  await page.reload({ timeout: 120000 });
  await until('the game comes back after a reload', (s) => s.frames > 10, 60000);
  const back = await until('the menu is up after a reload', (s) => s.control === 'btn_alert_0' || s.control === 'btn_start', 60000);
  check(back && back.control === 'btn_start', 'the privacy answer was kept');
  await tapControl('btn_start', 30000);
  const resumed = await until('the saved run resumes after a reload', (s) => s.started, 20000);
  await touch('touchStart', W * 0.5, H * 0.6);  // the resumed run walks on: the horde stays on screen
  await touch('touchMove', W * 0.45, H * 0.55);
  console.log(`run time before the reload ${played.toFixed(1)} s, after ${resumed.gameTime.toFixed(1)} s`);
  check(played > 3 && resumed.gameTime >= played - 0.5, 'the saved run resumes where it was');

  // Frames advance steadily: every half second sees frames, and the median is a playable rate.
  const rates = [];
  let last = await state();
  for (let i = 0; i < 8; ++i) {
    await sleep(500);
    const now = await state();
    rates.push(now.frames - last.frames);
    last = now;
  }
  rates.sort((a, b) => a - b).forEach((c, i) => { rates[i] = c * 2; });
  console.log(`frames per second over 4 s (sorted half-second samples): ${rates.join(' ')}`);
  // (headless Chromium draws WebGL on the processor: a phone's GPU keeps its display's rate)
  check(rates[0] > 0 && rates[3] >= 5, 'frames advance steadily');
  const frameMs = await page.evaluate(() => new Promise((ok) => {
    const t = []; let prev = performance.now();
    function step(now) { t.push(now - prev); prev = now; if (t.length < 120) requestAnimationFrame(step); else ok(t); }
    requestAnimationFrame(step);
  }));
  frameMs.sort((a, b) => a - b);
  console.log(`browser frame interval: median ${frameMs[60].toFixed(1)} ms, p90 ${frameMs[108].toFixed(1)} ms`);

  await touch('touchEnd');
  const shotStart = Date.now();
  await page.screenshot({ path: shot, timeout: 120000 });
  console.log(`screenshot taken in ${Date.now() - shotStart} ms`);

});
server.close();
process.exit(passed ? 0 : 1);

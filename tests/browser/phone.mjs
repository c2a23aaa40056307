// What the browser scripts share: a local server for the site and Debian's
// Chromium (through playwright-core, no browser of its own) as a phone: a
// 360 x 640 portrait viewport at two device pixels a point, with touch.
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

export const W = 360, H = 640;
export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };

// Serves SITE_DIR on a free local port; returns the server and its address.
export async function serve(siteDir) {
  const site = path.resolve(siteDir);
  // Only the site's own files, by name: nothing of the request reaches outside the folder.
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A headless Chromium with a phone's page open; `state()` reads the page's hook.
// `phone` may name another screen: { width, height, scale } (points, device pixels a point).
export async function openPhone(phone = {}) {
  const { width = W, height = H, scale = 2 } = phone;
  // (sound waits for a touch, as on a phone)
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const state = () => page.evaluate(() => window.swarmfall.state());
  return { browser, context, page, state };
}

// A finger on the page, and waits on its hook. `check(ok, what)` says a failure.
export function fingers(page, cdp, state, check) {
  // The state once `test` holds, or the last one seen when `ms` ran out.
  async function waitFor(test, ms) {
    const end = Date.now() + ms;
    for (;;) {
      const s = await state();
      if ((s && test(s)) || Date.now() > end) return s;
      await sleep(100);
    }
  }
  async function until(what, test, ms) {
    const s = await waitFor(test, ms);
    if (!(s && test(s))) check(false, what);
    return s;
  }
  // A finger: down, moves in steps, held, up (the browser's touch events, as a phone sends them).
  async function touch(type, x, y) {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  }
  // Taps what the game shows where it is drawn (`place(state)`: fractions of
  // the canvas from its top left) while `shows(state)` holds: a control still
  // fading in may miss a tap, as on a phone. Returns the state after it went.
  async function tapWhile(what, shows, place, ms) {
    const end = Date.now() + ms;
    let s = await until(`${what} shows`, shows, ms);
    while (s && shows(s) && Date.now() < end) {
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      });
      const [x, y] = place(s);
      await touch('touchStart', box[0] + x * box[2], box[1] + y * box[3]);
      await sleep(100);
      await touch('touchEnd');
      // Gone, or the game has had a good many frames to take the tap (however slow the machine).
      const frames = s.frames;
      s = await waitFor((t) => !shows(t) || t.frames >= frames + 40, 15000);
    }
    if (!s || shows(s)) check(false, `a tap on ${what} is taken`);
    return s;
  }
  // The control that moves the game on, by its name (the hook's `control`).
  const tapControl = (name, ms) => tapWhile(name, (t) => t.control === name, (t) => [t.cx, t.cy], ms);
  return { waitFor, until, touch, tapWhile, tapControl };
}

// One browser test on a phone's page: `body({ page, context, state, cdp, check })`
// drives it and says each result through `check(ok, what)`. Errors on the
// page's console are a failure too, and when anything failed the page's last
// log lines are printed. Resolves to whether everything passed.
export async function phoneTest(body, phone) {
  const failures = [];
  const check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
  };
  const { browser, context, page, state } = await openPhone(phone);
  const errors = [];
  const lines = [];  // the page's own log, printed when a check fails
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); lines.push(`${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  try {
    await body({ page, context, state, cdp, check });
    check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } catch (e) {
    check(false, `the test ran to its end (${e.message})`);
  } finally {
    if (failures.length) console.log(`the page's log (last lines):\n  ${lines.slice(-40).join('\n  ')}`);
    await browser.close();
  }
  return failures.length === 0;
}

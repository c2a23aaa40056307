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

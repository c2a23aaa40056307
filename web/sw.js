// The offline cache: the page and the game, stored on the first visit and
// served from the cache after that; a new build (a new version below, written
// by tools/web) replaces the old cache.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'swarmfall.js', 'swarmfall.wasm', 'swarmfall.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
const CACHE = 'swarmfall-' + VERSION;

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }).then(function () { return self.skipWaiting(); }));
});
self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then(function (hit) { return hit || fetch(e.request); }));
});

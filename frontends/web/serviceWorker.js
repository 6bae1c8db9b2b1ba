// The page's service worker: it keeps the page's files in a cache named after the build, so that
// after one visit the page opens and runs with no network. tools/web.sh writes the build's name
// and its list of files in place of the two markers below.
'use strict';

const build = '@BUILD@';
const files = ['./', ...JSON.parse('@FILES@')];
const cacheName = `mirdanox-${build}`;

// A new build's files are fetched past the browser's HTTP cache, all or none.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

// The builds before this one are dropped once this one serves the pages.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('mirdanox-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page asks for the waiting build when its person chooses to reload into it.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// The build's own files come from its cache (a page with options is the same page); anything
// else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});

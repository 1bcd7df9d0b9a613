// The offline copy of the game: on the first visit it keeps every file of the site in a cache
// of its own, so the game starts and plays without a network. The build writes this file into
// the site with SITE_VERSION (changes with any file) and SITE_FILES (every file the build
// made, with its hash) filled in; a new build on the server is a new worker, which keeps the
// new files, takes over at the next start and removes the old cache. Each folder of a web
// space (/klasse-5a/, /klasse-5b/) has its own worker and its own cache.
'use strict';

const SITE_VERSION = '@SITE_VERSION@';
const SITE_FILES = '@SITE_FILES@';

const SCOPE = self.registration.scope;
const CACHE_PREFIX = 'blockquiz ' + SCOPE + ' ';
const CACHE_NAME = CACHE_PREFIX + SITE_VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE_NAME);
    // Each file asked of the server afresh and checked against its hash, so a file changed or
    // cut short on the server never becomes part of the offline copy.
    await Promise.all(SITE_FILES.map(async (file) => {
      const response = await fetch(new Request(new URL(file.path, SCOPE), { cache: 'no-cache', integrity: file.integrity }));
      if (!response.ok) throw new Error(`${file.path}: ${response.status}`);
      await cache.put(new URL(file.path, SCOPE), response);
    }));
  })().catch(async (error) => {
    // Half a copy is no copy: the next visit tries again.
    await caches.delete(CACHE_NAME);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page asks a waiting worker to take over when it starts afresh, before the game runs.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE_NAME);
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    // The folder's own address opens its index page.
    if (url.href === SCOPE) url.href = new URL('index.html', SCOPE).href;
    const kept = await cache.match(url.href);
    return kept || fetch(request);
  })());
});

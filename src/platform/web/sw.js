// The service worker: keeps this build of the game, every file of it, in a
// cache named by the build, so that a second visit starts without a
// network. The page itself is asked of the network first, so a player
// online always gets the newest one; offline, the one stored with this
// build. A new build's worker stores all of its own files before it takes
// over (when no page of the old build is open any more), and only then
// drops the old cache: two builds never mix. The build writes the two
// constants below.
'use strict';

const Build = 'BUILD';
const Files = [];
const Prefix = 'wingmere2-';
const Cache = Prefix + Build;

self.addEventListener('install', e => {
  e.waitUntil(caches.open(Cache).then(c => c.addAll(Files)));
});

self.addEventListener('activate', e => {
  e.waitUntil(caches.keys()
    .then(keys => Promise.all(keys
      .filter(k => k.startsWith(Prefix) && k !== Cache)
      .map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

async function page(request) {
  try {
    return await fetch(request);
  } catch (e) {
    const kept = await (await caches.open(Cache)).match('./');
    if (kept) return kept;
    throw e;
  }
}

async function file(request) {
  const kept = await (await caches.open(Cache)).match(request);
  return kept ?? fetch(request);
}

self.addEventListener('fetch', e => {
  const r = e.request;
  if (r.method !== 'GET' || new URL(r.url).origin !== location.origin) return;
  e.respondWith(r.mode === 'navigate' ? page(r) : file(r));
});

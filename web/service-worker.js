// Keeps the app's files so that it starts without a network after the first
// visit. Each build has its own cache, named after its files' contents: a new
// build is fetched whole while the old one keeps running, then replaces it.
const CACHE = "atomscope-@VERSION@";
const FILES = [
  "./",
@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("atomscope-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

// The app's own files come from the cache (the page whatever its ?screen=);
// anything else, such as the banner, from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache
        .match(request.mode === "navigate" ? "./" : request, { ignoreSearch: true })
        .then((hit) => hit || fetch(request))
    )
  );
});

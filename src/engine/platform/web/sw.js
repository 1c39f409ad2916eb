// The service worker of the browser build: the game starts without a network. It keeps the whole
// build it came with (the list below is written by scripts/web/finish-site.mjs) in a cache named
// after the build, and answers the game's own files from there. A new build comes with a new
// worker, which the browser fetches and installs in the background; it takes over only when no page
// of the old build is open any more (there is no skipWaiting), so a running game never loads a file
// of another build, and then it removes the old build's cache.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = "tavro-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("tavro-") && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()), // the first visit's page, which had no worker yet
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // Opening the game (with or without index.html, whatever follows the "?") is this build's page.
  const key = request.mode === "navigate" ? "./" : request;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(key)).then((cached) => cached || fetch(request)),
  );
});

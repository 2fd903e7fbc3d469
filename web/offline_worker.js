// The page's service worker: it keeps one version of the page, every file the
// build wrote into the site folder (the game, the page, its app files and
// every content package, not only those a visit opened), in a cache of its
// own and answers from it first, so that after one visit the page starts
// and plays without the network, into any screen.
// web/offline_worker.cmake writes it into the site as sw.js once the page is
// built, with the version and the list of files filled in: the version is a
// digest of every file's bytes, so a page rebuilt with any byte changed is a
// new worker, which the browser installs beside the running one.
//
// A new version installs in the background (the files it shares with the
// old one are copied from the old cache, the others fetched) and then waits
// while any page of the old one is open: a game in progress keeps its own
// version's files to the end. Once every such page is closed the browser
// makes the new one the page's, and it deletes every other version's cache;
// the next launch starts on it.
"use strict";

const VERSION = "@VERSION@";
// [file, its SHA-256, its size in bytes], relative to this worker's folder.
const FILES = [
@FILES@];

const PREFIX = "zorvane-";
const CACHE = PREFIX + VERSION;
const scope = new URL(self.registration.scope);
const urlOf = (name) => new URL(name, scope).href;
const byPath = new Map(FILES.map(([name, sha]) => [new URL(name, scope).pathname, { name, sha }]));
// The header a cached answer carries its file's digest in, for the next
// version to find the files it shares with this one.
const DIGEST = "X-Zorvane-SHA256";

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

// This version's copy of `name`, from an older version's cache when one holds
// the same bytes, else from the server, checked against the digest (a file
// of another build, served while this one was fetched, fails the install;
// the browser tries again at the next visit).
async function fetchFile(name, sha, older) {
  for (const cache of older) {
    const hit = await cache.match(urlOf(name));
    if (hit && hit.headers.get(DIGEST) === sha) return hit;
  }
  const res = await fetch(urlOf(name), { cache: "no-store" });
  if (!res.ok) throw new Error(`${name}: ${res.status}`);
  const bytes = await res.arrayBuffer();
  if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== sha) throw new Error(`${name} is not this version's`);
  // The body kept is the file's own bytes, as the page reads them: the
  // browser took off the server's gzip while it read them, so the answer
  // made from them says nothing of an encoding or of the gzipped length.
  const headers = new Headers(res.headers);
  headers.delete("Content-Encoding");
  headers.set("Content-Length", String(bytes.byteLength));
  headers.set(DIGEST, sha);
  return new Response(bytes, { status: 200, headers });
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const older = [];
    for (const key of await caches.keys())
      if (key.startsWith(PREFIX) && key !== CACHE) older.push(await caches.open(key));
    // A few files at a time, the small ones first.
    const queue = FILES.slice().sort((a, b) => a[2] - b[2]);
    const worker = async () => {
      for (let next; (next = queue.shift());) {
        const [name, sha] = next;
        const have = await cache.match(urlOf(name));
        if (have && have.headers.get(DIGEST) === sha) continue;  // an interrupted install got it
        await cache.put(urlOf(name), await fetchFile(name, sha, older));
      }
    };
    await Promise.all([worker(), worker(), worker()]);
    // The first version has nothing to wait for.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

// The page asks which version it runs on (web/index.html says when that changed).
self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "version" && event.ports[0]) event.ports[0].postMessage(VERSION);
});

// This version's files from its cache first (the folder's address is its
// index.html, whatever the query); everything else from the network.
self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET") return;
  const url = new URL(req.url);
  if (url.origin !== scope.origin) return;
  const path = req.mode === "navigate" && url.pathname === scope.pathname ? scope.pathname + "index.html" : url.pathname;
  const file = byPath.get(path);
  if (!file) return;
  event.respondWith((async () => {
    const hit = await caches.open(CACHE).then((cache) => cache.match(urlOf(file.name)));
    return hit || fetch(req);
  })());
});

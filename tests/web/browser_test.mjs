// The web page in a real browser: Debian's Chromium, headless, driven over
// its DevTools protocol by playwright-core. The page is served on 127.0.0.1
// by scripts/web_serve.py; the game's trace comes through the console (the
// page's ?trace). A headless script (the same file the native runner played)
// is turned into mouse and key events, then checks follow:
//
//   node browser_test.mjs smoke|walk --site DIR --script FILE --native DIR --out DIR
//   node browser_test.mjs server --out DIR
//
// server (no browser, no build): the server on a folder of its own in --out,
//   with links out of it beside links inside: every request in kRequests gets
//   its status (what leaves the folder is refused, a folder's index.html
//   included; a path that is not UTF-8 is a bad request) and none leaves a
//   traceback; connections that never finish their request hold no more
//   than the server's handlers, are closed by the server, and the page is
//   still served while they hang; text goes out gzipped to a client that
//   takes gzip.
// smoke: each `shot` is compared with the native runner's frame of the same
//   moment; sound waits for the first touch; the exit question is the page's;
//   the picture keeps its shape in a wide window, and a touch still lands
//   where it is drawn; the browser's back button is the back key; yes ends
//   the game; on the page's own clock the game comes up and plays; and a
//   seed in the address is the game's if the game's command line takes it,
//   else the page says what is wrong and the game is not started.
// Both: the first frame comes after the page, the game and the title's
//   content package only (no other package), in at most kFirstFrameBytes
//   transferred, counted from the browser's network events; and the game
//   opens no file its packages have not brought (no "missing" record).
// Both play the script on the page's clock (?step), frame by frame as the
// headless runner does, so that the browser's frames are the native ones
// however fast the machine draws.
// walk: the same screens in the same order as the native trace, the same
//   sounds, and the share offers the photo as a download; then, with the
//   spa's package failing once and then slow to come, the hub's spa door
//   shows the loading ring over the hub, which plays on, and then the spa.
//
//   node browser_test.mjs offline --site DIR --out DIR
//
// offline: on a copy of the site in --out, served as the page is: the web app
//   manifest parses, is served as such and names 192 and 512 PNG icons (for
//   any launcher and full-bleed ones) that are there at those sizes, beside
//   the page's touch icon, and Chromium finds the page installable; the
//   service worker is registered once the game runs, keeps every file of
//   the folder in its version's cache; a second build (one file's bytes
//   changed, the worker written again) installs while the first plays,
//   fetching only what changed, and is announced; a reload stays on the
//   first; once the page is closed the next launch is the second's, says so
//   and leaves only its own cache; with the server gone and the network
//   off, a new launch comes up and plays into the hub and the spa.
// Exit status 0 when every check passes; the browser's frames are in --out.

import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import zlib from "node:zlib";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..", "..");

const [mode, ...rest] = process.argv.slice(2);
const opt = {};
for (let i = 0; i < rest.length; i += 2) opt[rest[i].replace(/^--/, "")] = rest[i + 1];
if (!(mode === "server" && opt.out) && !(mode === "offline" && opt.site && opt.out) &&
    !(["smoke", "walk"].includes(mode) && opt.site && opt.script && opt.native && opt.out)) {
  console.error("usage: browser_test.mjs smoke|walk --site DIR --script FILE --native DIR --out DIR\n" +
    "       browser_test.mjs offline --site DIR --out DIR\n" +
    "       browser_test.mjs server --out DIR");
  process.exit(2);
}
fs.mkdirSync(opt.out, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const t0 = Date.now();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The most bytes the browser may take in before the first frame: the page,
// zorvane.js and zorvane.wasm (gzipped by the server), content.json and the
// title's package. The wasm alone is about 0.65 MB gzipped (SDL, FreeType,
// libc++); the title's package 0.55 MB of PNGs gzip cannot shrink.
const kFirstFrameBytes = 1.35e6;

// ---- the server ----
// What the server wrote to its standard error, passed on as it comes. With
// `requests` (an array) the server logs each request and its path goes
// there instead.
let serverErrors = "";
function serve(folder, { port = 0, requests = null } = {}) {
  const server = spawn("python3", [path.join(root, "scripts", "web_serve.py"), folder, "--port", String(port)], {
    env: { ...process.env, WEB_SERVE_QUIET: requests ? "0" : "1" },
    stdio: ["ignore", "pipe", "pipe"],
  });
  if (requests) {
    readline.createInterface({ input: server.stderr }).on("line", (line) => {
      const m = /"(?:GET|HEAD) (\S+) HTTP/.exec(line);
      if (m) requests.push(m[1]);
      else if (!/^\S+ - - \[.*\] code \d+/.test(line)) {
        serverErrors += line + "\n";
        process.stderr.write(line + "\n");
      }
    });
  } else {
    server.stderr.on("data", (d) => {
      serverErrors += d;
      process.stderr.write(d);
    });
  }
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: server.stdout });
    lines.once("line", (url) => resolve({ server, url: url.trim() }));
    server.once("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// A GET of `raw`, sent exactly as written (with `headers`): its status,
// headers and body, or, as its status, what happened instead of an answer.
function httpGet(url, raw, headers = {}) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve) => {
    http.get({ hostname, port, path: raw, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", (e) => resolve({ status: `no answer (${e.code || e.message})`, headers: {}, body: Buffer.alloc(0) }));
  });
}
const httpStatus = (url, raw) => httpGet(url, raw).then((r) => r.status);

// The server's threads, as Linux counts them.
function threadsOf(pid) {
  const m = /^Threads:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
  return m ? Number(m[1]) : NaN;
}

// A connection that starts a request and never finishes it; `closed` once
// the server has closed it.
function holdOpen(url) {
  const { hostname, port } = new URL(url);
  const held = { connected: false, closed: false };
  held.socket = net.connect({ host: hostname, port: Number(port) }, () => {
    held.connected = true;
    held.socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  });
  held.socket.on("end", () => { held.closed = true; });
  held.socket.on("error", () => { held.closed = true; });
  return held;
}

// Seeds in the page's address, and the --seed the game is given (what the
// game's command line takes: digits only, 0 to 4294967295, leading zeros
// and all), or null when the page refuses the address.
const kSeeds = [
  ["seed=0", "0"],
  ["seed=4294967295", "4294967295"],
  ["seed=00000000000000000042", "00000000000000000042"],
  ["seed=4294967296", null],
  ["seed=9999999999", null],
  ["seed=18446744073709551617", null],
  ["seed=-1", null],
  ["seed=+5", null],  // a "+" in a query is a space
  ["seed=%2B5", null],
  ["seed=%205", null],
  ["seed=5%20", null],
  ["seed=12x", null],
  ["seed=1e3", null],
  ["seed=0x10", null],
  ["seed=%EF%BC%95", null],  // a full-width five
  ["seed=", null],
  ["seed", null],
  ["seed=1&seed=2", null],
];

// The folder the server test serves, and what lies beside it: links that
// lead out of it (a file, a folder, a folder's index.html) and links that
// stay inside.
function serverFixture(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  const served = path.join(dir, "served"), outside = path.join(dir, "outside");
  for (const d of [served, path.join(served, "inner"), path.join(served, "sub"), outside]) fs.mkdirSync(d, { recursive: true });
  fs.writeFileSync(path.join(served, "index.html"), "<p>inside</p>\n");
  fs.writeFileSync(path.join(served, "inner", "index.html"), "<p>inner</p>\n");
  fs.writeFileSync(path.join(served, "inner", "page.txt"), "inner\n");
  fs.writeFileSync(path.join(outside, "index.html"), "<p>outside</p>\n");
  fs.writeFileSync(path.join(outside, "secret.txt"), "outside\n");
  fs.symlinkSync("inner", path.join(served, "alias"));
  fs.symlinkSync(path.join(outside, "index.html"), path.join(served, "sub", "index.html"));
  fs.symlinkSync(outside, path.join(served, "linked"));
  fs.symlinkSync(path.join(outside, "secret.txt"), path.join(served, "secret.txt"));
  return served;
}

// Every request the server test sends, as written, and the status it gets:
// inside the folder, links inside it included, the file; leaving it, through
// "..", an encoded separator or a link, 403; a percent-encoding that is not
// UTF-8 (invalid bytes, overlong forms of "." and "/", a surrogate, past
// U+10FFFF, a cut-off sequence), 400.
const kRequests = [
  ["/", 200],
  ["/inner/", 200],
  ["/inner", 200],
  ["/inner/page.txt", 200],
  ["/alias/", 200],
  ["/alias/page.txt", 200],
  ["/missing.txt", 404],
  ["/../outside/secret.txt", 403],
  ["/%2e%2e/outside/secret.txt", 403],
  ["/..%2foutside%2fsecret.txt", 403],
  ["/inner/%2e%2e/%2e%2e/outside/secret.txt", 403],
  ["/secret.txt", 403],
  ["/linked/secret.txt", 403],
  ["/linked/", 403],
  ["/sub/", 403],
  ["/sub", 403],
  ["/sub/index.html", 403],
  ["/%ff%fe", 400],
  ["/%c0%ae", 400],
  ["/%c0%ae%c0%ae/outside/secret.txt", 400],
  ["/%c0%ae%c0%ae%c0%afoutside%c0%afsecret.txt", 400],
  ["/%e0%80%ae%e0%80%ae/outside/secret.txt", 400],
  ["/%ed%a0%80", 400],
  ["/%f4%90%80%80", 400],
  ["/%c3", 400],
];

// The server's own checks, on the fixture folder.
async function serverChecks(out) {
  const { server, url } = await serve(serverFixture(path.join(out, "fixture")));
  try {
    for (const [raw, want] of kRequests) {
      const got = await httpStatus(url, raw);
      check(got === want, `the server answers ${raw} with ${want} (${got})`);
    }

    // Text and code go out gzipped to a client that takes gzip, as they are
    // to one that does not or refuses it.
    for (const [accept, packed] of [["gzip, deflate, br", true], ["", false], ["gzip;q=0", false]]) {
      const got = await httpGet(url, "/", accept ? { "Accept-Encoding": accept } : {});
      const encoding = got.headers["content-encoding"];
      const body = encoding === "gzip" ? zlib.gunzipSync(got.body).toString() : got.body.toString();
      check((encoding === "gzip") === packed && body === "<p>inside</p>\n",
        `the page goes out ${packed ? "gzipped" : "as it is"} to "${accept}" (${encoding || "identity"}, ${JSON.stringify(body)})`);
    }

    // Connections that never finish their request: the server's handlers are
    // bounded, the server closes them after its timeout, and the page waits
    // its turn among them rather than being refused.
    const kHeld = 80, kMaxThreads = 32 + 1;  // the handlers, and the thread that accepts
    const held = Array.from({ length: kHeld }, () => holdOpen(url));
    await waitFor(`${kHeld} connections open`, () => held.every((h) => h.connected));
    await waitFor("the server takes connections up to its bound", () => threadsOf(server.pid) >= kMaxThreads);
    await sleep(500);  // time for a server without a bound to take the rest
    const threads = threadsOf(server.pid);
    check(threads <= kMaxThreads, `${kHeld} connections that never finish hold at most ${kMaxThreads} threads (${threads})`);
    const page = httpStatus(url, "/");
    await waitFor("the server closes a connection that never finishes its request", () => held.some((h) => h.closed), 30000);
    check((await page) === 200, "the page is still served while they hang");
    for (const h of held) h.socket.destroy();
  } finally {
    server.kill();
  }
  check(!/Traceback/.test(serverErrors), "the server wrote no traceback");
}

// ---- the game's trace, from the console ----
const records = [];
const consoleLog = [];
function onConsole(msg) {
  const text = msg.text();
  consoleLog.push(`${((Date.now() - t0) / 1000).toFixed(3)} ${text}`);
  for (const line of text.split("\n")) {
    if (!line.startsWith("{")) continue;
    try {
      records.push(JSON.parse(line));
    } catch {
      // a line of the game's that is not a record
    }
  }
}
// A page's console feeds the trace, and an error in it fails a check.
function watchPage(page) {
  page.on("console", onConsole);
  page.on("pageerror", (e) => check(false, `no error in the page: ${e.message}`));
}
const ofType = (type) => records.filter((r) => r.type === type);
const scenes = () => ofType("scene").map((r) => r.screen);
async function waitFor(what, test, ms = 20000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await test()) return check(true, what);
    await sleep(50);
  }
  return check(false, `${what} (waited ${ms / 1000} s)`);
}

// ---- the network ----
// Every request's bytes as the browser took them in (headers and body, as
// sent: gzipped where the server gzips), by address, from DevTools' events.
async function watchNetwork(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  const urls = new Map(), bytes = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    const u = urls.get(e.requestId);
    if (u !== undefined) bytes.set(u, (bytes.get(u) || 0) + e.encodedDataLength);
  });
  return { bytes };
}

// What was asked for before the game started (the page stamps the moment it
// starts, Module.page.startedAt; the title's first frame follows at once) is
// what the first frame needed: the page, the game, the title's package.
async function firstFrameBytes(page, network) {
  // (Each address once: the bytes of its every fetch are summed.)
  const before = await page.evaluate(() => [...new Set([location.href, ...performance.getEntriesByType("resource")
    .filter((r) => r.startTime < Module.page.startedAt).map((r) => r.name)])]);
  await waitFor("every download before the first frame is counted", () => before.every((u) => network.bytes.has(u)));
  const total = before.reduce((n, u) => n + (network.bytes.get(u) || 0), 0);
  const list = before.map((u) => `${new URL(u).pathname} ${network.bytes.get(u)}`).join(", ");
  console.log(`     ${(total / 1e6).toFixed(3)} MB transferred before the first frame (${list})`);
  check(total <= kFirstFrameBytes, `at most ${kFirstFrameBytes / 1e6} MB before the first frame (${(total / 1e6).toFixed(3)} MB)`);
  const packages = before.map((u) => new URL(u).pathname).filter((p) => p.startsWith("/content/"));
  check(JSON.stringify(packages) === JSON.stringify(["/content/title.data"]),
    `of the content, only the title's package before the first frame (${packages.join(", ")})`);
  const wasm = before.find((u) => new URL(u).pathname === "/zorvane.wasm");
  const size = fs.statSync(path.join(opt.site, "zorvane.wasm")).size;
  check(wasm && network.bytes.get(wasm) < size * 0.6,
    `the server gzips the wasm (${network.bytes.get(wasm)} bytes for its ${size})`);
  return before.map((u) => new URL(u).pathname);
}

// ---- the script, as a finger ----
function parseScript(file) {
  const out = [];
  for (const raw of fs.readFileSync(file, "utf8").split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [cmd, ...args] = line.split(/\s+/);
    out.push({ cmd, args, nums: args.map(Number) });
  }
  return out;
}

// Design points (origin bottom-left) to page pixels: the picture is as big as
// fits in the window and centred, as the game draws it.
function toPage(viewport, x, y) {
  const k = Math.min(viewport.width / 768, viewport.height / 1024);
  const pw = Math.round(768 * k), ph = Math.round(1024 * k);
  const left = Math.floor((viewport.width - pw) / 2), top = Math.floor((viewport.height - ph) / 2);
  return [left + (x / 768) * pw, top + ((1024 - y) / 1024) * ph];
}

// The frames `seconds` take at 60 a second, as the headless runner counts them.
const framesFor = (seconds) => (seconds > 0 ? Math.max(1, Math.round(seconds * 60)) : 0);

// Plays the script as the headless runner does, frame by frame on the page's
// clock (?step): a touch or key goes in, the next frame takes it.
async function play(page, commands, onShot) {
  let last = [0, 0], queued = false;
  const at = (x, y) => toPage(page.viewportSize(), x, y);
  const frames = async (n) => {
    queued = false;
    if (n > 0) await page.evaluate((n) => Module.page.advance(n), n);
  };
  const touch = async (kind, x, y) => {
    await page.mouse.move(...at(x, y));
    if (kind === "down") await page.mouse.down();
    if (kind === "up") await page.mouse.up();
    last = [x, y];
    queued = true;
  };
  const along = async (from, to, n) => {
    for (let i = 1; i <= n; ++i) {
      const f = i / n;
      await touch("move", from[0] + (to[0] - from[0]) * f, from[1] + (to[1] - from[1]) * f);
      await frames(1);
    }
  };
  for (const { cmd, args, nums } of commands) {
    switch (cmd) {
      case "wait": await frames(framesFor(nums[0])); break;
      case "down": case "move": case "up": await touch(cmd, nums[0], nums[1]); break;
      case "tap":
        await touch("down", nums[0], nums[1]);
        await frames(1);
        await touch("up", nums[0], nums[1]);
        await frames(1);
        break;
      case "drag":
        await touch("down", nums[0], nums[1]);
        await frames(1);
        await along([nums[0], nums[1]], [nums[2], nums[3]], framesFor(nums[4]));
        await touch("up", nums[2], nums[3]);
        await frames(1);
        break;
      case "slide": await along(last, [nums[0], nums[1]], framesFor(nums[2])); break;
      case "key":
        await page.keyboard.press(args[0] === "back" ? "Escape" : "a");
        queued = true;
        break;
      case "shot": case "dump":
        if (queued) await frames(1);
        if (cmd === "shot" && onShot) await onShot(args[0]);
        break;
      default: throw new Error(`unknown script command ${cmd}`);
    }
  }
  if (queued) await frames(1);
}
const advance = (page, seconds) => page.evaluate((n) => Module.page.advance(n), framesFor(seconds));

// ---- pictures ----
// A PNG as RGBA rows: 8-bit RGB or RGBA, not interlaced (what Chromium's
// screenshots and the game's own encoder write).
function decodePng(buf) {
  let at = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), kind = buf.toString("latin1", at + 4, at + 8), data = buf.subarray(at + 8, at + 8 + len);
    if (kind === "IHDR") {
      w = data.readUInt32BE(0); h = data.readUInt32BE(4); type = data[9];
      if (data[8] !== 8 || (type !== 2 && type !== 6) || data[12] !== 0) throw new Error("an unexpected PNG format");
    } else if (kind === "IDAT") idat.push(data);
    at += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p = 0;
      if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < w; ++x) {
      for (let c = 0; c < 3; ++c) out[(y * w + x) * 4 + c] = line[x * bpp + c];
      out[(y * w + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { width: w, height: h, data: out };
}

// How far apart two pictures are: the mean difference of a colour channel,
// and the share of pixels off by more than 48 in some channel.
function compare(pngA, pngB) {
  const x = decodePng(pngA), y = decodePng(pngB);
  if (x.width !== y.width || x.height !== y.height) return { size: false };
  let sum = 0, over = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(x.data[i + c] - y.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) ++over;
  }
  const pixels = x.width * x.height;
  return { size: true, mean: sum / (pixels * 3), over: over / pixels };
}

// How many colours the columns left of x = width hold.
function borderColours(png, width) {
  const p = decodePng(png), colours = new Set();
  for (let y = 0; y < p.height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = (y * p.width + x) * 4;
      colours.add((p.data[i] << 16) | (p.data[i + 1] << 8) | p.data[i + 2]);
    }
  return colours.size;
}

// ---- the installable, offline page ----
// The version and the files the folder's worker keeps, as written into its
// sw.js, with each file's SHA-256 (sums).
function workerOf(folder) {
  const text = fs.readFileSync(path.join(folder, "sw.js"), "utf8");
  const version = /^const VERSION = "([0-9a-f]+)";$/m.exec(text)?.[1];
  const entries = [...text.matchAll(/^ {2}\["((?:[^"\\]|\\.)*)", "([0-9a-f]{64})", \d+\],$/gm)];
  const files = entries.map((m) => JSON.parse(`"${m[1]}"`));
  return { version, files, sums: Object.fromEntries(entries.map((m, i) => [files[i], m[2]])), text };
}

// Every file under `folder`, as a path relative to it.
function filesIn(folder, sub = "") {
  return fs.readdirSync(path.join(folder, sub), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesIn(folder, path.join(sub, e.name)) : [path.join(sub, e.name).split(path.sep).join("/")]);
}

// A PNG's width and height, or null when `buf` is not a PNG.
function pngSize(buf) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (buf.length < 24 || !buf.subarray(0, 8).equals(signature) || buf.toString("latin1", 12, 16) !== "IHDR") return null;
  return { w: buf.readUInt32BE(16), h: buf.readUInt32BE(20) };
}

// Writes the folder's worker again, as the build does: `files` are what the
// build writes beside the content packages (content.json names those).
function writeWorker(folder, files) {
  const r = spawnSync("cmake", [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(root, "web", "offline_worker.js")}`,
    `-DFILES=${files.join("|")}`, "-P", path.join(root, "web", "offline_worker.cmake")], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`writing the worker failed: ${r.stderr}`);
}

// What the page's origin keeps: whether a worker controls the page, each
// cache's paths, the notices the page showed, and whether the worker was
// registered once the game ran; null while the page is between documents.
function keptBy(page) {
  return page.evaluate(async () => {
    const kept = {};
    for (const key of await caches.keys())
      kept[key] = (await (await caches.open(key)).keys()).map((r) => decodeURIComponent(new URL(r.url).pathname.slice(1)));
    return {
      controlled: !!navigator.serviceWorker.controller,
      caches: kept,
      notices: window.pageOffline ? window.pageOffline.notices : [],
      registeredOnceRunning: window.registeredOnceRunning,
      second: !!document.querySelector('meta[name="build"][content="second"]'),
    };
  }).catch(() => null);
}

async function offlineChecks(context, site, out) {
  out = path.resolve(out);
  const served = path.join(out, "site");
  fs.cpSync(site, served, { recursive: true });
  const requests = [];
  let { server, url } = await serve(served, { requests });
  try {
    // The manifest, its icons and the worker, as the server hands them out.
    const html = fs.readFileSync(path.join(served, "index.html"), "utf8");
    const link = /<link rel="manifest" href="([^"]+)">/.exec(html)?.[1];
    check(!!link, `the page links its web app manifest (${link})`);
    const got = await httpGet(url, `/${link}`);
    check(got.status === 200 && got.headers["content-type"] === "application/manifest+json",
      `the manifest is served as application/manifest+json (${got.status}, ${got.headers["content-type"]})`);
    let manifest = {};
    try {
      manifest = JSON.parse(got.body.toString("utf8"));
      check(true, "the manifest parses");
    } catch (e) {
      check(false, `the manifest parses (${e.message})`);
    }
    check(!!manifest.name && !!manifest.short_name && manifest.short_name.length <= 12,
      `the manifest names the game, short enough for a home screen (${manifest.name} / ${manifest.short_name})`);
    check(manifest.display === "standalone" && manifest.orientation === "portrait",
      `it opens standalone, in portrait (${manifest.display}, ${manifest.orientation})`);
    const relative = (u) => typeof u === "string" && !/^(\/|[a-z][a-z0-9+.-]*:)/i.test(u);
    check(relative(manifest.start_url) && relative(manifest.scope),
      `its start and scope are relative, so the page installs from any folder (${manifest.start_url}, ${manifest.scope})`);
    const theme = /<meta name="theme-color" content="([^"]+)">/.exec(html)?.[1];
    const background = /html, body \{[^}]*background: (#[0-9a-fA-F]{6})/.exec(html)?.[1];
    check(!!theme && theme === background && manifest.theme_color === theme && manifest.background_color === background,
      `its colours are the page's (theme ${manifest.theme_color}, background ${manifest.background_color}; the page's ${theme}, ${background})`);
    const base = new URL(link, url);
    const pngAt = async (src, size, what) => {
      const r = await httpGet(url, new URL(src, base).pathname);
      const dims = pngSize(r.body);
      check(r.status === 200 && r.headers["content-type"] === "image/png" && dims?.w === size && dims?.h === size,
        `${what} ${src} is a ${size} x ${size} PNG (${r.status}, ${dims ? `${dims.w} x ${dims.h}` : "not a PNG"})`);
    };
    for (const [size, purpose] of [[192, "any"], [512, "any"], [192, "maskable"], [512, "maskable"]]) {
      const icon = (manifest.icons || []).find((i) => i.sizes === `${size}x${size}` && i.type === "image/png" &&
        (i.purpose || "any").split(/\s+/).includes(purpose));
      if (check(!!icon, `the manifest names a ${size} x ${size} PNG icon for ${purpose} launchers`))
        await pngAt(icon.src, size, "the icon");
    }
    const touchIcon = /<link rel="apple-touch-icon" href="([^"]+)">/.exec(html)?.[1];
    if (check(!!touchIcon, "the page names its touch icon")) await pngAt(touchIcon, 180, "the touch icon");
    const worker = await httpGet(url, "/sw.js");
    check(worker.status === 200 && /^(text|application)\/javascript/.test(worker.headers["content-type"] || "") &&
      /no-cache/.test(worker.headers["cache-control"] || ""),
      `the worker is served as a script the browser asks for again each time (${worker.headers["content-type"]}, ${worker.headers["cache-control"]})`);

    // What the worker keeps is what the build writes: the page, the game,
    // the app files and every content package content.json names; not a
    // file an older build left in the folder (the content packed in one
    // zorvane.data, a package of an older split).
    const first = workerOf(served);
    const content = JSON.parse(fs.readFileSync(path.join(served, "content.json"), "utf8"));
    const packages = Object.values(content.packages).map((p) => p.file);
    const built = ["content.json", "index.html", "manifest.webmanifest", "zorvane.js", "zorvane.wasm", ...filesIn(served, "icons")];
    const folder = [...built, ...packages].sort();
    check(JSON.stringify(first.files.slice().sort()) === JSON.stringify(folder),
      `the worker's list is what the build wrote, every content package included (${first.files.length}: ${first.files.join(", ")})`);
    fs.writeFileSync(path.join(served, "zorvane.data"), "the content of a build before the packages");
    fs.writeFileSync(path.join(served, "content", "spa+photo.data"), "a package of an older split");
    writeWorker(served, built);
    check(fs.readFileSync(path.join(served, "sw.js"), "utf8") === first.text,
      "files an older build left in the folder are neither kept nor part of the version (the worker written again is the same)");

    // The first visit: the game comes up, then the worker keeps the whole
    // folder in its version's cache.
    await context.addInitScript(() => {
      const container = navigator.serviceWorker;
      if (!container) return;
      const register = container.register.bind(container);
      container.register = (...args) => {
        window.registeredOnceRunning = !!(window.Module && window.Module.calledRun);
        window.registeredAt = performance.now();
        return register(...args);
      };
    });
    // The content packages the pages asked for, and whether the worker
    // answered them (the worker's own fetches are not the pages').
    const asked = new Map();
    const open = async ({ network = false } = {}) => {
      const page = await context.newPage();
      watchPage(page);
      page.on("framenavigated", (f) => { if (f === page.mainFrame()) records.length = 0; });
      page.on("response", (r) => {
        const at = new URL(r.url()).pathname;
        if (at.startsWith("/content/")) asked.set(at, r.fromServiceWorker());
      });
      const watched = network ? await watchNetwork(context, page) : null;
      await page.goto(`${url}?trace&step&seed=1`);
      return { page, watched };
    };
    const title = (what) => waitFor(what, () => scenes().includes("HelloWorld"), 120000);
    // The service worker versions Chromium has made a page's, as its
    // DevTools protocol reports them to a page of no origin (the profile's
    // first, blank one).
    const watcher = await context.newCDPSession(context.pages()[0]);
    const versions = new Map();
    watcher.on("ServiceWorker.workerVersionUpdated", ({ versions: vs }) => {
      for (const v of vs) versions.set(v.versionId, { ...versions.get(v.versionId), ...v });
    });
    await watcher.send("ServiceWorker.enable");
    const activated = () => [...versions.values()].filter((v) => v.status === "activated").map((v) => v.versionId);
    let { page, watched } = await open({ network: true });
    await title("a first visit: the title comes up");
    // The worker and all it keeps come after the first frame: nothing of
    // them counts before it.
    const beforeFirst = await firstFrameBytes(page, watched);
    const early = beforeFirst.filter((p) => /^\/(icons\/|manifest\.webmanifest|sw\.js)/.test(p));
    check(early.length === 0, `the app's manifest, icons and worker come after the first frame (${early.join(", ") || "none before"})`);
    const cache1 = `zorvane-${first.version}`;
    await waitFor("the worker takes the page and keeps every file of the folder in its version's cache", async () => {
      const kept = await keptBy(page);
      return kept?.controlled && (kept.caches[cache1] || []).length === first.files.length;
    }, 120000);
    const firstWorker = activated();
    let kept = await keptBy(page);
    check(kept.registeredOnceRunning === true, "the worker is registered once the game runs, not before");
    const [registeredAt, startedAt] = await page.evaluate(() => [window.registeredAt, Module.page.startedAt]);
    check(registeredAt > startedAt,
      `the worker is registered after the first frame (the frame at ${startedAt.toFixed(0)} ms, the worker at ${registeredAt.toFixed(0)} ms)`);
    check(JSON.stringify(kept.caches[cache1].slice().sort()) === JSON.stringify(folder),
      "the cache holds what the build wrote, every content package included");
    // What is kept is each file's own bytes, not the server's gzip of it.
    const bodies = await page.evaluate(async (name) => {
      const cache = await caches.open(name), out = {};
      for (const req of await cache.keys()) {
        const res = await cache.match(req);
        const sum = await crypto.subtle.digest("SHA-256", await res.arrayBuffer());
        out[decodeURIComponent(new URL(req.url).pathname.slice(1))] = {
          sha: Array.from(new Uint8Array(sum), (b) => b.toString(16).padStart(2, "0")).join(""),
          encoding: res.headers.get("Content-Encoding"),
        };
      }
      return out;
    }, cache1);
    const wrong = folder.filter((f) => bodies[f]?.sha !== first.sums[f] || bodies[f]?.encoding);
    check(wrong.length === 0, `every kept answer is its file's bytes, with no encoding said (${wrong.join(", ") || "all " + folder.length}; ` +
      `content.json and zorvane.wasm went out gzipped)`);
    await waitFor("the page says it can now be played offline", async () =>
      (await keptBy(page))?.notices.includes("Ready to play without the internet"), 5000);

    // Chromium's own view of the page as an app.
    const cdp = await context.newCDPSession(page);
    const app = await cdp.send("Page.getAppManifest");
    check(app.url.endsWith(`/${link}`) && app.errors.length === 0,
      `Chromium reads the manifest without errors (${app.errors.map((e) => e.message).join("; ") || app.url})`);
    try {
      const { installabilityErrors: errors } = await cdp.send("Page.getInstallabilityErrors");
      check(errors.length === 0, `Chromium finds the page installable (${errors.map((e) => e.errorId).join(", ") || "no errors"})`);
    } catch (e) {
      console.log(`     (this Chromium does not say whether the page is installable: ${e.message})`);
    }
    await advance(page, 0.2);
    await page.screenshot({ path: path.join(out, "first_visit.png") });

    // A second build: one file's bytes changed and the worker written again.
    requests.length = 0;
    const index = path.join(served, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>", '<head>\n<meta name="build" content="second">'));
    writeWorker(served, built);
    const second = workerOf(served);
    check(!!second.version && second.version !== first.version, `a changed byte is a new version (${first.version}, then ${second.version})`);
    check(JSON.stringify(second.files.slice().sort()) === JSON.stringify(folder), "the new worker's list is the build's files again");
    const cache2 = `zorvane-${second.version}`;

    // A visit while it is served: the first build plays on from its cache,
    // the second installs behind it, fetching only what changed, and the
    // page says it is ready.
    await page.reload();
    await title("the first build comes up again from its cache");
    await waitFor("the second build installs beside it and the page says it is ready", async () => {
      const k = await keptBy(page);
      return (k?.caches[cache2] || []).length === second.files.length && k.notices.includes("A new version is ready: it starts next time");
    }, 120000);
    kept = await keptBy(page);
    check(!kept.second, "the running page is still the first build");
    check(!!kept.caches[cache1], "the first build's cache stays while it plays");
    const fetched = [...new Set(requests.map((r) => r.split("?")[0]))].sort();
    check(JSON.stringify(fetched) === JSON.stringify(["/index.html", "/sw.js"]),
      `the second build fetched only the changed file and the worker (${fetched.join(" ")})`);
    await play(page, parseScript(path.join(here, "play.script")));
    await waitFor("the first build still plays into the hub", () => scenes().at(-1) === "level_screen");

    // A reload is no launch: the first build plays on, the second still waits.
    await page.reload();
    await title("a reload: the first build's title comes up");
    await waitFor("the page says again that the second build is ready", async () =>
      (await keptBy(page))?.notices.includes("A new version is ready: it starts next time"), 30000);
    kept = await keptBy(page);
    check(!kept.second && !!kept.caches[cache1], "the reloaded page is still the first build, on its own cache");

    // The next launch, once the game was closed (and the browser has made
    // the second build the page's): the second build's.
    await page.close();
    await waitFor("once the game is closed the browser makes the second build the page's", () =>
      activated().some((id) => !firstWorker.includes(id)), 60000);
    ({ page } = await open());
    await waitFor("the next launch moves to the second build", async () => (await keptBy(page))?.second, 60000);
    await title("the second build's title comes up");
    kept = await keptBy(page);
    check(JSON.stringify(Object.keys(kept.caches)) === JSON.stringify([cache2]),
      `only the second build's cache is left (${Object.keys(kept.caches).join(", ")})`);
    await waitFor("the page says it was updated", async () =>
      (await keptBy(page))?.notices.includes("Updated: here is the new version"), 5000);
    const running = await page.evaluate(() => new Promise((done) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => done(e.data);
      navigator.serviceWorker.controller.postMessage({ type: "version" }, [channel.port2]);
    }));
    check(running === second.version, `the worker in charge is the second build's (${running})`);
    await advance(page, 0.2);
    await page.screenshot({ path: path.join(out, "updated.png") });

    // Offline: the server gone and the network off, a new launch comes up
    // and plays, into the hub and the spa, whose own package no page asked
    // for while online: the worker kept it all the same.
    check(!asked.has("/content/spa.data") && kept.caches[cache2].includes("content/spa.data"),
      `online, no page asked for the spa's package, and the worker keeps it (${[...asked.keys()].join(" ")})`);
    const ended = new Promise((r) => server.once("exit", r));
    server.kill();
    await ended;
    server = null;
    await context.setOffline(true);
    await page.close();
    ({ page } = await open());
    await title("offline, a new launch comes up with the title");
    const walk = path.join(out, "offline.script");
    fs.writeFileSync(walk, "tap 384 247\nwait 1.5\ntap 222 618\nwait 2\n");
    await play(page, parseScript(walk));
    await waitFor("offline, a tap plays on into the hub and the spa", async () => {
      await advance(page, 0.25);
      return JSON.stringify(scenes()) === JSON.stringify(["HelloWorld", "level_screen", "spa_screen_playarea"]);
    }, 30000);
    check(asked.get("/content/spa.data") === true, "offline, the spa's package came from the worker's cache");
    check(ofType("missing").length === 0, "offline, the game found every file it opened");
    await page.screenshot({ path: path.join(out, "offline_spa.png") });
    check(!/Traceback/.test(serverErrors), "the server wrote no traceback");
  } finally {
    if (server) server.kill();
  }
}

// ---- a package that is slow to come ----
// The spa's package fails once, then comes only after kHeld ms: the door's
// second passes, the hub plays on under the loading ring, and the spa opens
// once the package is in. On the page's clock, so the hub's timer has fired
// long before the package comes.
async function slowPackage(browser, url) {
  const kHeld = 4000;
  // The worker would keep the package before the page asks for it, past the route.
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1,
    serviceWorkers: "block" });
  const page = await context.newPage();
  watchPage(page);
  let asked = 0, released = false;
  await page.route("**/content/spa.data", async (route) => {
    if (++asked === 1) return route.abort("failed");
    await sleep(kHeld);
    released = true;
    return route.continue();
  });
  records.length = 0;
  await page.goto(`${url}?trace&step&seed=1`);
  await waitFor("with a slow spa package, the title comes up", () => scenes().includes("HelloWorld"), 120000);
  await play(page, parseScript(path.join(here, "play.script")));
  await waitFor("the hub", () => scenes().at(-1) === "level_screen");
  await advance(page, 1.5);
  await play(page, [{ cmd: "tap", nums: [222, 618] }]);  // the spa's door
  await advance(page, 1.5);
  const ring = page.locator("#content-wait");
  await waitFor("past the door's second, the loading ring shows while the spa's package is on its way",
    async () => !released && (await ring.isVisible()), kHeld - 1000);
  await page.screenshot({ path: path.join(opt.out, "package_on_its_way.png") });
  check(scenes().at(-1) === "level_screen", `the hub stays while it waits (${scenes().at(-1)})`);
  check(ofType("content_wait").some((r) => r.name === "spa" && r.waiting === true), "the game says it waits for the spa");
  await advance(page, 0.5);  // the hub plays on under the ring
  await waitFor("the package tried again after its failure comes, and the spa opens", async () => {
    if (scenes().at(-1) !== "spa_screen_playarea") await advance(page, 0.1);
    return scenes().at(-1) === "spa_screen_playarea";
  }, kHeld + 20000);
  check(asked === 2, `the failed fetch was tried again, once it had failed (${asked} requests)`);
  check(await ring.isHidden(), "the ring is gone once the spa is there");
  check(ofType("content_wait").some((r) => r.name === "spa" && r.waiting === false), "the wait ended");
  check(ofType("missing").length === 0, "the spa found every file it opened");
  await advance(page, 0.5);
  await page.screenshot({ path: path.join(opt.out, "package_came.png") });
  await context.close();
}

// ---- the run ----
if (mode === "server") {
  try {
    await serverChecks(opt.out);
  } catch (e) {
    console.error(e);
    failures.push(String(e));
  }
  if (failures.length) console.log(`${failures.length} check(s) failed`);
  process.exit(failures.length ? 1 : 0);
}

// playwright-core, installed by scripts/web_test.sh into the build tree (its
// index.mjs named by PLAYWRIGHT_CORE), or wherever node finds it.
const { chromium } = await import(process.env.PLAYWRIGHT_CORE || "playwright-core");
// Debian's Chromium (or --chromium), headless, drawing with SwiftShader.
const chromiumOptions = {
  executablePath: opt.chromium || "/usr/bin/chromium", headless: true,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=document-user-activation-required",
    ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],  // Chromium refuses root otherwise
};
if (mode === "offline") {
  // A browser profile of its own, not an incognito one (Chromium installs
  // no app from an incognito window).
  fs.rmSync(opt.out, { recursive: true, force: true });
  const context = await chromium.launchPersistentContext(path.join(opt.out, "profile"), {
    ...chromiumOptions, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1,
  });
  try {
    await offlineChecks(context, opt.site, opt.out);
  } catch (e) {
    console.error(e);
    failures.push(String(e));
  } finally {
    fs.writeFileSync(path.join(opt.out, "console.log"), consoleLog.join("\n") + "\n");
    await context.close();
  }
  if (failures.length) console.log(`${failures.length} check(s) failed`);
  process.exit(failures.length ? 1 : 0);
}
const { server, url } = await serve(opt.site);
const browser = await chromium.launch(chromiumOptions);
let status = 1;
try {
  // The page's service worker is the offline mode's: here its notices would
  // draw over the frames compared with the native ones.
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, acceptDownloads: true,
    serviceWorkers: "block" });
  const page = await context.newPage();
  watchPage(page);
  page.on("crash", () => check(false, "the page does not crash"));
  const downloads = [];
  page.on("download", (d) => downloads.push(d));

  const network = await watchNetwork(context, page);
  const started = Date.now();
  await page.goto(`${url}?trace&step&seed=1`);
  if (!(await waitFor("the title screen comes up", () => scenes().includes("HelloWorld"), 120000)))
    throw new Error("the game did not start");
  console.log(`     the title came up ${((Date.now() - started) / 1000).toFixed(1)} s after the page was opened`);
  await firstFrameBytes(page, network);
  const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  const firstAudio = await audioState();

  const commands = parseScript(opt.script);
  const native = fs.readFileSync(path.join(opt.native, "trace.jsonl"), "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));

  if (mode === "smoke") {
    // The server hands out the built folder and nothing beside it (the
    // whole list of what it refuses is the server test's, kRequests).
    check((await httpStatus(url, "/")) === 200, "the server serves the page");
    for (const raw of ["/%2e%2e/site/index.html", "/..%2fsite%2findex.html", "/a/%2e%2e/%2e%2e/site/index.html", "/%c0%ae%c0%ae/site/index.html"])
      check((await httpStatus(url, raw)) >= 400, `the server refuses ${raw}`);
    check(firstAudio === "suspended", `sound waits for the first touch (the audio context is "${firstAudio}")`);
    let touched = false;
    await play(page, commands, async (name) => {
      const shot = await page.screenshot({ type: "png" });
      fs.writeFileSync(path.join(opt.out, `${name}.png`), shot);
      const want = fs.readFileSync(path.join(opt.native, `${name}.png`));
      const d = compare(shot, want);
      check(d.size && d.mean < 4 && d.over < 0.01,
        `the browser's "${name}" matches the native frame (mean difference ${d.mean?.toFixed(2)}, ` +
        `${((d.over ?? 1) * 100).toFixed(2)} % of pixels off; ${path.join(opt.out, name + ".png")})`);
      if (!touched && name !== "title") {
        touched = true;
        const after = await audioState();
        check(after === "running", `sound plays after the first touch (the audio context is "${after}")`);
      }
    });
    check(JSON.stringify(scenes()) === JSON.stringify(["HelloWorld", "level_screen", "HelloWorld"]),
      `title, hub, title (${scenes().join(", ")})`);
    check(ofType("music").some((r) => r.loop === true), "the music loops");

    // The exit question is the page's own; Escape answers no.
    const dialog = page.locator("#exit");
    check(await dialog.isVisible(), "the title's back key asks \"Exit the game?\" in the page");
    await page.screenshot({ path: path.join(opt.out, "exit_question.png") });
    await page.keyboard.press("Escape");
    await advance(page, 0.1);
    await waitFor("Escape answers no", async () => !(await dialog.isVisible()) &&
      ofType("web_host").some((r) => r.effect === "exit_dialog" && r.quit === false));
    check(scenes().length === 3, "the game plays on after no");

    // A wide window: the picture keeps its shape, centred, with the border
    // around it, and a touch still lands where the button is drawn.
    await page.setViewportSize({ width: 1200, height: 800 });
    await sleep(500);  // the page's own resize
    await advance(page, 0.5);
    const wide = await page.screenshot({ type: "png" });
    fs.writeFileSync(path.join(opt.out, "wide.png"), wide);
    check(borderColours(wide, 290) === 1, "in a wide window the picture has one border colour around it");
    await play(page, parseScript(path.join(here, "play.script")));
    await waitFor("the play button works in the wide window", () => scenes().at(-1) === "level_screen");

    // The browser's back button is the back key.
    await page.goBack();
    await sleep(200);
    await advance(page, 0.1);
    await waitFor("the browser's back button takes the hub back to the title", () => scenes().at(-1) === "HelloWorld");
    await advance(page, 1.2);  // the title takes keys after a second

    // Yes ends the game; the page says goodbye.
    await page.keyboard.press("Escape");
    await advance(page, 0.1);
    await waitFor("the exit question again", () => dialog.isVisible());
    await page.locator("#exit-yes").click();
    await advance(page, 0.1);
    await waitFor("yes ends the game", () => page.locator("#ended").isVisible());
    check(ofType("log").some((r) => /leaving the game/.test(r.text ?? "")), "the game logged that it was left");

    // On the page's own clock (no ?step) the game runs by itself, as a
    // player gets it, here on a touch screen: it comes up, a finger's tap on
    // the play button leads to the hub, and that first touch starts the sound.
    records.length = 0;
    const touchContext = await browser.newContext({ viewport: { width: 600, height: 900 }, deviceScaleFactor: 1, hasTouch: true });
    const phone = await touchContext.newPage();
    watchPage(phone);
    await page.close();
    await phone.goto(`${url}?trace`);
    await waitFor("on its own clock the title comes up", () => scenes().includes("HelloWorld"), 120000);
    await phone.touchscreen.tap(...toPage(phone.viewportSize(), 384, 247));
    await waitFor("on its own clock a finger's tap on play leads to the hub", () => scenes().at(-1) === "level_screen");
    await waitFor("the finger's first touch started the sound", async () =>
      (await phone.evaluate(() => Module.SDL2.audioContext.state)) === "running", 5000);
    await phone.waitForTimeout(1500);
    await phone.screenshot({ path: path.join(opt.out, "touch_hub.png") });
    await touchContext.close();

    // A seed in the address reaches the game when the game's --seed takes
    // it; any other is said on the page, and the game is not started.
    const seedContext = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
    for (const [query, want] of kSeeds) {
      const tab = await seedContext.newPage();
      let started = false;
      tab.on("request", (r) => { if (new URL(r.url()).pathname === "/zorvane.js") started = true; });
      watchPage(tab);
      records.length = 0;
      await tab.goto(`${url}?trace&step&${query}`);
      const problem = tab.locator("#problem");
      if (want === null) {
        await waitFor(`?${query} says on the page what is wrong`, async () =>
          (await problem.isVisible()) && /seed/.test(await problem.innerText()), 5000);
        check(!started, `?${query} does not start the game`);
        if (query === "seed=9999999999") await tab.screenshot({ path: path.join(opt.out, "seed_refused.png") });
      } else {
        await waitFor(`?${query} starts the game`, () => scenes().includes("HelloWorld"), 120000);
        const given = await tab.evaluate(() => Module.arguments);
        check(JSON.stringify(given.slice(-2)) === JSON.stringify(["--seed", want]),
          `?${query} gives the game --seed ${want} (${given.join(" ")})`);
        check(!(await problem.isVisible()), `?${query} shows no problem`);
      }
      await tab.close();
    }
  } else {
    await play(page, commands);
    const want = native.filter((r) => r.type === "scene").map((r) => r.screen);
    check(JSON.stringify(scenes()) === JSON.stringify(want),
      `the same screens in the same order as the native run (${scenes().join(", ")})`);
    const sounds = (rs) => rs.filter((r) => r.type === "sfx").map((r) => r.file).join(",");
    check(sounds(records) === sounds(native), `the same sounds in the same order (${ofType("sfx").length} of them)`);
    check(downloads.length === 1, `the share offered one download (${downloads.length})`);
    if (downloads.length) {
      const d = downloads[0];
      const file = path.join(opt.out, d.suggestedFilename());
      await d.saveAs(file);
      const png = fs.readFileSync(file);
      check(/^zorvane-photo-\d{8}-\d{6}\.png$/.test(d.suggestedFilename()), `the download's name is time-stamped (${d.suggestedFilename()})`);
      check(png.length > 24 && png.readUInt32BE(16) === 768 && png.readUInt32BE(20) === 1024,
        `the download is the 768 x 1024 picture (${png.length} bytes, ${file})`);
    }
    await page.screenshot({ path: path.join(opt.out, "walk_end.png") });
    await slowPackage(browser, url);
  }
  check(ofType("missing").length === 0,
    `the game opened no file its packages had not brought (${ofType("missing").map((r) => r.path).join(", ") || "no missing record"})`);
  status = failures.length ? 1 : 0;
} catch (e) {
  console.error(e);
  failures.push(String(e));
} finally {
  fs.writeFileSync(path.join(opt.out, "console.log"), consoleLog.join("\n") + "\n");
  await browser.close();
  server.kill();
}
if (failures.length) console.log(`${failures.length} check(s) failed`);
process.exit(failures.length ? 1 : status);

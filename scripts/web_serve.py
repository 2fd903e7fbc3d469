#!/usr/bin/env python3
"""Serves the web build's folder on this machine only, for playing it here.

    python3 scripts/web_serve.py [FOLDER] [--port N]

FOLDER defaults to build-web/site. The server listens on 127.0.0.1 (never on
other interfaces), answers GET and HEAD only, and serves files inside FOLDER
only: a path that leaves it, through "..", an encoded separator or a link,
is refused (403), and so is a folder whose index.html does; a path whose
percent-encoding is not UTF-8 (overlong forms included) is a bad request
(400). A connection that sends nothing for 5 seconds while it asks (30
while it is answered) is closed, and at most 32 connections are handled at
once; the next ones wait for a free handler. --port 0 takes any free port.
The address is printed on the first line once the server is listening.
Every answer says Cache-Control: no-cache, so the browser asks again each
time: the page's service worker (sw.js) above all, whose bytes tell the
browser a new version is served; the web app manifest is served as
application/manifest+json.
The page's text and the game's code (html, js, json, wasm) go out gzipped
to a browser that takes gzip: the game's wasm shrinks to about 40 % of its
size; the content packages (PNGs and MP3s, which gzip cannot shrink) go as
they are. The page's service worker reads each file through the browser,
which takes the gzip off again, so what it checks and keeps is the file's
own bytes.
"""

import argparse
import gzip
import http.server
import io
import os
import sys
import threading
import urllib.parse

# How long a connection may send nothing while it asks, and while its answer
# is being taken, before it is closed: a client that opens a connection and
# never finishes its request must not hold a handler for good.
REQUEST_TIMEOUT = 5  # seconds
ANSWER_TIMEOUT = 30  # seconds
# Handlers at once; each is a thread, so idle connections cannot pile up threads.
MAX_HANDLERS = 32
# What goes out gzipped to a browser that takes it.
GZIPPED = (".html", ".js", ".json", ".wasm")


class BadRequest(Exception):
    """The request's path cannot be read."""


def make_handler(root):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {
            ".html": "text/html; charset=utf-8",
            ".js": "text/javascript",
            ".wasm": "application/wasm",
            ".data": "application/octet-stream",
            ".png": "image/png",
            ".webmanifest": "application/manifest+json",
            "": "application/octet-stream",
        }

        timeout = REQUEST_TIMEOUT

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def translate_path(self, path):
            # The file the request names, or None when it lies outside the
            # root; BadRequest when its percent-encoding is not UTF-8.
            path = urllib.parse.urlsplit(path).path
            try:
                parts = urllib.parse.unquote(path, errors="strict").split("/")
            except UnicodeDecodeError:
                raise BadRequest() from None
            if any(p in ("..", ".") or "\\" in p or "\0" in p for p in parts):
                return None
            return inside(os.path.join(root, *[p for p in parts if p]))

        def send_head(self):
            try:
                full = self.translate_path(self.path)
            except BadRequest:
                self.send_error(400, "The path is not UTF-8")
                return None
            # A folder's page obeys the same rule as any file: where its
            # links lead must be inside the root too.
            if full is not None and os.path.isdir(full):
                full = inside(os.path.join(full, "index.html"))
            if full is None:
                self.send_error(403, "Outside the served folder")
                return None
            if not os.path.isfile(full):
                self.send_error(404, "Not found")
                return None
            try:
                f = open(full, "rb")
            except OSError:
                self.send_error(404, "Not found")
                return None
            stat = os.fstat(f.fileno())
            size = stat.st_size
            packed = full.endswith(GZIPPED) and takes_gzip(self.headers.get("Accept-Encoding", ""))
            if packed:
                with f:
                    data = gzipped(full, stat, f)
                f, size = io.BytesIO(data), len(data)
            self.connection.settimeout(ANSWER_TIMEOUT)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(full))
            self.send_header("Content-Length", str(size))
            if packed:
                self.send_header("Content-Encoding", "gzip")
            if full.endswith(GZIPPED):
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return f

        def list_directory(self, path):
            self.send_error(404, "Not found")
            return None

        def log_message(self, fmt, *args):
            if os.environ.get("WEB_SERVE_QUIET") != "1":
                super().log_message(fmt, *args)

    # Each file gzipped once while it stays the same (path, size, time).
    packed = {}
    packed_lock = threading.Lock()

    def gzipped(full, stat, f):
        key = (full, stat.st_size, stat.st_mtime_ns)
        with packed_lock:
            data = packed.get(key)
        if data is None:
            data = gzip.compress(f.read(), compresslevel=9, mtime=0)
            with packed_lock:
                for old in [k for k in packed if k[0] == full]:
                    del packed[old]
                packed[key] = data
        return data

    def inside(path):
        # The path with every link resolved, or None when that is not inside the root.
        full = os.path.realpath(path)
        return full if full == root or full.startswith(root + os.sep) else None

    return Handler


def takes_gzip(accept):
    """Whether an Accept-Encoding header takes gzip (not refused with q=0)."""
    for part in accept.split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        q = params.strip().replace(" ", "")
        return not (q.startswith("q=") and q[2:].rstrip("0").rstrip(".") in ("0", ""))
    return False


class Server(http.server.ThreadingHTTPServer):
    """One thread per connection, at most MAX_HANDLERS of them at once."""

    # Connections waiting for a free handler wait in the listening queue.
    request_queue_size = 128

    def __init__(self, *args, **kwargs):
        self.free_handlers = threading.BoundedSemaphore(MAX_HANDLERS)
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        self.free_handlers.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.free_handlers.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.free_handlers.release()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1.")
    parser.add_argument("folder", nargs="?", default=os.path.join(here, "..", "build-web", "site"))
    parser.add_argument("--port", type=int, default=8765)
    opts = parser.parse_args()
    root = os.path.realpath(opts.folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"web_serve: no index.html in {root} (build it with scripts/web.sh)")
    server = Server(("127.0.0.1", opts.port), make_handler(root))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

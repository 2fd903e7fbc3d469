#!/usr/bin/env python3
"""Serves the web build's folder on this machine only, for playing it here.

    python3 scripts/web_serve.py [FOLDER] [--port N]

FOLDER defaults to build-web/site. The server listens on 127.0.0.1 (never on
other interfaces), answers GET and HEAD only, and serves files inside FOLDER
only: a path that leaves it, through "..", an encoded separator or a link,
is refused. --port 0 takes any free port. The address is printed on the
first line once the server is listening.
"""

import argparse
import http.server
import os
import sys
import urllib.parse


def make_handler(root):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {
            ".html": "text/html; charset=utf-8",
            ".js": "text/javascript",
            ".wasm": "application/wasm",
            ".data": "application/octet-stream",
            ".png": "image/png",
            "": "application/octet-stream",
        }

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def translate_path(self, path):
            # The file the request names, or None when it lies outside the root.
            path = urllib.parse.urlsplit(path).path
            parts = urllib.parse.unquote(path, errors="strict").split("/")
            if any(p in ("..", ".") or "\\" in p or "\0" in p for p in parts):
                return None
            full = os.path.realpath(os.path.join(root, *[p for p in parts if p]))
            if full != root and not full.startswith(root + os.sep):
                return None
            return full

        def send_head(self):
            full = self.translate_path(self.path)
            if full is None:
                self.send_error(403, "Outside the served folder")
                return None
            if os.path.isdir(full):
                full = os.path.join(full, "index.html")
            if not os.path.isfile(full):
                self.send_error(404, "Not found")
                return None
            try:
                f = open(full, "rb")
            except OSError:
                self.send_error(404, "Not found")
                return None
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(full))
            self.send_header("Content-Length", str(size))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return f

        def list_directory(self, path):
            self.send_error(404, "Not found")
            return None

        def log_message(self, fmt, *args):
            if os.environ.get("WEB_SERVE_QUIET") != "1":
                super().log_message(fmt, *args)

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1.")
    parser.add_argument("folder", nargs="?", default=os.path.join(here, "..", "build-web", "site"))
    parser.add_argument("--port", type=int, default=8765)
    opts = parser.parse_args()
    root = os.path.realpath(opts.folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"web_serve: no index.html in {root} (build it with scripts/web.sh)")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", opts.port), make_handler(root))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

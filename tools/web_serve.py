#!/usr/bin/env python3
"""Serves the browser build (build-web/redline.*) over HTTP, with the bundled remote documents beside
it (build-web/remote/, which the game fetches as it would a configuration host's), and nothing else
from that folder.

Usage: tools/web_serve.py [--host ADDRESS] [--port PORT] [--dir build-web]
Prints the page's address once it listens; port 0 picks a free one.
"""
import argparse
import http.server
import os
import sys
import urllib.parse

FILES = {
    "/redline.html": "text/html; charset=utf-8",
    "/redline.js": "text/javascript",
    "/redline.wasm": "application/wasm",
    "/redline.data": "application/octet-stream",
}
# The bundled remote documents, by kind; any other file under remote/ is not served.
REMOTE_KINDS = {".xml": "application/xml; charset=utf-8", ".png": "image/png"}


def remote_file(folder, path):
    """The file under folder/remote/ that `path` names, or None: only plain names of the served
    kinds, nothing that climbs out or is reached through a link."""
    if not path.startswith("/remote/"):
        return None
    parts = path[len("/remote/"):].split("/")
    if any(p in ("", ".", "..") or p.startswith(".") or "\\" in p for p in parts):
        return None
    kind = REMOTE_KINDS.get(os.path.splitext(parts[-1])[1].lower())
    root = os.path.realpath(os.path.join(folder, "remote"))
    full = os.path.realpath(os.path.join(root, *parts))
    if kind is None or not full.startswith(root + os.sep) or not os.path.isfile(full):
        return None
    return full, kind


def handler_for(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if path in ("/", "/index.html"):
                self.send_response(302)
                self.send_header("Location", "/redline.html")
                self.end_headers()
                return
            kind = FILES.get(path)
            full = os.path.join(folder, path.lstrip("/"))
            if kind is None:
                found = remote_file(folder, urllib.parse.unquote(path))
                if found is None:
                    self.send_error(404)
                    return
                full, kind = found
            try:
                with open(full, "rb") as f:
                    body = f.read()
            except OSError:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            # A rebuilt game is loaded whole, never half from the cache.
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, fmt, *args):
            if os.environ.get("REDLINE_SERVE_LOG"):
                sys.stderr.write("%s - %s\n" % (self.address_string(), fmt % args))

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(os.path.abspath(args.dir)))
    host, port = server.server_address[:2]
    print("http://%s:%d/redline.html" % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

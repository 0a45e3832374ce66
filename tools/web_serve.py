#!/usr/bin/env python3
"""Serves the browser build (build-web/redline.*) over HTTP, and nothing else from that folder.

Usage: tools/web_serve.py [--host ADDRESS] [--port PORT] [--dir build-web]
Prints the page's address once it listens; port 0 picks a free one.
"""
import argparse
import http.server
import os
import sys

FILES = {
    "/redline.html": "text/html; charset=utf-8",
    "/redline.js": "text/javascript",
    "/redline.wasm": "application/wasm",
    "/redline.data": "application/octet-stream",
}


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
            if kind is None:
                self.send_error(404)
                return
            try:
                with open(os.path.join(folder, path.lstrip("/")), "rb") as f:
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

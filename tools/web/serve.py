#!/usr/bin/env python3
"""Serves the web build's static folder with the headers it needs.

The game's worker threads share memory (SharedArrayBuffer), which a browser allows only
on a cross-origin isolated page: every answer carries COOP/COEP. Loopback by default;
--host ADDRESS serves where a phone on the same network can open it.

  serve.py [--root build/web] [--host 127.0.0.1] [--port 8080] [--mount /tests=DIR]...

Prints "serving: URL" once it listens (port 0 picks a free one).
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".txt": "text/plain; charset=utf-8",
    }
    mounts = {}

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        for prefix, folder in self.mounts.items():
            if clean.startswith(prefix + "/"):
                rest = clean[len(prefix) + 1:]
                parts = [p for p in rest.split("/") if p not in ("", ".", "..")]
                return os.path.join(folder, *parts)
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("KERBLINE_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default="build/web")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--mount", action="append", default=[])
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit(f"serve: no page in {args.root} (make web first)")
    for m in args.mount:
        prefix, _, folder = m.partition("=")
        Handler.mounts[prefix.rstrip("/")] = os.path.abspath(folder)
    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    host, port = server.server_address[:2]
    shown = host
    if host in ("0.0.0.0", ""):
        shown = socket.gethostbyname(socket.gethostname())
    print(f"serving: http://{shown}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

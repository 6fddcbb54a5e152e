#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser edition's check and benchmark, as any static web
server would: plain files, WebAssembly with its own type, nothing cached.

    packaging/web/serve.py FOLDER [PORT]     # PORT 0 (default): any free one

Prints "serving http://127.0.0.1:PORT/" once it listens."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=folder))
    print('serving http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    server.serve_forever()


main()

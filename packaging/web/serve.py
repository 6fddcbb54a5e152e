#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser edition's check and benchmark, as any static web
server would: plain files, WebAssembly with its own type, nothing cached. Two paths of its own
play a hostile site for the check: /redirect?to=URL answers with a redirect to URL, and /endless
sends comment lines without a length, 64 MB at most, until the reader stops.

    packaging/web/serve.py FOLDER [PORT]     # PORT 0 (default): any free one

Prints "serving http://127.0.0.1:PORT/" once it listens."""
import functools
import http.server
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith('/redirect?to='):
            self.send_response(302)
            self.send_header('Location', urllib.parse.unquote(self.path[len('/redirect?to='):]))
            self.end_headers()
        elif self.path == '/endless':
            self.send_response(200)
            self.send_header('Content-Type', 'text/plain')
            self.end_headers()
            self.close_connection = True
            chunk = b'# a script that never ends\n' * 40000
            try:
                for _ in range(64 * 1024 * 1024 // len(chunk)):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
        else:
            super().do_GET()


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=folder))
    print('serving http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    server.serve_forever()


main()

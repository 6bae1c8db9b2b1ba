#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1 as a real host would: each file's pre-compressed
gzip copy (FILE.gz, made by tools/web.sh) with Content-Encoding when the request accepts gzip,
the Content-Types the page needs (WebAssembly, the manifest, scripts), and no caching of the
service worker, so that a returning browser sees an update at once.

Usage: tools/webServe.py DIRECTORY PORT [--lifetime=SECONDS]
  PORT 0 takes a free port; the line "serving on http://127.0.0.1:PORT/" tells which. The server
  stops by itself after --lifetime seconds, or when the process that started it ends.
"""
import http.server
import os
import sys
import threading
import time

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.json': 'application/json',
}


def accepts_gzip(header):
    """True when an Accept-Encoding header allows gzip (and does not refuse it with q=0)."""
    for part in (header or '').split(','):
        fields = [field.strip() for field in part.split(';')]
        if fields[0].lower() not in ('gzip', '*'):
            continue
        quality = 1.0
        for field in fields[1:]:
            if field.lower().startswith('q='):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        return quality > 0
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            # A folder named without its slash is redirected by the base class.
            if not self.path.split('?', 1)[0].endswith('/'):
                return super().send_head()
            path = os.path.join(path, 'index.html')
        compressed = path + '.gz'
        # A name given with .gz is served as it is; the compressed copies are not pages of their own.
        if path.endswith('.gz') or not os.path.isfile(path):
            return super().send_head()
        use_gzip = os.path.isfile(compressed) and accepts_gzip(self.headers.get('Accept-Encoding'))
        try:
            source = open(compressed if use_gzip else path, 'rb')
        except OSError:
            self.send_error(404, 'File not found')
            return None
        size = os.fstat(source.fileno()).st_size
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(size))
        self.send_header('Vary', 'Accept-Encoding')
        if use_gzip:
            self.send_header('Content-Encoding', 'gzip')
        if os.path.basename(path) == 'serviceWorker.js':
            self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return source

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if os.environ.get('MIRDANOX_SERVE_LOG'):
            super().log_message(format, *args)


def stop_when(server, lifetime):
    parent = os.getppid()
    started = time.monotonic()
    while True:
        time.sleep(1)
        if os.getppid() != parent or (lifetime and time.monotonic() - started > lifetime):
            server.shutdown()
            return


def main():
    arguments = [argument for argument in sys.argv[1:] if not argument.startswith('--')]
    lifetime = 0.0
    for argument in sys.argv[1:]:
        if argument.startswith('--lifetime='):
            lifetime = float(argument.split('=', 1)[1])
    if len(arguments) != 2:
        sys.exit(__doc__)
    directory, port = arguments[0], int(arguments[1])

    class Serve(Handler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=directory, **kwargs)

    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Serve)
    print(f'serving on http://127.0.0.1:{server.server_address[1]}/', flush=True)
    threading.Thread(target=stop_when, args=(server, lifetime), daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""A download service on this machine for trying the downloader by hand.

The download library talks only to the service host of Morivanta.ini
("UrlList"/"mAddress", 127.0.0.1:8480 as delivered), so that is the default
port. Serves the lesson packs of a folder (by default build/app/packs) as the
download library asks for them: the package name, the pack itself (HEAD and
ranged GET), the finish notice and the material's lesson list. Any user and
password are accepted. Prints the source line to put into a learner's
queue file for one pack:

    scripts/lesson-service.py [--port 8480] [--user demo] [packs folder]
"""

import argparse
import http.server
import os
import urllib.parse


def handler_for(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        def reply(self, status, body=b"", head_only=False, headers=()):
            self.send_response(status)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head_only:
                self.wfile.write(body)

        def pack(self, head_only):
            name = os.path.basename(urllib.parse.urlparse(self.path).path)
            path = os.path.join(folder, name)
            if not name.endswith(".vxp") or not os.path.isfile(path):
                return self.reply(404, head_only=head_only)
            with open(path, "rb") as file:
                data = file.read()
            ranges = self.headers.get("Range", "")
            if ranges.startswith("bytes=") and not head_only:
                first = int(ranges[6:].split("-")[0] or 0)
                return self.reply(206, data[first:], headers=[
                    ("Content-Range", f"bytes {first}-{len(data) - 1}/{len(data)}")])
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Accept-Ranges", "bytes")
            self.end_headers()
            if not head_only:
                self.wfile.write(data)

        def answer(self, head_only):
            query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
            kind = query.get("Type", [""])[0]
            if kind == "getpackagename":
                item = query.get("ItemID", [""])[0]
                return self.reply(200, f"Lesson {item}".encode(), head_only)
            if kind == "down":
                return self.pack(head_only)
            if kind == "finish":
                return self.reply(200, head_only=head_only)
            if kind == "list":
                material = os.path.basename(query.get("ItemID", [""])[0])
                path = os.path.join(folder, material + ".vxmi")
                if not os.path.isfile(path):
                    return self.reply(404, head_only=head_only)
                with open(path, "rb") as file:
                    return self.reply(200, file.read(), head_only)
            return self.reply(400, head_only=head_only)

        def do_GET(self):
            self.answer(False)

        def do_HEAD(self):
            self.answer(True)

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="build/app/packs")
    parser.add_argument("--port", type=int, default=8480)
    parser.add_argument("--user", default="demo")
    arguments = parser.parse_args()
    folder = os.path.abspath(arguments.folder)
    for name in sorted(os.listdir(folder)):
        if name.endswith(".vxp"):
            lesson = name[:-4]
            print(f"http://127.0.0.1:{arguments.port}/lessons/{name}"
                  f"{{{arguments.user}}}{{1}}{{{lesson[:4]}:{lesson}:}}")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), handler_for(folder))
    server.serve_forever()


if __name__ == "__main__":
    main()

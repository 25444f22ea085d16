#!/usr/bin/env python3
"""A service on this machine for trying the client's service pages by hand.

The client talks only to the service host of Morivanta.ini
("UrlList"/"mAddress", 127.0.0.1:8480 as delivered), so that is the default
port. Serves the lesson packs of a folder (by default build/app/packs) as the
download library asks for them: the package name (the lesson's name in the
folder's lesson lists), the pack itself (HEAD and ranged GET), the finish
notice and the material's lesson list. Serves as well the site's home page
("/"), whose marked words the study window reads aloud or animates when
clicked, a talk page ("/chat/Default.aspx") that echoes what is typed into
it, the pages of the main window's two service tabs (the user message page
"/web/messageforUser.aspx" of type "down" and "vouchres"), which say what
each tab is for, and the login check, which takes the local users of an
application folder (by default build/app, whose demo learner the build
makes) with their own passwords only, so that an online login never stores
another password for them, and answers with the name their settings file
keeps, and the download-address request of the lesson tree ("Download it
now?"), which for a lesson with a pack answers with the client's download
link of that pack, for any other with "0" (the purchase page). Prints the
source line to put into a learner's queue file for each pack:

    scripts/lesson-service.py [--port 8480] [--user demo] [--app-folder build/app]
                              [packs folder]
"""

import argparse
import configparser
import hashlib
import html
import http.server
import os
import re
import urllib.parse

STYLE = """<style>
body { font-family: sans-serif; margin: 24px 40px; color: #223; background: #f4f8fd; }
h1 { color: #2f64b0; font-size: 26px; }
.word { display: inline-block; margin: 6px 10px 6px 0; padding: 8px 14px; border-radius: 6px;
        background: white; border: 1px solid #b8cde8; font-size: 22px; cursor: pointer; }
.word small { color: #667; font-size: 13px; margin-left: 6px; }
#messages p { margin: 4px 0; }
</style>"""

# The home page: words marked to be read aloud ("soundopen") or animated
# ("flashopen") by the study window; text selected on it is animated too.
HOME_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>Morivanta</title>
""" + STYLE + """</head><body>
<h1>欢迎 Welcome</h1>
<p>Open a lesson in the study window, then click a word here: a speaker word
is read aloud, a brush word plays its stroke order. Selected text plays too.</p>
<h2>Read aloud</h2>
<span class="word" stype="soundopen" chinese="你好">你好<small>&#9834; nǐ hǎo</small></span>
<span class="word" stype="soundopen" chinese="再见">再见<small>&#9834; zàijiàn</small></span>
<span class="word" stype="soundopen" chinese="认识你很高兴">认识你很高兴<small>&#9834;</small></span>
<h2>Stroke order</h2>
<span class="word" stype="flashopen" chinese="名字">名字<small>&#9998; míngzi</small></span>
<span class="word" stype="flashopen" chinese="高兴">高兴<small>&#9998; gāoxìng</small></span>
<span class="word" stype="flashopen" chinese="岁">岁<small>&#9998; suì</small></span>
<h2>Read and select</h2>
<p style="font-size: 22px">你好！我叫李华。认识你很高兴。</p>
</body></html>"""

# The talk page of a lesson: what is typed is echoed back, inserted as text.
TALK_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>Online Talk</title>
""" + STYLE + """</head><body>
<h1>在线交流 Online talk</h1>
<p>Lesson %LESSON%, learner %USER%.</p>
<div id="messages"></div>
<form id="say"><input id="text" size="40" autofocus> <button>Send</button></form>
<script>
document.getElementById('say').onsubmit = function (event) {
  event.preventDefault();
  var text = document.getElementById('text');
  ['You: ', 'Echo: '].forEach(function (who) {
    var line = document.createElement('p');
    line.textContent = who + text.value;
    document.getElementById('messages').appendChild(line);
  });
  text.value = '';
};
</script></body></html>"""


def plain_page(title, heading, text):
    """A page of one heading and one paragraph, in the site's style."""
    return (f'<!DOCTYPE html><html><head><meta charset="utf-8"><title>{title}</title>\n'
            f"{STYLE}</head><body>\n<h1>{heading}</h1>\n<p>{text}</p>\n</body></html>")


# The main window's service tabs, by the type their user message page asks
# for: each says what its tab is for.
SERVICE_TAB_PAGES = {
    "down": plain_page(
        "Lesson downloads", "课程下载 Lesson downloads",
        "The service lists here the lessons you may download. This local service offers "
        "the packs of its folder: choose Study on a lesson of the tree that you do not "
        "have yet and answer Yes to &quot;Download it now?&quot;, or put one of the "
        "source lines it printed as it started into your download queue."),
    "vouchres": plain_page(
        "Recommended resources", "推荐资源 Recommended resources",
        "The service recommends here courses and reading that suit your lessons. This "
        "local service has nothing to recommend."),
}


def source_line(port, user, lesson):
    """The download source line of a lesson's pack: its package is the
    material, the lesson id's first four characters."""
    return (f"http://127.0.0.1:{port}/lessons/{lesson}.vxp"
            f"{{{user}}}{{1}}{{{lesson[:4]}:{lesson}:}}")


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def user_settings(app_folder, user):
    """The section of a local user's settings file that holds the user's
    id, password and name, its keys named by their digests, or None."""
    if not re.fullmatch(r"[A-Za-z0-9_-]+", user):
        return None
    settings = configparser.ConfigParser(interpolation=None, strict=False)
    try:
        with open(os.path.join(app_folder, "users", user, "user.vxdb"),
                  encoding="utf-8-sig") as file:
            settings.read_file(file)
        return settings[md5("USERINFO")]
    except (OSError, configparser.Error, KeyError, UnicodeDecodeError):
        return None


def password_holds(app_folder, user, enciphered):
    """Whether a local user of the application folder holds this password,
    as the client sends it enciphered with its login key: the user's
    settings file keeps the digest of the id followed by that text."""
    section = user_settings(app_folder, user)
    return (section is not None and section.get(md5("ID")) == md5(user) and
            section.get(md5("PassWord")) == md5(user + enciphered))


def display_name(app_folder, user):
    """The name the user's settings file keeps for the user, as the
    service's own account would give it; the id where there is none or it
    would break the reply's fields."""
    section = user_settings(app_folder, user)
    name = section.get(md5("UserName"), "") if section is not None else ""
    return name if name and not re.search(r"[&\r\n]", name) else user


def lesson_name(folder, lesson):
    """The lesson's name in the lesson lists of the packs folder, as the
    service's catalogue would give it; a made-up one for a lesson no list
    names."""
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".vxmi"):
            continue
        try:
            with open(os.path.join(folder, name), encoding="utf-8-sig") as file:
                for line in file:
                    fields = line.rstrip("\r\n").split("\t")
                    if len(fields) > 1 and fields[0] == lesson and fields[1]:
                        return fields[1]
        except (OSError, UnicodeDecodeError):
            continue
    return f"Lesson {lesson}"


def handler_for(folder, app_folder):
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

        def download_address(self, query, head_only):
            user = query.get("UserName", [""])[0]
            lesson = query.get("LessonID", [""])[0]
            # Only plain ids make a source line and a pack's name.
            plain = all(re.fullmatch(r"[A-Za-z0-9_-]+", value) for value in (user, lesson))
            if not plain or not os.path.isfile(os.path.join(folder, lesson + ".vxp")):
                return self.reply(200, b"0", head_only)
            port = self.server.server_address[1]
            link = "qodl:" + source_line(port, user, lesson)
            return self.reply(200, f"1&{link}".encode(), head_only)

        def page(self, text, head_only):
            return self.reply(200, text.encode(), head_only,
                              [("Content-Type", "text/html; charset=utf-8")])

        def answer(self, head_only):
            address = urllib.parse.urlparse(self.path)
            query = urllib.parse.parse_qs(address.query)
            if address.path == "/":
                return self.page(HOME_PAGE, head_only)
            if address.path.lower() == "/web/checkclientuser.aspx":
                user = query.get("UserName", [""])[0]
                if not password_holds(app_folder, user, query.get("PassWord", [""])[0]):
                    return self.reply(200, b"0", head_only)
                name = display_name(app_folder, user)
                return self.reply(200, f"1&{user}-1&1&{name}&0&0&".encode(), head_only)
            if address.path.lower() == "/web/getlessonsdownloadaddr.aspx":
                return self.download_address(query, head_only)
            if address.path.lower() == "/web/messageforuser.aspx":
                tab_page = SERVICE_TAB_PAGES.get(query.get("Type", [""])[0])
                if tab_page is None:
                    return self.reply(404, head_only=head_only)
                return self.page(tab_page, head_only)
            if address.path.lower() == "/chat/default.aspx":
                return self.page(TALK_PAGE.replace(
                    "%LESSON%", html.escape(query.get("LessonID", [""])[0])).replace(
                    "%USER%", html.escape(query.get("UserName", [""])[0])), head_only)
            kind = query.get("Type", [""])[0]
            if kind == "getpackagename":
                item = query.get("ItemID", [""])[0]
                return self.reply(200, lesson_name(folder, item).encode(), head_only)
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
    parser.add_argument("folder", nargs="?", help="the packs (by default the application "
                        "folder's packs)")
    parser.add_argument("--port", type=int, default=8480)
    parser.add_argument("--user", default="demo")
    parser.add_argument("--app-folder", default="build/app",
                        help="whose local users may log in, each with its own password")
    arguments = parser.parse_args()
    app_folder = os.path.abspath(arguments.app_folder)
    folder = os.path.abspath(arguments.folder or os.path.join(app_folder, "packs"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port),
                                             handler_for(folder, app_folder))
    port = server.server_address[1]
    for name in sorted(os.listdir(folder)):
        if name.endswith(".vxp"):
            print(source_line(port, arguments.user, name[:-4]))
    print(f"Serving on 127.0.0.1:{port}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

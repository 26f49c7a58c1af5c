#!/usr/bin/env python3
"""What an author gets from a real documentation folder with the README's
three steps and no other flag: `qbc new`, `qbc toc --from-headings`, `qbc
build`, then `qbc check`. Counts, from the built book (its configuration and
its table, as `qbc info` reads them) and from the pages themselves, read here
with Python's own HTML parser rather than the program's:

- whether the reader shows the table: the contents panel on, the author's
  table instead of the folder tree, and how many entries it has;
- sidebar entries: captions repeated under most pages (a site's navigation
  and sidebar headings), and captions of the sidebars the two sites have;
- captions with a permalink sign (the pilcrow, the section sign, a trailing
  "#"), ending with a side link ("[src]"), with a character reference left
  undecoded, or ending with the site's name (the ending most page titles
  share);
- table links whose fragment the target page does not define;
- `qbc check`'s errors, and among them those that work in the reader: the
  reference, resolved as a browser resolves it against the page's book:/ URL,
  names a file the book has.

usage: bench/check/book-goals.py [--screenshots DIR] QBC FOLDER [FOLDER...]

With --screenshots, the reader beside QBC (Lectorin.exe) pictures each book
as it opens, its contents panel open at start, into DIR/NAME.png under a
virtual X server.
"""

import collections
import html.parser
import json
import os
import posixpath
import re
import subprocess
import sys
import tempfile
import urllib.parse

# Headings of the two sites' sidebars and navigation bars.
KNOWN_SIDEBAR_CAPTIONS = {
    "Navigation", "This Page", "Download", "Previous topic", "Next topic", "Quick search",
    "Table of Contents", "Show Source", "Report a Bug",  # Sphinx (Python)
    "Table of contents", "Other versions",  # Node.js
}
PERMALINK = re.compile(r"[¶§]|\s#$")
SIDE_LINK = re.compile(r"\[(src|source|edit)\]$")
CHARACTER_REFERENCE = re.compile(r"&(#[0-9]+|#x[0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);")
SEPARATORS = (" — ", " | ", " - ", " :: ", " – ")


class PageReader(html.parser.HTMLParser):
    """The title and the ids (and <a name>) of one page."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.title = ""
        self.ids = set()
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is not None and (name == "id" or (tag == "a" and name == "name")):
                self.ids.add(value)
        self._in_title = tag == "title" and not self.title

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def read_page(path):
    reader = PageReader()
    with open(path, "rb") as page:
        reader.feed(page.read().decode("utf-8", "replace"))
    reader.title = " ".join(reader.title.split())
    return reader


def site_name(titles):
    """The ending after a separator that most titles share."""
    endings = collections.Counter()
    for title in titles:
        for separator in SEPARATORS:
            at = title.rfind(separator)
            if at > 0:
                endings[title[at:]] += 1
    if not endings:
        return None
    ending, count = endings.most_common(1)[0]
    return ending if count * 2 > len(titles) else None


def run(*command, check=True):
    return subprocess.run(command, check=check, capture_output=True, text=True)


def book_table(qbc, book):
    """The configuration and the table of the book, as `qbc info` prints them."""
    config, entries, in_table = {}, [], False
    for line in run(qbc, "info", book).stdout.splitlines():
        if line == "table of contents:":
            in_table = True
        elif in_table and line.startswith("  "):
            depth = (len(line) - len(line.lstrip(" "))) // 2 - 1
            caption, _, url = line.strip().rpartition(" -> ")
            entries.append((depth, caption or line.strip(), url))
        elif line.startswith("  ") and " = " in line:
            key, _, value = line.strip().partition(" = ")
            config[key] = value
    return config, entries


def measure(qbc, folder, work, screenshots):
    # "python3.11-html" for /usr/share/doc/python3.11/html.
    parent, name = os.path.split(folder.rstrip("/"))
    project = os.path.join(work, os.path.basename(parent) + "-" + name + ".qbj")
    run(qbc, "new", project, "--source", folder)
    run(qbc, "toc", project, "--from-headings")
    built = run(qbc, "build", project, check=False)
    book = os.path.join(work, [n for n in os.listdir(work) if n.endswith(".ebk")][0])
    config, entries = book_table(qbc, book)
    if screenshots:
        picture = os.path.join(screenshots, os.path.basename(project)[:-4] + ".png")
        env = dict(os.environ, QTWEBENGINE_DISABLE_SANDBOX="1")
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x900x24",
                        os.path.join(os.path.dirname(qbc), "Lectorin.exe"), book,
                        "--size", "1280x900", "--screenshot", picture],
                       check=True, capture_output=True, env=env)

    pages = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith((".html", ".htm")):
                path = os.path.join(root, name)
                pages[os.path.relpath(path, folder).replace(os.sep, "/")] = read_page(path)
    site = site_name([page.title for page in pages.values() if page.title])

    # Captions of entries below page entries, counted once per page.
    under_pages = collections.Counter()
    page_count = 0
    current = set()
    for depth, caption, _ in entries:
        if depth == 0:
            under_pages.update(current)
            current, page_count = set(), page_count + 1
        else:
            current.add(caption)
    under_pages.update(current)
    repeated = {caption for caption, count in under_pages.items() if count * 2 > page_count}

    undefined = 0
    for _, _, url in entries:
        path, _, fragment = url.lstrip("/").partition("#")
        if fragment and (path not in pages or fragment not in pages[path].ids):
            undefined += 1

    result = json.loads(run(qbc, "check", project, "--json", check=False).stdout)
    errors = [f for f in result["findings"] if f["severity"] == "error"]
    working = 0
    for error in errors:
        if error["code"] != "missing-file" or not error["file"].startswith(folder):
            continue
        page = os.path.relpath(error["file"], folder).replace(os.sep, "/")
        target = urllib.parse.urljoin("book:/" + page, error["target"])
        path = urllib.parse.unquote(urllib.parse.urlsplit(target).path).lstrip("/")
        if os.path.isfile(os.path.join(folder, posixpath.normpath(path))):
            working += 1
    by_code = collections.Counter(error["code"] for error in errors)

    return {
        "folder": folder,
        "pages": len(pages),
        "build says": [line for line in (built.stdout + built.stderr).splitlines()
                       if "broken links" in line],
        "contents panel on": config.get("enable_contenttree"),
        "folder tree instead of the table": config.get("show_directory_tree"),
        "table entries": len(entries),
        "page entries": page_count,
        "sidebar entries (repeated under most pages)": sum(
            1 for depth, caption, _ in entries if depth > 0 and caption in repeated),
        "sidebar entries (known sidebar captions)": sum(
            1 for depth, caption, _ in entries if depth > 0 and caption in KNOWN_SIDEBAR_CAPTIONS),
        "captions with a permalink sign": sum(1 for _, c, _ in entries if PERMALINK.search(c)),
        "captions ending with a side link ([src], [edit])": sum(
            1 for _, c, _ in entries if SIDE_LINK.search(c)),
        "captions with a character reference": sum(
            1 for _, c, _ in entries if CHARACTER_REFERENCE.search(c)),
        "site name": site,
        "captions ending with the site name": sum(
            1 for _, c, _ in entries if site and c.endswith(site) and c != site.lstrip(" —|-:–")),
        "fragments not defined on their page": undefined,
        "check errors": dict(by_code),
        "check errors that work in the reader": working,
    }


def main():
    arguments = sys.argv[1:]
    screenshots = None
    if arguments[:1] == ["--screenshots"]:
        screenshots = os.path.abspath(arguments[1])
        os.makedirs(screenshots, exist_ok=True)
        arguments = arguments[2:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    qbc = os.path.abspath(arguments[0])
    for folder in arguments[1:]:
        with tempfile.TemporaryDirectory() as work:
            print(json.dumps(measure(qbc, os.path.abspath(folder), work, screenshots),
                             ensure_ascii=False, indent=2))


if __name__ == "__main__":
    main()

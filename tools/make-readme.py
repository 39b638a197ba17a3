#!/usr/bin/env python3
"""Turns the UTF-8 read-me source into what Windows users open: UTF-8 with a byte-order mark,
CRLF. The mark makes Notepad read it as UTF-8 on every code page, so both languages show.

Usage: make-readme.py IN OUT TEXTS_H

In the source, @HOME@ and @ISSUES@ become Kuvella's home page and its issue tracker, taken
from KUVELLA_HOME in TEXTS_H (res/Texts.h), the one place the address is set; @LINE:TEXT@
becomes the number of the first line that reads TEXT, so the pointers at the top stay right
as sections grow.

Fails, naming the line, on a character outside CP932 (so every Japanese system's fonts have
it) or on a line wider than 78 columns (a full-width character takes two), so the shipped
file never holds marks a reader cannot see or runs past a Notepad window.
"""

import re
import sys
import unicodedata

MAX_COLUMNS = 78

# Wave dashes: converters disagree on where they go, so keep them out.
SHAKY = {"\u301c", "\uff5e"}


def columns(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in line)


def home_address(texts_h):
    with open(texts_h, encoding="utf-8") as f:
        m = re.search(r'^#define KUVELLA_HOME "([^"]+)"$', f.read(), re.M)
    if not m:
        raise SystemExit("%s: no #define KUVELLA_HOME \"...\"" % texts_h)
    return m.group(1)


def main(argv):
    if len(argv) != 3:
        raise SystemExit("usage: make-readme.py IN OUT TEXTS_H")
    src, dst, texts_h = argv
    home = home_address(texts_h)
    with open(src, encoding="utf-8-sig", newline="") as f:
        text = f.read()
    text = text.replace("@HOME@", home).replace("@ISSUES@", home + "issues")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    errors = []

    def line_of(m):
        target = m.group(1)
        for no, line in enumerate(lines, 1):
            if line == target:
                return str(no)
        errors.append("%s: @LINE:%s@: no line reads so" % (src, target))
        return "?"

    lines = [re.sub(r"@LINE:([^@]+)@", line_of, line) for line in lines]
    out = bytearray(b"\xef\xbb\xbf")
    for no, line in enumerate(lines, 1):
        for c in line:
            # Python's codec quietly maps some look-alikes (U+2212 to U+FF0D,
            # U+301C to U+FF5E); only a character that comes back unchanged
            # is really in CP932.
            try:
                ok = c not in SHAKY and c.encode("cp932").decode("cp932") == c
            except UnicodeEncodeError:
                ok = False
            if not ok:
                errors.append("%s:%d: U+%04X %s does not belong in the read-me"
                              % (src, no, ord(c), unicodedata.name(c, "?")))
        width = columns(line)
        if width > MAX_COLUMNS:
            errors.append("%s:%d: %d columns, more than %d"
                          % (src, no, width, MAX_COLUMNS))
        out += line.encode("utf-8") + b"\r\n"
    if errors:
        sys.stderr.write("\n".join(errors) + "\n")
        raise SystemExit(1)
    with open(dst, "wb") as f:
        f.write(bytes(out))


if __name__ == "__main__":
    main(sys.argv[1:])

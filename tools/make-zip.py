#!/usr/bin/env python3
"""Packs the shipped files into the release zip and writes its SHA-256 beside it.

Usage: make-zip.py ZIP DIR FILE...

The zip holds exactly FILE... from DIR, at its top level, in that order. Fixed dates and
attributes make the same files give the same bytes, so the checksum names a build's content.
ZIP.sha256 reads as `sha256sum -c` expects: "<hex>  <zip's name>".
"""

import hashlib
import os
import sys
import zipfile

DATE = (2026, 1, 1, 0, 0, 0)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    out, folder, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    partial = out + ".part"
    with zipfile.ZipFile(partial, "w") as z:
        for name in names:
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix permissions in the entries
            with open(os.path.join(folder, name), "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, out)
    digest = hashlib.sha256(open(out, "rb").read()).hexdigest()
    with open(out + ".sha256", "w", newline="\n") as f:
        f.write(f"{digest}  {os.path.basename(out)}\n")


if __name__ == "__main__":
    main()

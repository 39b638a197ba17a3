#!/usr/bin/env python3
"""Checks the release zip against the folder it was made from.

Usage: check-zip.py ZIP DIR          the zip holds exactly kuvella.exe, readme.txt and snap.wav,
                                     each equal to the file in DIR, and ZIP.sha256 matches it
       check-zip.py --self-test DIR  shows that the check fails on a zip with an extra file, a
                                     missing file, a file that differs, or a stale checksum

Prints what is wrong and exits 1 when the check fails.
"""

import hashlib
import os
import sys
import tempfile
import zipfile

SHIPPED = ("kuvella.exe", "readme.txt", "snap.wav")


def problems(zip_path, folder):
    if not os.path.isfile(zip_path):
        return [f"{zip_path} is missing"]
    found = []
    try:
        with zipfile.ZipFile(zip_path) as z:
            names = z.namelist()
            if sorted(names) != sorted(SHIPPED):
                found.append(f"it holds {sorted(names)}, not {sorted(SHIPPED)}")
            for name in SHIPPED:
                if name not in names:
                    continue
                with open(os.path.join(folder, name), "rb") as f:
                    if z.read(name) != f.read():
                        found.append(f"{name} differs from {os.path.join(folder, name)}")
    except (zipfile.BadZipFile, OSError) as e:
        return [f"{zip_path} cannot be read: {e}"]
    sums = zip_path + ".sha256"
    digest = hashlib.sha256(open(zip_path, "rb").read()).hexdigest()
    expected = f"{digest}  {os.path.basename(zip_path)}\n"
    if not os.path.isfile(sums):
        found.append(f"{sums} is missing")
    elif open(sums).read() != expected:
        found.append(f"{sums} does not hold the zip's SHA-256")
    return found


def check(zip_path, folder):
    found = problems(zip_path, folder)
    for p in found:
        print(f"check-zip: {p}", file=sys.stderr)
    return not found


def write(zip_path, entries):
    with zipfile.ZipFile(zip_path, "w") as z:
        for name, data in entries:
            z.writestr(name, data)
    digest = hashlib.sha256(open(zip_path, "rb").read()).hexdigest()
    with open(zip_path + ".sha256", "w") as f:
        f.write(f"{digest}  {os.path.basename(zip_path)}\n")


def self_test(folder):
    good = [(n, open(os.path.join(folder, n), "rb").read()) for n in SHIPPED]
    cases = {
        "an extra file": good + [("setup.dll", b"MZ")],
        "a missing file": good[:2],
        "a file that differs": [good[0], (good[1][0], good[1][1] + b"!"), good[2]],
        "a file in a folder": [("kuvella/" + n, d) for n, d in good],
    }
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        z = os.path.join(tmp, "kuvella.zip")
        write(z, good)
        if problems(z, folder):
            print(f"check-zip: self-test: the right zip fails: {problems(z, folder)}", file=sys.stderr)
            ok = False
        with open(z + ".sha256", "a") as f:
            f.write("0" * 64 + "  stale\n")
        if not problems(z, folder):
            print("check-zip: self-test: a stale checksum passes", file=sys.stderr)
            ok = False
        for what, entries in cases.items():
            write(z, entries)
            if not problems(z, folder):
                print(f"check-zip: self-test: a zip with {what} passes", file=sys.stderr)
                ok = False
    return ok


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--self-test":
        sys.exit(0 if self_test(sys.argv[2]) else 1)
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(0 if check(sys.argv[1], sys.argv[2]) else 1)


if __name__ == "__main__":
    main()

"""Records Kuvella snapping windows, run inside tools/wine-session by tools/record-demo.

Starts Wine's Notepad and Minesweeper, then kuvella.exe (a copy, so that its settings file stays
out of dist/), and drags Minesweeper by its caption with real X pointer input (xdotool): first
near the screen's top-right corner, then near Notepad's right edge. Each drag step is a screenshot; the
pointer is drawn in afterwards, since screenshots of X leave it out. ImageMagick makes the GIF.

usage: record_demo.py APP_DIR OUT.gif WORK_DIR
"""
import os
import shutil
import subprocess
import sys
import time

APP, OUT, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
LOADER = os.environ["KV_WINELOADER"]
FRAMES = os.path.join(WORK, "frames")
BACKDROP = "#3a6f96"  # the desktop Xvfb leaves black
POINTER = "polygon {x},{y} {x},{y2} {a},{b} {c},{d} {e},{f} {g},{h} {i},{j}"


def sh(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def find_window(name, deadline=20.0):
    end = time.time() + deadline
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.2)
    raise RuntimeError(f"no window named {name!r}")


def geometry(win):
    """(x, y, width, height) of an X window; Wine's window rectangle when Wine draws the frame."""
    values = dict(line.split("=", 1) for line in sh("xdotool", "getwindowgeometry", "--shell", win).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


class Recorder:
    def __init__(self):
        self.frames = []  # (file, pointer, delay in 1/100 s, label)
        self.pointer = (400, 300)
        self.label = ""

    def shot(self, delay=6):
        path = os.path.join(FRAMES, f"{len(self.frames):04d}.png")
        sh("import", "-window", "root", path)
        self.frames.append((path, self.pointer, delay, self.label))

    def move(self, x, y):
        self.pointer = (x, y)
        sh("xdotool", "mousemove", str(x), str(y))

    def drag(self, win, by, steps=10):
        """Drags win by its caption by (dx, dy), a screenshot per step; then waits for the snap."""
        x, y, w, _ = geometry(win)
        grip = (x + w // 2, y + 10)
        self.move(*grip)
        self.shot(delay=40)
        sh("xdotool", "mousedown", "1")
        for i in range(1, steps + 1):
            self.move(grip[0] + by[0] * i // steps, grip[1] + by[1] * i // steps)
            time.sleep(0.03)
            self.shot()
        dropped = geometry(win)
        self.shot(delay=40)
        sh("xdotool", "mouseup", "1")
        # Kuvella judges the resting place at its second tick after the release.
        end = time.time() + 5
        while geometry(win) == dropped and time.time() < end:
            time.sleep(0.05)
        if geometry(win) == dropped:
            raise RuntimeError("the window did not snap")
        self.shot(delay=150)

    def write(self):
        args = ["convert", "-loop", "0"]
        for path, (x, y), delay, label in self.frames:
            arrow = POINTER.format(x=x, y=y, y2=y + 17, a=x + 4, b=y + 13, c=x + 7, d=y + 20,
                                   e=x + 10, f=y + 19, g=x + 7, h=y + 12, i=x + 12, j=y + 12)
            args += ["-delay", str(delay), "(", path,
                     # The desktop: filled from a corner no window covers.
                     "-fill", BACKDROP, "-draw", "color 799,599 floodfill",
                     "-font", "DejaVu-Sans-Bold", "-pointsize", "16", "-stroke", "none", "-fill", "white",
                     "-gravity", "south",
                     "-annotate", "+0+10", label, "-gravity", "northwest",
                     "-fill", "white", "-stroke", "black", "-draw", arrow, ")"]
        args += ["+dither", "-colors", "64", "-layers", "Optimize", OUT]
        sh(*args)


def drag_unrecorded(win, to):
    """Puts win's top-left at `to` with a plain caption drag, before the recording starts."""
    x, y, w, _ = geometry(win)
    sh("xdotool", "mousemove", str(x + w // 2), str(y + 10), "mousedown", "1")
    for i in range(1, 6):
        sh("xdotool", "mousemove", str(x + w // 2 + (to[0] - x) * i // 5), str(y + 10 + (to[1] - y) * i // 5))
        time.sleep(0.05)
    sh("xdotool", "mouseup", "1")
    time.sleep(0.3)
    if geometry(win)[:2] != to:
        raise RuntimeError(f"could not place the window at {to}: it is at {geometry(win)[:2]}")


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(FRAMES)
    app = os.path.join(WORK, "kuvella")
    os.makedirs(app)
    for name in ("kuvella.exe", "readme.txt", "snap.wav"):
        shutil.copy(os.path.join(APP, name), app)
    started = []
    try:
        # Two of Wine's own programs as the user's windows; both open at the top-left corner.
        started.append(subprocess.Popen([LOADER, "notepad.exe"], cwd=WORK))
        notepad = find_window("メモ帳")
        started.append(subprocess.Popen([LOADER, "winemine.exe"], cwd=WORK))
        mine = find_window("WineMine")
        time.sleep(1)
        drag_unrecorded(notepad, (20, 110))
        drag_unrecorded(mine, (600, 60))
        # Started last, so that its first look at the desktop lists both windows.
        started.append(subprocess.Popen([LOADER, "kuvella.exe"], cwd=app))
        time.sleep(3)
        r = Recorder()
        r.label = "Kuvella runs in the tray: the heart"
        r.shot(delay=120)
        # Let go 5 px from the right edge and 6 px below the top: it snaps into the corner.
        x, y, w, _ = geometry(mine)
        r.label = "Let go of a window near a screen edge: it snaps to the edge"
        r.drag(mine, (800 - 5 - (x + w), 6 - y))
        # Let go 6 px right of Notepad's right edge: it snaps against that edge.
        nx, _, nw, _ = geometry(notepad)
        x, y, _, _ = geometry(mine)
        r.label = "Near another window's edge: it snaps beside that window"
        r.drag(mine, (nx + nw + 6 - x, 280 - y))
        r.write()
    finally:
        for p in reversed(started):
            p.kill()


if __name__ == "__main__":
    main()

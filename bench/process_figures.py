"""Whole-process figures of Kuvella under Wine, run by bench/process-figures.

For each program it measures, over an idle period: CPU seconds of its own Linux process and of
the wineserver (whose share is what the program's timer and queries make it do, since nothing
else runs), voluntary context switches (wake-ups, free of timing noise), and Pss memory.
Repeats are interleaved and medians printed, with Kuvella's ratios to the bare programs.

On a machine shared with other work, one program measured after another meets a different
load. So Kuvella is also measured side by side with the bare program that runs the same timer
and asks what a resting tick asks: both over the same seconds, a ratio per repeat, and the
median of those ratios. (The wineserver serves both then, so it has no column there.)

Then the snap latency through real input: KV_BENCH_DRAGS drags of Wine's notepad by xdotool
for each of three kinds (the first drop after a fresh start, a drop after 10 s of stillness,
a quick 150 ms flick), each dropped 5 px from the left edge, timed from the release to the
snap by kuvella_bench_driver watching the window from its own process.
"""
import os
import statistics
import subprocess
import time

DIR = os.environ["KV_BENCH_DIR"]
TREE = os.environ["KV_BENCH_TREE"]
SECONDS = float(os.environ.get("KV_BENCH_SECONDS", "20"))
REPEATS = int(os.environ.get("KV_BENCH_REPEATS", "3"))
DRAGS = int(os.environ.get("KV_BENCH_DRAGS", "20"))
LOADER = os.environ["KV_WINELOADER"]
TICK = os.sysconf("SC_CLK_TCK")


def winpath(p):
    return "Z:" + os.path.abspath(p).replace("/", "\\")


def pids_of(name):
    out = subprocess.run(["pgrep", "-f", name], capture_output=True, text=True).stdout
    return [int(p) for p in out.split()]


def wineserver_pid():
    # Ours is the one serving this run's prefix; other Wine sessions may run beside it.
    prefix = os.environ["WINEPREFIX"].encode()
    for p in pids_of("wineserver"):
        try:
            if not open(f"/proc/{p}/comm").read().startswith("wineserver"):
                continue
            env = open(f"/proc/{p}/environ", "rb").read().split(b"\0")
        except OSError:
            continue
        if b"WINEPREFIX=" + prefix in env:
            return p
    raise RuntimeError("no wineserver for this prefix")


def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def switches(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("voluntary_ctxt_switches"):
            return int(line.split()[1])
    return 0


def pss_kib(pid):
    for line in open(f"/proc/{pid}/smaps_rollup"):
        if line.startswith("Pss:"):
            return int(line.split()[1])
    return 0


def start(exe, *args, cwd):
    # Wine's loader becomes the Windows program itself: same process, same pid.
    proc = subprocess.Popen([LOADER, exe, *args], cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2.0)  # past start-up
    if proc.poll() is not None:
        raise RuntimeError(f"{exe} did not start (exit code {proc.returncode})")
    return proc, proc.pid


def stop(proc, exe):
    proc.kill()
    proc.wait(timeout=10)
    time.sleep(0.5)


def measure(pid):
    server = wineserver_pid()
    c0, s0, w0 = cpu(pid), switches(pid), cpu(server)
    time.sleep(SECONDS)
    c1, s1, w1 = cpu(pid), switches(pid), cpu(server)
    return {"cpu": c1 - c0, "cpu+server": (c1 - c0) + (w1 - w0), "wakeups": s1 - s0, "pss": pss_kib(pid)}


def run_kuvella(phase):
    exe = os.path.join(DIR, "kuvella.exe")
    proc, pid = start(exe, cwd=DIR)
    if phase == "fast":
        subprocess.run([LOADER, os.path.join(TREE, "kuvella_bench_driver.exe"), "snap"], timeout=30)
        time.sleep(1.0)
    result = measure(pid)
    stop(proc, exe)
    return result


def run_bare(kind, interval=None):
    exe = os.path.join(TREE, "kuvella_bench_driver.exe")
    args = (kind, str(interval)) if kind in ("timer", "queries") else ("tray",)
    proc, pid = start(exe, *args, cwd=TREE)
    result = measure(pid)
    stop(proc, exe)
    return result


def run_side_by_side(phase, interval):
    exe = os.path.join(DIR, "kuvella.exe")
    kv, kv_pid = start(exe, cwd=DIR)
    if phase == "fast":
        subprocess.run([LOADER, os.path.join(TREE, "kuvella_bench_driver.exe"), "snap"], timeout=30)
    bare_exe = os.path.join(TREE, "kuvella_bench_driver.exe")
    bare, bare_pid = start(bare_exe, "queries", str(interval), cwd=TREE)
    c0 = {p: (cpu(p), switches(p)) for p in (kv_pid, bare_pid)}
    time.sleep(SECONDS)
    c1 = {p: (cpu(p), switches(p)) for p in (kv_pid, bare_pid)}
    stop(bare, bare_exe)
    stop(kv, exe)
    return tuple({"cpu": c1[p][0] - c0[p][0], "wakeups": c1[p][1] - c0[p][1]} for p in (kv_pid, bare_pid))


def latencies(kind):
    driver = os.path.join(TREE, "kuvella_bench_driver.exe")
    out = subprocess.run([LOADER, driver, "latency", kind, str(DRAGS), winpath(os.path.join(DIR, "kuvella.exe"))],
                         capture_output=True, text=True, timeout=60 + DRAGS * 30).stdout
    return [float(line.split()[1]) for line in out.splitlines() if line.startswith(kind + " ")]


def main():
    ini = os.path.join(DIR, "kuvella.ini")
    # At rest after start and at rest after a snap, against the bare programs at the slow
    # pace (100 ms) and at the fast one (1 ms, 10 ms under Wine): the floor of the 1 ms phase
    # that Kuvella once stayed in for good after its first snap.
    rows = {k: [] for k in ("kuvella after start", "kuvella after a snap", "bare timer 100 ms",
                            "timer+queries 100 ms", "bare timer 1 ms", "timer+queries 1 ms", "bare tray")}
    for _ in range(REPEATS):
        if os.path.exists(ini):
            os.remove(ini)
        rows["kuvella after start"].append(run_kuvella("slow"))
        rows["bare timer 100 ms"].append(run_bare("timer", 100))
        rows["timer+queries 100 ms"].append(run_bare("queries", 100))
        rows["kuvella after a snap"].append(run_kuvella("fast"))
        rows["bare timer 1 ms"].append(run_bare("timer", 1))
        rows["timer+queries 1 ms"].append(run_bare("queries", 1))
        rows["bare tray"].append(run_bare("tray"))
    med = {k: {m: statistics.median(r[m] for r in v) for m in v[0]} for k, v in rows.items()}
    print(f"medians of {REPEATS} interleaved runs, {SECONDS:.0f} s idle each")
    print(f"{'program':22} {'cpu s':>8} {'+server s':>10} {'wake-ups':>9} {'Pss KiB':>9}")
    for k, m in med.items():
        print(f"{k:22} {m['cpu']:8.2f} {m['cpu+server']:10.2f} {m['wakeups']:9.0f} {m['pss']:9.0f}")

    def ratio(a, b, m):
        return med[a][m] / med[b][m] if med[b][m] else float("nan")

    for a in ("kuvella after start", "kuvella after a snap"):
        for q in ("timer+queries 100 ms", "timer+queries 1 ms"):
            print(f"{a} / {q}: cpu {ratio(a, q, 'cpu'):.2f}x, "
                  f"cpu+server {ratio(a, q, 'cpu+server'):.2f}x, wake-ups {ratio(a, q, 'wakeups'):.2f}x")
    print(f"memory  kuvella / bare tray: Pss {ratio('kuvella after start', 'bare tray', 'pss'):.2f}x")

    print(f"side by side, same {SECONDS:.0f} s, medians of {REPEATS} ratios")
    for phase, interval in (("after a snap", 1), ("after a snap", 100), ("after start", 100)):
        ratios = {"cpu": [], "wakeups": []}
        for _ in range(REPEATS):
            if os.path.exists(ini):
                os.remove(ini)
            a, b = run_side_by_side("fast" if phase == "after a snap" else "slow", interval)
            for m in ratios:
                ratios[m].append(a[m] / b[m] if b[m] else float("nan"))
        print(f"kuvella {phase} / timer+queries {interval} ms: cpu {statistics.median(ratios['cpu']):.2f}x, "
              f"wake-ups {statistics.median(ratios['wakeups']):.2f}x "
              f"(wake-ups per repeat {', '.join(f'{r:.2f}' for r in ratios['wakeups'])})")

    if DRAGS <= 0:
        return
    print(f"snap latency through real input, ms from the release to the snap, {DRAGS} drags each")
    for kind, what in (("first", "first drop after start"), ("still", "drop after 10 s still"),
                       ("flick", "150 ms flick")):
        got = latencies(kind)
        done = sorted(x for x in got if x >= 0)
        missed = len(got) - len(done)
        if not done:
            print(f"{what:24} no snap seen ({len(got)} drags)")
            continue
        print(f"{what:24} median {statistics.median(done):6.1f}  min {done[0]:6.1f}  max {done[-1]:6.1f}"
              f"  ({len(done)} drags{f', {missed} not snapped within 3 s' if missed else ''})")


main()

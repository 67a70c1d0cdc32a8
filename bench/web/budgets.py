#!/usr/bin/env python3
"""The web build's budgets, measured on this machine beside the desktop build:

  download      every file of build/web/, gzip -9, at most 12 MB in all
  first menu    page opened -> the menu's first frame in headless Chromium, at most 4x
                the desktop program's cold start to the same frame (under Xvfb)
  level frame   level 1 at Medium, driving: the page's frame interval at most 2x the
                desktop's frame (its work, or the 60 Hz pace when that is longer), both
                on software GL (SwiftShader and llvmpipe)

The desktop figures need build/release/app/kerbline (make build-play) and Xvfb; without
them only the web's are reported. Writes the table to stdout and, with --goals FILE,
appends it there too. A missed budget is named; with --strict it also exits 1 (CI only
reports: a loaded machine's timings are no test).
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser  # noqa: E402

DESKTOP = os.environ.get("KERBLINE_DESKTOP", os.path.join(ROOT, "build/release/app/kerbline"))
DRIVE = "pref-int Level 1\nload Game Play\nframes 30\naxis Vertical 1\nwait 6\nquit\n"


def download_bytes():
    total = 0
    for name in sorted(os.listdir(os.path.join(ROOT, "build/web"))):
        with open(os.path.join(ROOT, "build/web", name), "rb") as f:
            total += len(gzip.compress(f.read(), 9))
    return total


def serve(scripts):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools/web/serve.py"), "--root",
                               os.path.join(ROOT, "build/web"), "--port", "0", "--mount", "/tests=" + scripts],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().split(" ", 1)[1].strip()


def web_first_menu(url, runs=2):
    best = None
    for _ in range(runs):
        browser = Browser()
        try:
            page = browser.new_page(1280, 720)
            start = time.monotonic()
            page.open(url + "?trace&ads=empty")
            page.wait_for_line(r"^event: Main Menu$", 120)
            # The menu's first frame: the animation frame after its scene started.
            page.evaluate("new Promise(r => requestAnimationFrame(() => r(1)))")
            took = time.monotonic() - start
            best = took if best is None else min(best, took)
        finally:
            browser.close()
    return best


def web_level_frame(url, scripts):
    with open(os.path.join(scripts, "drive.txt"), "w") as f:
        f.write(DRIVE)
    browser = Browser()
    try:
        page = browser.new_page(1280, 720)
        page.open(url + "?trace&ads=empty&seed=1&script=/tests/drive.txt")
        page.wait_for_line(r"^scene: Game Play$", 120)
        browser.pump(2.0)  # past the level's first frames
        intervals = page.evaluate("""new Promise(done => {
            const seen = []; let last = 0;
            function tick(now) {
              if (last) seen.push(now - last);
              last = now;
              if (seen.length < 90) requestAnimationFrame(tick); else done(seen);
            }
            requestAnimationFrame(tick);
        })""")
        return statistics.median(intervals)
    finally:
        browser.close()


class Xvfb:
    def __enter__(self):
        self.display = ":%d" % (90 + os.getpid() % 100)
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def desktop_run(display, args, until=None, env_extra=None):
    """Runs the desktop program; returns (seconds to the line `until`, all output lines)."""
    data = tempfile.mkdtemp(prefix="kerbline-bench-data-")
    env = dict(os.environ, DISPLAY=display, **(env_extra or {}))
    start = time.monotonic()
    proc = subprocess.Popen([DESKTOP, "--data-dir", data, "--ads", "empty"] + args, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)
    took, lines = None, []
    for line in proc.stdout:
        lines.append(line.rstrip("\n"))
        if until and took is None and line.rstrip("\n") == until:
            took = time.monotonic() - start
            proc.terminate()
    proc.wait()
    shutil.rmtree(data, ignore_errors=True)
    return took, lines


def desktop_figures(scripts):
    if not os.access(DESKTOP, os.X_OK) or not shutil.which("Xvfb"):
        return None, None
    with Xvfb() as x:
        starts = []
        for _ in range(2):
            took, _ = desktop_run(x.display, ["--trace", "--frames", "100000"], until="event: Main Menu")
            starts.append(took)
        script = os.path.join(scripts, "drive.txt")
        with open(script, "w") as f:
            f.write(DRIVE)
        _, lines = desktop_run(x.display, ["--script", script], env_extra={"KERBLINE_FRAME_MARK": ""})
    frames = [float(l.split()[2]) for l in lines if l.startswith("frame: ") and l.endswith(" Game Play")]
    frame = statistics.median(frames[60:]) if len(frames) > 90 else None
    return min(s for s in starts if s is not None), frame


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--goals")
    parser.add_argument("--strict", action="store_true")
    args = parser.parse_args()
    scripts = tempfile.mkdtemp(prefix="kerbline-bench-scripts-")
    server, url = serve(scripts)
    try:
        size = download_bytes()
        web_start = web_first_menu(url)
        web_frame = web_level_frame(url, scripts)
        desk_start, desk_frame = desktop_figures(scripts)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scripts, ignore_errors=True)

    rows, missed = [], []

    def row(name, goal, now, ok):
        rows.append(f"{name:<58} {goal:<14} {now:<14}")
        if not ok:
            missed.append(name)

    row("web: download, gzip (MB)", "<= 12", f"{size / 1e6:.2f}", size <= 12e6)
    if desk_start:
        row("web: first menu frame / desktop cold start", "<= 4x",
            f"{web_start / desk_start:.2f}x ({web_start:.2f}/{desk_start:.2f} s)", web_start <= 4 * desk_start)
    else:
        row("web: first menu frame (s; no desktop build to compare)", "-", f"{web_start:.2f}", True)
    if desk_frame:
        pace = max(desk_frame, 1000 / 60)
        row("web: level 1 frame at Medium / desktop's", "<= 2x",
            f"{web_frame / pace:.2f}x ({web_frame:.1f}/{pace:.1f} ms)", web_frame <= 2 * pace)
    else:
        row("web: level 1 frame at Medium (ms; no desktop build)", "-", f"{web_frame:.1f}", True)
    text = "\n".join(rows) + "\n"
    print(f"{'== web budgets: measure':<58} {'goal':<14} {'now':<14}\n" + text, end="")
    if args.goals:
        with open(args.goals, "a") as f:
            f.write(text)
    if missed:
        print("missed: " + ", ".join(missed))
    return 1 if missed and args.strict else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The web build in Debian's headless Chromium, served by tools/web/serve.py on
127.0.0.1: the menu draws, a script from the URL drives level 1 to its end with the
trace in the console, a preference written in one visit is read in the next with the
same browser profile, touches reach the interface, the URL's options mean what the
command line's do, and no page logs an error.

  web_test.py [--shots DIR]   (DIR gets the screenshots; docs/screenshots for the docs)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, png_colours  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Level 1 with the pedal alone: its checkpoints lie on the straight road ahead.
LEVEL_ONE = """\
pref-int Cash 500
pref-int UnlockedLevels 1
pref-int Level 1
load Game Play
frames 2
expect-text "Canvas/HUD/Tasks Done" 0
axis Horizontal 0
axis Vertical 1
wait 25
expect-active Canvas/Level Complete
expect-inactive Canvas/Level Failed
wait 3
"""


class Run:
    def __init__(self, shots):
        self.shots = shots
        self.passed = 0
        self.failed = []
        self.scripts = tempfile.mkdtemp(prefix="kerbline-web-scripts-")
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools/web/serve.py"), "--root", os.path.join(ROOT, "build/web"),
             "--port", "0", "--mount", "/tests=" + self.scripts], stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        if not line.startswith("serving: "):
            raise RuntimeError("the server did not start: " + line)
        self.url = line.split(" ", 1)[1].strip()

    def script(self, name, text):
        with open(os.path.join(self.scripts, name), "w") as f:
            f.write(text)
        return "/tests/" + name

    def check(self, name, fn):
        started = time.time()
        try:
            fn()
            self.passed += 1
            print(f"[ ok ] {name} ({time.time() - started:.1f} s)", flush=True)
        except Exception as e:  # one check failing does not stop the others
            self.failed.append(name)
            print(f"[FAIL] {name}: {e}", flush=True)
            traceback.print_exc()

    def close(self):
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.scripts, ignore_errors=True)


def no_errors(page, allowed=()):
    errors = [e for e in page.errors if not any(a in e for a in allowed)]
    assert not errors, "the console shows errors:\n" + "\n".join(errors)


def exit_code(page, timeout):
    line = page.wait_for_line(r"^exit: -?\d+$", timeout)
    return int(line.split()[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shots", default=os.path.join(ROOT, "build/web-test"))
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    run = Run(args.shots)
    print("page: " + run.url, flush=True)

    def menu_draws():
        browser = Browser()
        try:
            page = browser.new_page(1280, 720)
            page.open(run.url + "?trace&ads=empty")
            page.wait_for_line(r"^event: Main Menu$", 90)
            browser.pump(2.0)
            colours = png_colours(page.screenshot(os.path.join(args.shots, "web-menu-1280x720.png")))
            assert colours >= 300, f"the menu shows only {colours} colours"
            assert "scene: Selection" in page.lines(), "the menu's scene was not traced"
            # The keyboard's back key closes the first-run settings, which stores that.
            before = len(page.lines())
            page.key("Escape", "Escape", 27)
            browser.pump(1.0)
            assert "pref: ShowSettingDialogue=1" in page.lines()[before:], "Escape did not reach the game"
            no_errors(page)
        finally:
            browser.close()

    def level_one_completes():
        browser = Browser()
        try:
            page = browser.new_page(1280, 720)
            path = run.script("level1.txt", LEVEL_ONE)
            page.open(run.url + "?trace&ads=empty&seed=1&script=" + path)
            page.wait_for_line(r"^event: Level 1 Complete$", 180)
            page.screenshot(os.path.join(args.shots, "web-level1-complete-1280x720.png"))
            code = exit_code(page, 60)
            lines = page.lines()
            assert code == 0, "the script failed:\n" + "\n".join(lines[-30:])
            assert "scene: Game Play" in lines
            assert "pref: Level=1" in lines, "the script's own writes are traced"
            no_errors(page)
        finally:
            browser.close()

    def preference_survives_a_second_visit():
        profile = tempfile.mkdtemp(prefix="kerbline-chromium-profile-")
        try:
            write = run.script("write.txt", "pref-int WebVisit 41\npref-string WebNote saved in the first visit\n")
            read = run.script("read.txt", "expect-pref WebVisit 41\nexpect-pref WebNote saved in the first visit\n")
            for visit, path in (("first", write), ("second", read)):
                browser = Browser(profile)  # a new browser each time, the same profile
                try:
                    page = browser.new_page(1280, 720)
                    page.open(run.url + "?trace&ads=empty&script=" + path)
                    code = exit_code(page, 90)
                    assert code == 0, f"{visit} visit exited {code}:\n" + "\n".join(page.lines()[-20:])
                    deadline = time.time() + 20
                    while not page.evaluate("Module.kerblineSaved()"):
                        assert time.time() < deadline, "the saves never reached IndexedDB"
                        browser.pump(0.2)
                    no_errors(page)
                finally:
                    browser.close()
            # A fresh profile has nothing: the same check fails there.
            browser = Browser()
            try:
                page = browser.new_page(1280, 720)
                page.open(run.url + "?ads=empty&script=" + read)
                assert exit_code(page, 90) == 1, "a fresh profile read the first visit's preference"
                assert any(line.startswith("expect failed:") for line in page.lines())
            finally:
                browser.close()
        finally:
            shutil.rmtree(profile, ignore_errors=True)

    def touches_reach_the_interface():
        browser = Browser()
        try:
            # A phone on its side, touches only (a mouse never moves).
            page = browser.new_page(1280, 720, touch=True)
            page.open(run.url + "?trace&ads=empty")
            page.wait_for_line(r"^event: Main Menu$", 90)
            browser.pump(1.0)
            before = len(page.lines())
            page.touch(412, 277)  # the first-run settings' Tilt scheme
            browser.pump(0.5)
            page.touch(640, 542)  # Done, which stores the choice
            browser.pump(1.0)
            new = page.lines()[before:]
            assert "pref: Controls=Tilt" in new, "the taps did not choose tilt:\n" + "\n".join(new)
            page.screenshot(os.path.join(args.shots, "web-menu-touch-1280x720.png"))
            no_errors(page)
            # A phone held upright: 390x844 with touch, where the page asks to turn it.
            phone = browser.new_page(390, 844, touch=True)
            phone.open(run.url + "?trace&ads=empty")
            phone.wait_for_line(r"^event: Main Menu$", 90)
            browser.pump(1.0)
            phone.screenshot(os.path.join(args.shots, "web-phone-portrait-390x844.png"))
            turned = browser.new_page(844, 390, touch=True)
            turned.open(run.url + "?trace&ads=empty")
            turned.wait_for_line(r"^event: Main Menu$", 90)
            browser.pump(1.0)
            turned.screenshot(os.path.join(args.shots, "web-phone-landscape-844x390.png"))
            no_errors(phone)
            no_errors(turned)
        finally:
            browser.close()

    def tilt_is_turned_to_the_screen():
        # The page's motion sensor (a synthetic event here) reaches the game in units of
        # g, signed as the desktop's sensor, turned by the screen's rotation:
        # (screen angle, the device's gravity reading, what the game must get).
        g = 9.80665
        cases = [
            (0, (0, 0, g), (0, 0, -1)),    # lying face up
            (0, (0, g, 0), (0, -1, 0)),    # upright: down the screen
            (90, (g, 0, 0), (0, -1, 0)),   # on its side, top to the left, held up: down the screen
            (90, (0, g, 0), (1, 0, 0)),    # the same with its screen-left edge up: to the right
            (270, (g, 0, 0), (0, 1, 0)),   # top to the right, held upside down: up the screen
        ]
        browser = Browser()
        try:
            page = browser.new_page(1280, 720, touch=True)
            page.open(run.url + "?ads=empty&frames=100000")
            page.wait_for_line(r"^\[info\] window: ", 90)
            page.evaluate("window.__tilt = []; Module._kl_web_tilt = (x, y, z) => window.__tilt.push([x, y, z]); 1")
            # Browsers that ask first (iOS, and this Chromium) listen from the first touch.
            page.touch(5, 5)
            browser.pump(0.5)
            for angle, (ax, ay, az), want in cases:
                kind = "landscapePrimary" if angle in (90, 270) else "portraitPrimary"
                page.call("Emulation.setDeviceMetricsOverride",
                          {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": True,
                           "screenOrientation": {"type": kind, "angle": angle}})
                got = page.evaluate(
                    "window.__tilt = []; window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
                    f"{{accelerationIncludingGravity: {{x: {ax}, y: {ay}, z: {az}}}}})); window.__tilt")
                assert got and len(got) == 1, f"angle {angle}: the game got {got}"
                assert all(abs(a - b) < 1e-6 for a, b in zip(got[0], want)), f"angle {angle}, {ax, ay, az}: {got[0]} not {want}"
            no_errors(page)
        finally:
            browser.close()

    def url_options_mean_what_the_command_line_does():
        # (query, exit code, a console line that must be there)
        cases = [
            ("frames=20", 0, None),
            ("scene=Nowhere", 2, "kerbline: no scene named 'Nowhere'"),
            ("bogus", 2, None),
            ("script=/tests/missing.txt", 2, None),
        ]
        browser = Browser()
        try:
            for query, want, line in cases:
                page = browser.new_page(1280, 720)
                page.open(run.url + "?ads=empty&" + query)
                got = exit_code(page, 90)
                assert got == want, f"?{query} exited {got}, not {want}:\n" + "\n".join(page.lines()[-10:])
                if line:
                    assert line in page.lines(), f"?{query} did not log {line!r}"
                # The missing script's 404 is the browser's own line.
                no_errors(page, allowed=("404",) if "missing" in query else ())
                page.close()
        finally:
            browser.close()

    try:
        run.check("the menu draws and takes keys", menu_draws)
        run.check("a URL script drives level 1 to its end", level_one_completes)
        run.check("a preference survives a second visit", preference_survives_a_second_visit)
        run.check("touches reach the interface", touches_reach_the_interface)
        run.check("tilt is turned to the screen", tilt_is_turned_to_the_screen)
        run.check("URL options mean what the command line's do", url_options_mean_what_the_command_line_does)
    finally:
        run.close()
    print(f"web-test: {run.passed} passed, {len(run.failed)} failed")
    return 1 if run.failed else 0


if __name__ == "__main__":
    sys.exit(main())

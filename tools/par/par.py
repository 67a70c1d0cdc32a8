#!/usr/bin/env python3
"""Par times: the driving bot plays every level with every vehicle of the line-up.

Each run is the real program, headless, driven by its --bot switch, so the bot meets
the level exactly as a player does (traffic included). The bot's times go to
content/levels/par.json and docs/par.md, and each level file's time limit and star
times are set from the starting vehicle's time on it (the one every player has):

  timeLimit   = par x 1.35, at least par + 8 s and the slowest of the runs x 1.1,
                rounded up to whole seconds: room for a clean drive that is not the
                bot's line, for a short level a few seconds to recover from a mistake,
                and for a run held up by traffic;
  stars.two   = par x 1.25, rounded up: a clean, quick drive;
  stars.three = par x 1.1, rounded up: close to the bot's own drive.

Runs are deterministic (fixed seed, fixed frames), so the same build gives the same
table. The levels are compiled into the program, so after setting new limits it builds
and measures again until nothing changes: the table shows how every vehicle fares
against the limits the game ships with.

usage: tools/par/par.py [--binary PATH] [--jobs N] [--no-build]   (make par)
"""
import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "content" / "levels"
VEHICLES = ROOT / "content" / "vehicles"
TABLE_JSON = LEVELS / "par.json"
TABLE_MD = ROOT / "docs" / "par.md"

LIMIT_FACTOR, LIMIT_MARGIN, SLOWEST_FACTOR = 1.35, 8.0, 1.1
TWO_STARS, THREE_STARS = 1.25, 1.1
STARTING_VEHICLE = 1
# Each run meets its own traffic (the seed draws it); a level's time is the middle one
# of three runs, so one lucky or unlucky draw does not set it.
SEEDS = (1, 2, 3)
# The bot's report, one line at the level's end (see content/DrivingBot.h).
REPORT = re.compile(r"^log: bot: level (\d+) vehicle (\d+) (cleared in|failed after) ([0-9.]+) s(?:: (.*))?$")


def limits_for(par, slowest):
    """The time limit and star times a level gets from the starting vehicle's par (and
    its slowest run, held up by traffic: the limit leaves room for that one too)."""
    # Rounded up to whole seconds, past any binary fraction's last digits (20 x 1.1 is 22).
    def up(x):
        return math.ceil(round(x, 4))
    return {
        "timeLimit": up(max(par * LIMIT_FACTOR, par + LIMIT_MARGIN, slowest * SLOWEST_FACTOR)),
        "three": up(par * THREE_STARS),
        "two": up(par * TWO_STARS),
    }


def level_files():
    return sorted(LEVELS.glob("level[0-9][0-9].json"))


def vehicle_names():
    names = []
    for f in sorted(VEHICLES.glob("*.json")):
        names.append(json.loads(f.read_text())["garage"]["VehicleName"])
    return names


def run_one(binary, level, vehicle, seed, limit, scratch):
    folder = pathlib.Path(scratch) / f"{level}-{vehicle}-{seed}"
    folder.mkdir()
    script = folder / "script.txt"
    # Past the limit by enough for a level ended by its bar (five seconds of ending).
    script.write_text(f"pref-int Level {level}\npref-int Vehicle {vehicle}\nload Game Play\nwait {limit + 20}\n")
    out = subprocess.run(
        [binary, "--headless", "--trace", "--bot", "--ads", "empty", "--seed", str(seed),
         "--data-dir", str(folder / "data"), "--script", str(script)],
        capture_output=True, text=True, check=False)
    for line in out.stdout.splitlines():
        m = REPORT.match(line)
        if m and int(m.group(1)) == level and int(m.group(2)) == vehicle:
            seconds = float(m.group(4))
            if m.group(3) == "cleared in":
                return {"seconds": seconds}
            return {"seconds": seconds, "failed": m.group(5) or "failed"}
    return {"failed": f"no report (exit {out.returncode})"}


def middle(runs):
    """One vehicle's result on one level from its runs: the median time when every run
    cleared it, else the first failure."""
    for r in runs:
        if "failed" in r:
            return r
    times = sorted(r["seconds"] for r in runs)
    return {"seconds": times[len(times) // 2], "runs": times}


def apply_limits(path, values):
    """Writes timeLimit and stars into one level file, touching nothing else in it."""
    text = path.read_text()
    text, n = re.subn(r'("timeLimit":\s*)[0-9.]+', lambda m: m.group(1) + str(values["timeLimit"]), text, count=1)
    if n != 1:
        raise SystemExit(f"{path.name}: no timeLimit to set")
    stars = f'"stars": {{"three": {values["three"]}, "two": {values["two"]}}}'
    if re.search(r'"stars":\s*\{[^}]*\}', text):
        text = re.sub(r'"stars":\s*\{[^}]*\}', stars, text, count=1)
    else:
        # On its own line after the limit, indented as the limit is.
        text = re.sub(r'^(\s*)("timeLimit":\s*[0-9.]+,)$', lambda m: f"{m.group(1)}{m.group(2)}\n{m.group(1)}{stars},",
                      text, count=1, flags=re.M)
    path.write_text(text)


def cell(result):
    if "failed" not in result:
        return f"{result['seconds']:.2f}"
    return "time up" if result["failed"] == "the time ran out" else "failed"


def write_tables(names, results, applied):
    rows = []
    for level in sorted(results):
        entry = {"level": level, "bot": {}}
        for v, name in enumerate(names, start=1):
            r = results[level][v]
            entry["bot"][name] = r["runs"] if "failed" not in r else {"failed": r["failed"], "after": r.get("seconds")}
        entry.update({"par": results[level][STARTING_VEHICLE]["seconds"],
                      "slowest": results[level][STARTING_VEHICLE]["runs"][-1], "timeLimit": applied[level]["timeLimit"],
                      "stars": {"three": applied[level]["three"], "two": applied[level]["two"]}})
        rows.append(entry)
    table = {"command": "make par", "startingVehicle": names[STARTING_VEHICLE - 1], "seeds": list(SEEDS),
             "levels": rows}
    TABLE_JSON.write_text(json.dumps(table, indent=1) + "\n")

    md = ["# Par times", "",
          "The driving bot's time on every level with every vehicle, in seconds of the level clock:",
          f"the middle of {len(SEEDS)} runs, each with its own traffic (`--seed` {', '.join(map(str, SEEDS))}).",
          "Below them, the limits set from them. Regenerate with `make par` (it runs `tools/par/par.py`",
          "with the optimised program, headless, `--bot`), after a level or the driving changes.",
          "",
          f"Par is the {names[STARTING_VEHICLE - 1]}'s time: every player has it. From par each level gets",
          f"its time limit (par × {LIMIT_FACTOR}, at least par + {LIMIT_MARGIN:g} s and the slowest run",
          f"× {SLOWEST_FACTOR}, rounded up: a clean drive off the bot's line still makes it, a short",
          "level leaves time to recover from a mistake, and a run held up by traffic still makes it),",
          f"two stars for a clear within par × {TWO_STARS} and three within par × {THREE_STARS} (both rounded",
          "up to whole seconds): three stars ask for a drive close to the bot's.",
          "\"time up\": the vehicle does not make the limit; \"failed\": the bot failed the level with it.",
          "",
          "| level | " + " | ".join(names) + " | limit | ★★ | ★★★ |",
          "|---|" + "---|" * len(names) + "---|---|---|"]
    for level in sorted(results):
        cells = [cell(results[level][v]) for v in range(1, len(names) + 1)]
        a = applied[level]
        md.append(f"| {level} | " + " | ".join(cells) + f" | {a['timeLimit']} | {a['two']} | {a['three']} |")
    TABLE_MD.write_text("\n".join(md) + "\n")


def build(jobs):
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "-j", str(jobs), "--target", "kerbline"], cwd=ROOT,
                   check=True, stdout=subprocess.DEVNULL)


def measure(binary, jobs, names):
    files = level_files()
    limits = {n: json.loads(f.read_text())["timeLimit"] for n, f in enumerate(files, start=1)}
    runs = {n: {} for n in limits}
    with tempfile.TemporaryDirectory(prefix="kerbline-par-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        started = {pool.submit(run_one, binary, n, v, seed, limits[n], scratch): (n, v, seed)
                   for n in limits for v in range(1, len(names) + 1) for seed in SEEDS}
        for done in concurrent.futures.as_completed(started):
            n, v, seed = started[done]
            runs[n].setdefault(v, {})[seed] = done.result()
    results = {n: {v: middle([by[seed] for seed in SEEDS]) for v, by in runs[n].items()} for n in runs}
    return files, limits, results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "app" / "kerbline"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--no-build", action="store_true", help="measure the binary as it is, once")
    args = parser.parse_args()
    names = vehicle_names()

    # The levels are compiled into the program: after new limits, build and measure
    # again, until the files stand still. A level the starting vehicle ran out of time
    # on gets twice the time and another try.
    for attempt in range(4):
        if not args.no_build:
            build(args.jobs)
        files, limits, results = measure(args.binary, args.jobs, names)
        applied, changed, problems = {}, False, []
        for n, f in enumerate(files, start=1):
            par = results[n][STARTING_VEHICLE]
            before = f.read_text()
            if "failed" not in par:
                applied[n] = limits_for(par["seconds"], par["runs"][-1])
            elif par["failed"] == "the time ran out":
                applied[n] = {"timeLimit": limits[n] * 2, "three": limits[n], "two": limits[n]}
                problems.append(f"level {n}: out of time with the {names[0]}; trying {limits[n] * 2} s")
            else:
                problems.append(f"level {n}: the bot failed it with the {names[0]}: {par['failed']}")
                continue
            apply_limits(f, applied[n])
            changed |= f.read_text() != before
        for p in problems:
            print(p, file=sys.stderr)
        if any("failed it" in p for p in problems):
            return 1
        if not problems and (not changed or args.no_build):
            break
        print(f"pass {attempt + 1}: limits changed, building and measuring again")
    else:
        print("the limits did not settle", file=sys.stderr)
        return 1
    for n in sorted(applied):
        a = applied[n]
        print(f"level {n:2}: par {results[n][STARTING_VEHICLE]['seconds']:6.2f} s, limit {a['timeLimit']} s, "
              f"two stars {a['two']} s, three {a['three']} s")
    write_tables(names, results, applied)
    print(f"wrote {TABLE_JSON.relative_to(ROOT)} and {TABLE_MD.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

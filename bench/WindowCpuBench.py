#!/usr/bin/env python3
"""CPU share of the standalone's window, one core, over 10 s on each screen.

Run on a display with a window manager (scripts/with-display). Builds a fixture library in a
private home (one track analysed by the local analysis service through zorvel-cli, plus
table rows that copy its analysis), starts the standalone there, and measures the first
screen, then each tab of the opened track while nothing plays and while the track plays.
The share is read from /proc/PID/stat (user and system ticks of every thread) before and
after each interval. It measures; a missed goal is reported, not failed.

Writes the figures as Google Benchmark JSON (bench/summarise.py reads it): each screen is a
benchmark whose `cpu_share` counter is the measured share and whose `target_ratio` is the
goal divided by it (1 or more meets the goal).

usage: WindowCpuBench.py --app STANDALONE --cli ZORVEL-CLI --service ANALYSIS-SERVICE
                         --out RESULT.json [--seconds 10] [--shots FOLDER]
"""
import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")

# Where the window's controls are, in client coordinates of the 1400-wide window (the same
# places scripts/standalone-walkthrough clicks).
FIRST_ROW = (130, 469)
PLAY = (42, 92)
STOP = (92, 92)
TABS = {"AI SUMMARY": (612, 46), "EDITOR & EXPORT": (762, 46), "SAMPLE EXTRACTOR": (912, 46)}

# The goals of a screen while nothing plays (share of one core).
IDLE_GOALS = {"first screen": 0.10, "AI SUMMARY": 0.10, "EDITOR & EXPORT": 0.03, "SAMPLE EXTRACTOR": 0.03}


def log(text):
    print("window-cpu: " + text, file=sys.stderr, flush=True)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields 14 and 15 of the whole line (utime, stime) are 12 and 13 after the name.
    return int(fields[11]) + int(fields[12])


def measure(pid, seconds):
    start_ticks, start = cpu_ticks(pid), time.monotonic()
    time.sleep(seconds)
    end_ticks, end = cpu_ticks(pid), time.monotonic()
    return (end_ticks - start_ticks) / TICKS / (end - start)


class Window:
    def __init__(self, wid):
        self.wid = wid

    def run(self, *args):
        subprocess.run(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)

    def activate(self):
        self.run("windowactivate", "--sync", self.wid)

    def click(self, x, y, times=1, settle=0.6):
        self.run("mousemove", "--window", self.wid, str(x), str(y), "click", "--repeat", str(times),
                 "--delay", "120", "1")
        time.sleep(settle)

    def park_mouse(self):
        # Over the window's title strip, away from anything that reacts to hovering.
        self.run("mousemove", "--window", self.wid, "700", "8")

    def shot(self, folder, name):
        if folder:
            subprocess.run(["import", "-window", self.wid, os.path.join(folder, name + ".png")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def build_library(args, sandbox, library):
    service_log = open(os.path.join(sandbox, "service.log"), "w")
    service = subprocess.Popen([args.service, "--port", "0", "--data", os.path.join(sandbox, "service")],
                               stdout=service_log, stderr=subprocess.STDOUT)
    try:
        port = None
        for _ in range(100):
            with open(os.path.join(sandbox, "service.log")) as f:
                m = re.search(r"^listening on 127\.0\.0\.1:(\d+)$", f.read(), re.M)
            if m:
                port = m.group(1)
                break
            time.sleep(0.1)
        if port is None:
            raise RuntimeError("the analysis service did not start")

        # A minute of a beat: long enough to play through every tab's interval.
        beat = os.path.join(sandbox, "Bench Beat.wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", beat, "synth", "0.5", "sine", "60",
                        "fade", "q", "0.002", "0.5", "0.45", "repeat", "139"], check=True)
        out = subprocess.run([args.cli, "analyse", beat, "--start", "0", "--end", "69", "--service",
                              f"http://127.0.0.1:{port}", "--library", library],
                             check=True, capture_output=True, text=True)
        track = out.stdout.strip().splitlines()[-1]
        if not os.path.isfile(os.path.join(track, "analysis_data.json")):
            raise RuntimeError("the analysis made no track folder")
    finally:
        service.send_signal(signal.SIGTERM)
        service.wait()

    # More rows for the tables: the same analysis under other song names (no audio), so the
    # first screen shows full tables as a producer's library would.
    for i in range(1, 61):
        kind = "Isolated_Drums" if i % 3 == 0 else "Full_Mixes"
        folder = os.path.join(library, kind, f"Song {i:02d}", f"Song_{i:02d}")
        os.makedirs(folder)
        for name in ("analysis_data.json", "waveform.png"):
            if os.path.isfile(os.path.join(track, name)):
                shutil.copy(os.path.join(track, name), folder)
        open(os.path.join(folder, "no_cover.flag"), "w").close()
    return track


def has_sound_card():
    """Without a sound card the standalone opens no audio device: a track set playing then
    shows its playing state, but the engine does not run."""
    try:
        with open("/proc/asound/cards") as f:
            return "no soundcards" not in f.read()
    except OSError:
        return False


def find_window(app):
    for _ in range(300):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ZORVEL$"], capture_output=True,
                             text=True)
        if out.stdout.strip():
            return Window(out.stdout.split()[0])
        if app.poll() is not None:
            raise RuntimeError("the application ended before its window appeared")
        time.sleep(0.1)
    raise RuntimeError("no window titled ZORVEL appeared")


def result(name, share, goal):
    entry = {"name": name, "run_name": name, "run_type": "iteration", "iterations": 1, "real_time": 0,
             "cpu_time": 0, "time_unit": "s", "cpu_share": round(share, 4)}
    if goal is not None:
        entry["target_ratio"] = goal / share if share > 0 else 1000.0
        entry["goal_share"] = goal
    return entry


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--service", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    sandbox = tempfile.mkdtemp(prefix="zorvel-window-cpu-")
    home = os.path.join(sandbox, "home")
    os.makedirs(os.path.join(sandbox, "tmp"))
    os.makedirs(home)
    env = dict(os.environ, HOME=home, TMPDIR=os.path.join(sandbox, "tmp"))
    os.environ.update(HOME=home, TMPDIR=env["TMPDIR"])
    library = os.path.join(home, "Music", "ZORVEL_Library")
    app = None
    sound_card = False
    benchmarks = []
    try:
        sound_card = has_sound_card()
        if not sound_card:
            log("no sound card: while a track plays the engine does not run")
        build_library(args, sandbox, library)
        app_log = open(os.path.join(sandbox, "app.log"), "w")
        app = subprocess.Popen([os.path.abspath(args.app)], env=env, stdout=app_log, stderr=subprocess.STDOUT)
        window = find_window(app)
        window.activate()
        window.run("windowmove", "--sync", window.wid, "0", "0")
        time.sleep(4)   # the first scan and the first frames

        def screen(name, playing):
            window.park_mouse()
            time.sleep(1.5)
            share = measure(app.pid, args.seconds)
            label = name + (" playing" if playing else " idle")
            log(f"{label}: {share:.3f} of one core")
            window.shot(args.shots, label.replace(" ", "-").replace("&", "and"))
            benchmarks.append(result("window_cpu/" + label.replace(" ", "_").replace("&", "and"), share,
                                     None if playing else IDLE_GOALS.get(name)))

        screen("first screen", False)
        window.click(*FIRST_ROW, times=2, settle=5)   # opens the track on AI SUMMARY
        for tab, place in TABS.items():
            window.click(*place, settle=1.5)
            screen(tab, False)
        window.click(*TABS["AI SUMMARY"], settle=1.5)
        window.click(*PLAY, settle=1.0)
        for tab, place in TABS.items():
            window.click(*place, settle=1.0)
            screen(tab, True)
        window.click(*STOP, settle=0.5)
    finally:
        if app is not None and app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                app.wait(10)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
        if os.environ.get("ZORVEL_KEEP_SANDBOX"):
            log("sandbox kept: " + sandbox)
        else:
            shutil.rmtree(sandbox, ignore_errors=True)

    with open(args.out, "w") as f:
        json.dump({"context": {"executable": args.app, "library": "window_cpu", "sound_card": sound_card},
                   "benchmarks": benchmarks}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Times the client from its start to its first visible window (the login
window), next to a bare Qt window and, for build/, to the run command
(scripts/run.sh, which checks that the tree is up to date first), on the X
display in $DISPLAY (for instance Xvfb), taking turns so all see the same
machine.

    scripts/start-time.py [build folder] [runs]

The build folder is build/ unless given; each program runs `runs` times
(11 unless given), and the medians, the client's ratio to the bare window
and what the run command adds to the client's own start are printed.
"""
import os
import signal
import statistics
import subprocess
import sys
import time

repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "build"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
app = os.path.join(build, "app")
programs = {
    "bare Qt window": ([os.path.join(build, "benchmarks", "bare_window")], app),
    "login window": ([os.path.join(app, "morivanta")], app),
}
# The run command builds and starts build/ alone.
if build == os.path.join(repo, "build"):
    programs["run command"] = ([os.path.join(repo, "scripts", "run.sh")], repo)


def visible_window(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "."],
                           capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def time_to_window(command, folder):
    """Milliseconds from the start to a visible window of the program."""
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=folder, env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        while not visible_window(process.pid):
            if process.poll() is not None:
                raise SystemExit(f"{command[0]} ended without a window")
            if time.monotonic() - started > 30:
                raise SystemExit(f"{command[0]} showed no window in 30 s")
            time.sleep(0.002)
        return (time.monotonic() - started) * 1000
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait()


def main():
    if "DISPLAY" not in os.environ:
        raise SystemExit("start-time: set DISPLAY to an X display, e.g. Xvfb :9 and DISPLAY=:9")
    times = {name: [] for name in programs}
    for _ in range(runs):
        for name, (command, folder) in programs.items():
            times[name].append(time_to_window(command, folder))
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f"{name}: median {medians[name]:.0f} ms "
              f"(min {min(values):.0f}, max {max(values):.0f}, {runs} runs)")
    print(f"ratio: {medians['login window'] / medians['bare Qt window']:.2f}")
    if "run command" in medians:
        print(f"the run command adds {medians['run command'] - medians['login window']:.0f} ms")


main()

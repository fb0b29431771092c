#!/usr/bin/python3
"""The editor as a blind user meets it: Orca's speech, keys only.

Run by orca_xvfb.sh inside an X server and a D-Bus session with Orca
running and its debug output going to ORCA_LOG. Starts the editor given on
the command line, types at it through XTest (xdotool) and reads what Orca
speaks from its log, step by step through one level's work.
"""

import os
import re
import subprocess
import sys
import time

EDITOR = sys.argv[1]
LOG = os.environ["ORCA_LOG"]
WAIT = 6.0

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{")
_read = 0  # how far the log is read
heard = []  # what Orca said since the last key


def read_log():
    global _read
    with open(LOG, "rb") as log:
        log.seek(_read)
        data = log.read()
    end = data.rfind(b"\n") + 1
    _read += end
    for line in data[:end].decode("utf-8", "replace").splitlines():
        m = SPOKEN.search(line)
        if m:
            heard.append(m.group(1))


def settle(quiet=0.4, most=WAIT):
    """Waits until Orca has said nothing for QUIET seconds."""
    end = time.time() + most
    count, since = -1, time.time()
    while time.time() < end:
        read_log()
        if len(heard) != count:
            count, since = len(heard), time.time()
        elif time.time() - since > quiet:
            return
        time.sleep(0.05)


def keys(*names, quiet=0.4):
    """Types the keys one after another; returns what Orca said after them."""
    settle(0.2)
    heard.clear()
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "60", name], check=True)
        time.sleep(0.08)
    settle(quiet)
    return list(heard)


def typed(text):
    settle(0.2)
    heard.clear()
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    settle()
    return list(heard)


if __name__ == "__main__":
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    editor = subprocess.Popen([EDITOR], env=env)
    time.sleep(2)
    w = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Редактор уровней$"],
                       capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", w])
    settle()
    for step in sys.argv[2:]:
        if step.startswith("focus:"):
            settle(0.2)
            heard.clear()
            w = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + step[6:] + "$"],
                               capture_output=True, text=True).stdout.split()[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", w])
            settle()
            out = list(heard)
        elif step.startswith("type:"):
            out = typed(step[5:])
        else:
            out = keys(*step.split())
        print(f"== {step}")
        for s in out:
            print("   ", s)
    editor.kill()

#!/usr/bin/env python3
"""A soak of the installed player in a real terminal (tmux).

For the given time it sends random keys, typing, clicks, drags, wheel turns
and resizes, now and then opens a sample book and one of its exercises, and
watches three things:

  - a crash: the player ends (any way of quitting is left out of the input:
    Alt+X, Ctrl+C, File / Exit and the status line's Exit; an Escape is
    followed by a pause, or with the next key it would be an Alt key; a
    "Quit?" that shows all the same is answered Cancel, and counted);
  - a hang: every PROBE seconds the terminal grows by two columns, and the
    player must draw into them within 10 seconds;
  - memory: the resident size is sampled every two seconds; the largest of
    the last fifth of the run may not exceed the largest of the first fifth
    (after a minute of warming up) by more than 10%.

The player keeps answers all the while ("keep answers = yes"). After the
random input come the endings: the player is started again and again, the
first gap of a Gap Fill exercise gets a new random word, and the player is
ended each way a learner's session ends: Alt+X and OK, the terminal closed
(the tmux server killed), kill with SIGTERM, SIGHUP, SIGINT and SIGQUIT, and
SIGKILL. The next start must show the word typed last (after SIGKILL, which
nothing can outlive, the word kept before it), no kept answers file may be
damaged, and no temporary file may be left in the state folder.

It prints what it sent and saw, and exits 1 when any check failed.

  soak.py --player /path/to/orvado --books /path/to/books --minutes 30
"""

import argparse
import collections
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HANG_SECONDS = 10
PROBE_SECONDS = 15
RSS_SECONDS = 2
GROWTH_ALLOWED = 1.10
WARM_UP_SECONDS = 60
ESCAPE_GAP_SECONDS = 0.15
# The File menu's Exit item, however wide the menu is.
FILE_MENU_EXIT = re.compile(r"Exit +Alt\+X")
# The one question before quitting with windows open.
QUIT_QUESTION = re.compile(r"║  Quit\? +║")

# tmux key names. Alt+X and Ctrl+C quit; they are never sent.
PLAIN_KEYS = (["Enter", "Escape", "Tab", "BTab", "BSpace", "DC", "Up", "Down", "Left", "Right", "Home", "End",
               "PPage", "NPage", "Space"] + ["F%d" % n for n in range(1, 11)] + ["S-F1", "S-F6", "M-F1", "M-F3",
                                                                                   "C-F5"])
ALT_KEYS = ["M-" + c for c in "abcdefghijklmnopqrstuvwyz"] + ["M-%d" % n for n in range(1, 10)]
CONTROL_KEYS = ["C-" + c for c in "abdefghjklnoprstuvwy"]
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,'-+"
WORDS = ["goes", "went", "I had left", "sommes", "the", "a", "Play", "sing", "home", "ont"]
SIZES = [(80, 25), (80, 25), (80, 50), (100, 30), (132, 43), (60, 20), (40, 12)]
# How the endings end the player; None is Alt+X, "close" kills the terminal.
ENDINGS = [None, "close", "TERM", "HUP", "INT", "QUIT", "KILL"]
# The exercise whose first gap the endings fill, and the gap's line.
ENDING_BOOK = "ENGLISH.BK"
ENDING_ROW = 3
ENDING_TITLE = "Routines and things happening now"
ENDING_GAP = re.compile(r"Somebody \(knock\) ►([A-Za-z']*)_")
SETTLE_SECONDS = 10


class Pane:
    """One tmux server of our own with one pane."""

    def __init__(self, directory, command, columns, rows):
        self.socket = os.path.join(directory, "tmux.sock")
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(columns), "-y", str(rows), command)
        self.tmux("set-option", "-g", "remain-on-exit", "on")
        self.tmux("set-option", "-g", "window-size", "manual")
        self.columns, self.rows = columns, rows
        self.recent = collections.deque(maxlen=40)  # the last inputs, told when the player ends
        self.screens = collections.deque(maxlen=4)  # and the screens they were sent to

    def tmux(self, *arguments):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        done = subprocess.run(["tmux", "-u", "-S", self.socket, *arguments], env=env, capture_output=True,
                              text=True, errors="replace")
        return done.stdout

    def screen(self):
        return self.tmux("capture-pane", "-p").split("\n")[: self.rows]

    def keys(self, *names):
        self.recent.append("keys " + " ".join(names))
        self.tmux("send-keys", *names)
        if names and names[-1] == "Escape":
            # An Escape and the next key within the player's wait for the
            # rest of a sequence (50 ms) are one Alt key: Escape, x is Alt+X.
            time.sleep(ESCAPE_GAP_SECONDS)

    def text(self, text):
        self.recent.append("text %r" % text)
        self.tmux("send-keys", "-l", text)

    def raw(self, data):
        self.recent.append("bytes %r" % data)
        self.tmux("send-keys", "-H", *["%02x" % b for b in data])

    def resize(self, columns, rows):
        self.recent.append("resize %dx%d" % (columns, rows))
        self.tmux("resize-window", "-x", str(columns), "-y", str(rows))
        self.columns, self.rows = columns, rows

    def close(self):
        self.tmux("kill-server")


def mouse(button, x, y, release=False):
    """An SGR mouse report (cells counted from 1)."""
    return ("\x1b[<%d;%d;%d%s" % (button, x + 1, y + 1, "m" if release else "M")).encode()


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class Soak:
    def __init__(self, pane, work, rng):
        self.pane, self.work, self.rng = pane, work, rng
        self.quit_questions = []  # the inputs before each, told at the end
        self.sent = {"keys": 0, "typed": 0, "mouse": 0, "resizes": 0, "books": 0, "quit questions cancelled": 0}

    def file_menu_open(self, screen):
        return any(FILE_MENU_EXIT.search(row) for row in screen)

    def exit_columns(self, screen):
        """The columns of the status line's Exit item, never clicked. The item
        takes clicks on the spaces around its text too."""
        last = screen[-1] if screen else ""
        at = last.find("Alt-X Exit")
        return range(max(0, at - 2), at + len("Alt-X Exit") + 2) if at >= 0 else range(0)

    def settled_screen(self):
        """The screen once the player has drawn what it was sent: the filter
        of quitting inputs must not look at a screen from before a menu opened."""
        screen = self.pane.screen()
        for _ in range(20):
            time.sleep(0.01)
            again = self.pane.screen()
            if again == screen:
                break
            screen = again
        return screen

    def one_input(self):
        screen = self.settled_screen()
        self.pane.screens.append("\n".join(screen))
        if any(QUIT_QUESTION.search(row) for row in screen):
            # A way out the filters did not foresee: answered Cancel, and
            # counted, so that the soak goes on and says so.
            self.quit_questions.append(list(self.pane.recent)[-6:])
            self.pane.keys("Escape")
            self.sent["quit questions cancelled"] += 1
            return
        if self.file_menu_open(screen):
            # Only ways out of the File menu: nothing there may choose Exit.
            self.pane.keys(self.rng.choice(["Escape", "Left", "Right"]))
            self.sent["keys"] += 1
            return
        r = self.rng.random()
        if r < 0.40:
            self.pane.keys(self.rng.choice(PLAIN_KEYS))
            self.sent["keys"] += 1
        elif r < 0.50:
            self.pane.keys(self.rng.choice(ALT_KEYS))
            self.sent["keys"] += 1
        elif r < 0.53:
            self.pane.keys(self.rng.choice(CONTROL_KEYS))
            self.sent["keys"] += 1
        elif r < 0.68:
            self.pane.text(self.rng.choice(WORDS) if self.rng.random() < 0.5 else self.rng.choice(LETTERS))
            self.sent["typed"] += 1
        elif r < 0.97:
            self.mouse(screen)
        elif r < 0.985:
            self.pane.resize(*self.rng.choice(SIZES))
            self.sent["resizes"] += 1
        else:
            self.open_exercise()

    def mouse(self, screen):
        columns, rows = self.pane.columns, self.pane.rows
        x, y = self.rng.randrange(columns), self.rng.randrange(rows)
        if y == rows - 1 and x in self.exit_columns(screen):
            x = 0
        kind = self.rng.random()
        if 0.55 <= kind < 0.80:
            # A drag stays off the menu bar and the status line: one that
            # opened the File menu or ended on Exit would choose Exit.
            y = self.rng.randrange(1, max(2, rows - 1))
        if kind < 0.55:
            button = 2 if kind < 0.05 else 0
            data = mouse(button, x, y) + mouse(button, x, y, release=True)
            if kind > 0.45:  # a double click
                data += data
        elif kind < 0.80:
            tx, ty = self.rng.randrange(columns), self.rng.randrange(1, max(2, rows - 1))
            data = mouse(0, x, y)
            steps = max(abs(tx - x), abs(ty - y), 1)
            for i in range(1, steps + 1):
                data += mouse(32, x + (tx - x) * i // steps, y + (ty - y) * i // steps)
            data += mouse(0, tx, ty, release=True)
        else:
            data = mouse(64 if self.rng.random() < 0.5 else 65, x, y)
        self.pane.raw(data)
        self.sent["mouse"] += 1

    def open_exercise(self):
        """Out of whatever is open, File / Open Book, a sample book, an exercise."""
        for _ in range(3):
            self.pane.keys("Escape")
        self.pane.keys("M-f")
        time.sleep(0.05)
        if self.file_menu_open(self.settled_screen()):
            self.pane.keys("o")
            if not any("Book to open" in row for row in self.settled_screen()):
                # Open Book is off while a book is open: the menu stays, and
                # a typed E would choose Exit.
                self.pane.keys("Escape")
                return
            self.pane.text(self.rng.choice(["ENGLISH.BK", "FRANCAIS.BK"]))
            self.pane.keys("Enter")
            time.sleep(0.1)
            for _ in range(self.rng.randrange(1, 12)):
                self.pane.keys("Down")
            self.pane.keys("Enter")
            self.sent["books"] += 1
        else:
            self.pane.keys("Escape")

    def draws_after_resize(self, deadline):
        """The terminal grows by two columns: the player must draw into them."""
        columns, rows = self.pane.columns, self.pane.rows
        self.pane.resize(columns + 2, rows)
        drawn = False
        while time.time() < deadline:
            screen = self.pane.screen()
            if any(len(row) > columns and row[columns:].strip() for row in screen[1 : rows - 1]):
                drawn = True
                break
            if self.ended():
                return True
            time.sleep(0.1)
        self.pane.resize(columns, rows)
        return drawn

    def ended(self):
        return os.path.exists(os.path.join(self.work, "status"))


def write_preferences(work):
    os.makedirs(os.path.join(work, "config", "orvado"), exist_ok=True)
    with open(os.path.join(work, "config", "orvado", "orvado.conf"), "w") as conf:
        conf.write("keep answers = yes\n")


def wait_until(what, seconds=SETTLE_SECONDS):
    """True once what() holds; False after `seconds`."""
    end = time.time() + seconds
    while time.time() < end:
        if what():
            return True
        time.sleep(0.05)
    return False


def alive(pid):
    """A zombie nobody waits for counts as ended."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


class Endings:
    """Starts the player, fills the exercise's first gap and ends the player
    each way in turn; each start checks what the one before kept."""

    def __init__(self, work, command, rng):
        self.work, self.command, self.rng = work, command, rng
        self.failures = []
        self.kept = None  # what the gap must show at the next start, when known
        self.done = collections.Counter()

    def file(self, name):
        return os.path.join(self.work, name)

    def start(self):
        for name in ("pid", "status"):
            if os.path.exists(self.file(name)):
                os.remove(self.file(name))
        pane = Pane(self.work, self.command, 80, 25)
        if not wait_until(lambda: os.path.exists(self.file("pid")) and open(self.file("pid")).read().strip()):
            pane.close()
            return None, None
        pid = int(open(self.file("pid")).read())
        if not wait_until(lambda: any("About" in row for row in pane.screen())):
            return pane, pid
        pane.keys("Enter")
        pane.keys("M-f")
        wait_until(lambda: any("Open Book" in row for row in pane.screen()))
        pane.keys("o")
        wait_until(lambda: any("Book to open" in row for row in pane.screen()))
        pane.text(ENDING_BOOK)
        pane.keys("Enter")
        wait_until(lambda: any("Contents of Book" in row for row in pane.screen()))
        for _ in range(ENDING_ROW):
            pane.keys("Down")
        pane.keys("Enter")
        wait_until(lambda: any(ENDING_TITLE in row for row in pane.screen()))
        return pane, pid

    def gap(self, pane):
        for row in pane.screen():
            found = ENDING_GAP.search(row)
            if found:
                return found.group(1)
        return None

    def round(self, way):
        pane, pid = self.start()
        if pane is None:
            self.failures.append("ending %s: the player did not start" % (way or "Alt+X"))
            return False
        try:
            screen = "\n".join(pane.screen())
            shown = self.gap(pane)
            if "damaged" in screen:
                self.failures.append("after %s the kept answers were damaged:\n%s" % (self.last, screen))
            elif self.kept is not None and shown != self.kept:
                self.failures.append("after %s the gap showed %r, not %r:\n%s" %
                                     (self.last, shown, self.kept, screen))
            word = "".join(self.rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(self.rng.randrange(3, 9)))
            pane.keys("End", *(["BSpace"] * len(shown or "")))
            pane.text(word)
            if not wait_until(lambda: self.gap(pane) == word):
                self.failures.append("ending %s: the typed word %r did not show" % (way or "Alt+X", word))
            self.end(pane, pid, way)
            if not wait_until(lambda: not alive(pid)):
                self.failures.append("ending %s: the player did not end" % (way or "Alt+X"))
                return False
            if way != "KILL":
                self.kept = word
        finally:
            pane.close()
        self.last = way or "Alt+X"
        self.done[self.last] += 1
        return True

    def end(self, pane, pid, way):
        if way is None:
            pane.keys("M-x")
            wait_until(lambda: any(QUIT_QUESTION.search(row) for row in pane.screen()))
            pane.keys("Enter")
        elif way == "close":
            pane.close()
        else:
            os.kill(pid, getattr(signal, "SIG" + way))

    def run(self, rounds):
        # The random input may have turned keeping off; what it left in the
        # gap is not known.
        write_preferences(self.work)
        self.last = "the random input"
        self.kept = None
        for _ in range(rounds):
            for way in ENDINGS:
                if not self.round(way):
                    return
        pane, pid = self.start()  # the last round's word
        if pane is not None:
            shown = self.gap(pane)
            if shown != self.kept:
                self.failures.append("after %s the gap showed %r, not %r" % (self.last, shown, self.kept))
            pane.close()
            wait_until(lambda: pid is None or not alive(pid))
        state = os.path.join(self.work, "state", "orvado")
        for name in sorted(os.listdir(state)) if os.path.isdir(state) else []:
            if ".new-" in name or ".damaged-" in name:
                self.failures.append("left in the state folder: " + name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--player", required=True, help="the installed orvado")
    parser.add_argument("--books", required=True, help="a folder holding ENGLISH.BK and FRANCAIS.BK")
    parser.add_argument("--minutes", type=float, default=5)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--ending-rounds", type=int, default=2, help="times every ending is tried")
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        print("soak: tmux is not installed", file=sys.stderr)
        return 2
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)

    work = tempfile.mkdtemp(prefix="orvado-soak-")
    for name in ("ENGLISH.BK", "FRANCAIS.BK"):
        shutil.copy(os.path.join(args.books, name), work)
    player = os.path.abspath(args.player)
    # Whatever the player is asked to keep (answers, reports, preferences)
    # stays in the soak's own folder; it keeps answers all the while.
    write_preferences(work)
    home = shlex.quote(work)
    command = ("cd %s && HOME=%s XDG_CONFIG_HOME=%s/config XDG_STATE_HOME=%s/state XDG_DATA_HOME=%s/data "
               "sh -c 'echo $$ > pid; exec %s 2> stderr'; echo $? > status" % (home, home, home, home, home,
                                                                              shlex.quote(player)))
    pane = Pane(work, command, 80, 25)
    soak = Soak(pane, work, rng)
    failures = []
    samples = []
    hangs = 0
    crashed = False
    elapsed = 0.0
    try:
        start = time.time()
        while not os.path.exists(os.path.join(work, "pid")) and time.time() - start < 10:
            time.sleep(0.05)
        pid = int(open(os.path.join(work, "pid")).read())
        time.sleep(0.5)
        pane.keys("Enter")  # past the About box
        end = start + args.minutes * 60
        next_rss = next_probe = time.time()
        while time.time() < end:
            if soak.ended():
                break
            soak.one_input()
            now = time.time()
            if now >= next_rss:
                kb = rss_kb(pid)
                if kb is not None:
                    samples.append((now - start, kb))
                next_rss = now + RSS_SECONDS
            if now >= next_probe:
                if not soak.draws_after_resize(time.time() + HANG_SECONDS):
                    hangs += 1
                    failures.append("hang: the screen did not change for %d s after a resize at %.0f s" %
                                    (HANG_SECONDS, now - start))
                    break
                next_probe = time.time() + PROBE_SECONDS
            time.sleep(0.005)
        elapsed = time.time() - start
        crashed = soak.ended()
        if crashed:
            status = open(os.path.join(work, "status")).read().strip()
            stderr = open(os.path.join(work, "stderr"), errors="replace").read().strip()
            failures.append("the player ended after %.0f s with status %s%s; the last inputs:\n    %s\n"
                            "  the last screens:\n%s" %
                            (elapsed, status, (": " + stderr) if stderr else "", "\n    ".join(pane.recent),
                             "\n--\n".join(pane.screens)))
    finally:
        pane.close()
    endings = Endings(work, command, rng)
    if not crashed and not hangs:
        wait_until(lambda: not alive(pid))
        endings.run(args.ending_rounds)
        failures.extend(endings.failures)

    print("soak: seed %d, %.1f minutes, %s" % (seed, elapsed / 60, args.player))
    print("  sent: %s" % ", ".join("%d %s" % (n, what) for what, n in soak.sent.items()))
    print("  events sent: %d" % sum(soak.sent.values()))
    if samples:
        warm = [kb for t, kb in samples if t >= min(WARM_UP_SECONDS, elapsed / 5)] or [kb for _, kb in samples]
        fifth = max(1, len(warm) // 5)
        first, last = max(warm[:fifth]), max(warm[-fifth:])
        peak = max(kb for _, kb in samples)
        print("  RSS: start %d kB, first fifth %d kB, peak %d kB, last fifth %d kB, end %d kB" %
              (samples[0][1], first, peak, last, samples[-1][1]))
        if last > first * GROWTH_ALLOWED:
            failures.append("memory grew from %d kB to %d kB (more than %d%%)" %
                            (first, last, round((GROWTH_ALLOWED - 1) * 100)))
    print("  hangs: %d, crashes: %d" % (hangs, 1 if crashed else 0))
    print("  endings with answers kept: %s" % (", ".join("%d %s" % (n, way) for way, n in endings.done.items()) or
                                               "none"))
    for inputs in soak.quit_questions:
        print("  a Quit? answered Cancel came after: " + "; ".join(inputs))
    for failure in failures:
        print("  FAILED: " + failure)
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("  left for a look: " + work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

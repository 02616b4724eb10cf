"""Many learners at once on the loopback: each logs in, opens the Gap Fill
exercise of the sample book, types steadily and marks everything every
so often, for a given time. Nothing may be lost: every learner's report
must be handed in with their last mark. Prints the key-to-echo latency
(p50, p99) and the memory each learner costs (the server's growth and
the learner's sandbox and player).

    load_test.py SERVER PLAYER BOOK [--learners 50] [--seconds 300]
"""
import argparse
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
import classroom_run  # noqa: E402
from classroom_run import Learner, alt  # noqa: E402

classroom_run.need_modules("websocket", "pyte")
parser = argparse.ArgumentParser()
parser.add_argument("server")
parser.add_argument("player")
parser.add_argument("book")
parser.add_argument("--learners", type=int, default=50)
parser.add_argument("--seconds", type=float, default=300)
parser.add_argument("--key-interval", type=float, default=0.2)
args = parser.parse_args()


def pss_kib(pid):
    """The process's share of the memory it uses: shared pages count in
    part, so a sum over processes adds up."""
    try:
        for line in open("/proc/%d/smaps_rollup" % pid):
            if line.startswith("Pss:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def descendants(pid):
    children = []
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            children += [int(c) for c in open("/proc/%d/task/%s/children" % (pid, task)).read().split()]
    except OSError:
        pass
    return children + [d for c in children for d in descendants(c)]


class Pupil(threading.Thread):
    def __init__(self, number):
        super().__init__(daemon=True)
        self.name_ = "Learner %02d" % number
        self.latencies = []
        self.marks = 0
        self.failure = None

    def run(self):
        try:
            self.lesson()
        except Exception as e:  # noqa: BLE001 - reported with the learner's name
            self.failure = "%s: %r" % (self.name_, e)

    def echo(self, keys):
        sent = time.monotonic()
        self.learner.keys(keys)
        self.learner.ws.settimeout(5)
        while True:
            opcode, data = self.learner.ws.recv_data()
            if opcode == 2:
                self.learner.stream.feed(data)
                self.latencies.append(time.monotonic() - sent)
                return

    def lesson(self):
        self.learner = learner = Learner(classroom)
        assert learner.enter(self.name_, "password-%s" % self.name_) == "ready"
        classroom_run.open_exercise(learner, 3, "Routines and things happening now")
        end = time.monotonic() + args.seconds
        next_mark = time.monotonic() + 10
        typed = 0
        while time.monotonic() < end:
            self.echo("x" if typed < 8 else "\x7f")  # eight letters, then rub them out
            typed = typed + 1 if typed < 15 else 0
            if time.monotonic() >= next_mark:
                learner.pump(0.1)
                learner.keys(alt("a"))
                learner.wait_for("Mark for exercise:")
                learner.keys(classroom_run.ESC)
                learner.pump(0.4)
                self.marks += 1
                next_mark = time.monotonic() + 20
            time.sleep(args.key_interval)
        learner.keys(alt("a"))  # the last mark of the lesson
        learner.wait_for("Mark for exercise:")
        self.marks += 1
        learner.pump(1)
        learner.close()


classroom = classroom_run.Classroom(args.server, args.player, [args.book],
                                    extra=["--max-learners", str(max(60, args.learners))])
try:
    idle_server = pss_kib(classroom.process.pid)
    pupils = [Pupil(n + 1) for n in range(args.learners)]
    for p in pupils:
        p.start()
        time.sleep(0.05)
    time.sleep(min(args.seconds / 2, 30) + 5)
    server_kib = pss_kib(classroom.process.pid)
    sandboxes_kib = sum(pss_kib(pid) for pid in descendants(classroom.process.pid))
    for p in pupils:
        p.join(args.seconds + 120)
    failures = [p.failure for p in pupils if p.failure]
    missing = []
    for p in pupils:
        key = p.name_.lower().replace(" ", "%20")
        if classroom_run.handed_in(classroom.state, key, "Routines and things happening now") is None:
            missing.append(p.name_)
    latencies = sorted(t for p in pupils for t in p.latencies)
    if latencies:
        p50 = statistics.median(latencies) * 1000
        p99 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))] * 1000
        print("%d learners for %d s: %d keys, key to echo p50 %.1f ms, p99 %.1f ms" %
              (args.learners, args.seconds, len(latencies), p50, p99))
    print("memory per learner: %.0f KiB in the server, %.0f KiB in the sandbox and player" %
          ((server_kib - idle_server) / args.learners, sandboxes_kib / args.learners))
    print("marks: %d, reports handed in: %d of %d" %
          (sum(p.marks for p in pupils), args.learners - len(missing), args.learners))
    for f in failures:
        print("failed: " + f)
    if missing:
        print("no report from: " + ", ".join(missing))
    bad = {p.name_ for p in pupils if p.failure} | set(missing)
    if bad:
        print(classroom.log_text()[-4000:])
    print("%d passed, %d failed" % (args.learners - len(bad), len(bad)))
    sys.exit(1 if bad else 0)
finally:
    classroom.close()

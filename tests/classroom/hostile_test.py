"""Hostile clients against the classroom: overlong and malformed frames,
text that is not UTF-8, names that try to leave the learner's folder,
wrong passwords in a loop, a thousand connections at once, a page that
never reads, keys in a flood, and paths out of the books and the
learner's folder typed into the player itself. Each is refused or
bounded, the server keeps serving the others, and nothing is written
outside the state folder."""
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import classroom_run  # noqa: E402
from classroom_run import ENTER, Learner, alt  # noqa: E402

classroom_run.need_modules("websocket", "pyte")
import websocket  # noqa: E402

server, player, book = sys.argv[1:4]
results = []


def case(name):
    def run(f):
        try:
            f()
            results.append((name, None))
        except Exception as e:  # noqa: BLE001 - each case reports its own failure
            results.append((name, e))
        assert classroom.alive(), "the server stopped during: " + name
    return run


def files_outside_state():
    found = set()
    for top, dirs, files in os.walk(classroom.root):
        if top.startswith(classroom.state):
            continue
        found.update(os.path.join(top, f) for f in files)
    return found


def closed_with(ws, status, reason):
    """The server closed the connection with `status` and logged `reason`.
    A close that crosses data still on its way is a reset instead of a
    close frame; the log tells it all the same."""
    ws.settimeout(10)
    seen = None
    try:
        while True:
            opcode, data = ws.recv_data(control_frame=True)
            if opcode == websocket.ABNF.OPCODE_CLOSE:
                seen = int.from_bytes(data[:2], "big")
                break
    except (websocket.WebSocketConnectionClosedException, ConnectionError):
        pass
    return seen in (status, None) and reason in classroom.log_text()


def a_learner_still_works(name="Control"):
    learner = Learner(classroom)
    answer = learner.enter(name, "control-password")
    assert answer == "ready", answer
    learner.wait_for("About")
    learner.close()


classroom = classroom_run.Classroom(server, player, [book], extra=["--max-learners", "6"])
before = files_outside_state()


@case("an overlong message is refused with 1009")
def _():
    ws = Learner(classroom).ws
    ws.send("login\n" + "x" * 9000)
    assert closed_with(ws, 1009, "a message over 8192 bytes")


@case("text that is not UTF-8 is refused with 1007")
def _():
    ws = Learner(classroom).ws
    ws.send_frame(websocket.ABNF.create_frame(b"login\n\xff\xfe\n", websocket.ABNF.OPCODE_TEXT))
    assert closed_with(ws, 1007, "a message that is not UTF-8")


@case("a binary message is refused with 1003")
def _():
    ws = Learner(classroom).ws
    ws.send_binary(b"\x00\x01")
    assert closed_with(ws, 1003, "a binary message")


@case("a page of another site cannot open the learners' or the teacher's protocol")
def _():
    for protocol in ["orvado-learner", "orvado-teacher"]:
        try:
            ws = websocket.create_connection("ws://127.0.0.1:%d/" % classroom.port, subprotocols=[protocol],
                                             origin="http://evil.example", timeout=10)
            ws.close()
            raise AssertionError("opened from another site: " + protocol)
        except (websocket.WebSocketBadStatusException, websocket.WebSocketConnectionClosedException,
                ConnectionError):
            pass
    assert "a page of another site" in classroom.log_text()


@case("malformed frames and requests close only their own connection")
def _():
    garbage = [
        b"\x00\xff\x13\x37" * 100,
        b"GET / HTTP/1.1\r\nHost: x\r\n" + b"X-Long: " + b"a" * 100000 + b"\r\n\r\n",
        b"GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
        b"Sec-WebSocket-Protocol: orvado-learner\r\n\r\n" + b"\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff",
    ]
    for g in garbage:
        s = socket.create_connection(("127.0.0.1", classroom.port))
        try:
            s.sendall(g)
            s.settimeout(15)
            while s.recv(65536):
                pass
        except OSError:
            pass
        s.close()
    a_learner_still_works()


@case("names that would leave the learner's folder are refused")
def _():
    learner = Learner(classroom)
    for name, reason in [("../x", "A name cannot hold"), (".", "A name needs a letter"), ("", "Type your name."),
                         ("a" * 1000, "A name has at most 40 letters."), ("/etc", "A name cannot hold"),
                         ("..", "A name needs a letter")]:
        answer = learner.login(name, "password", new=True)
        assert answer.startswith("refused " + reason), (name[:20], answer)
    learner.login("a" * 10000, "password", new=True)  # more than a message may hold
    assert closed_with(learner.ws, 1009, "a message over 8192 bytes")
    assert sorted(os.listdir(os.path.join(classroom.state, "learners"))) == ["control"]


@case("wrong passwords in a loop are slowed down and the others are served")
def _():
    owner = Learner(classroom)
    assert owner.login("Dora", "right-one") == "new Dora"
    assert owner.login("Dora", "right-one", new=True) == "ready"
    owner.close()
    attacker = Learner(classroom)
    answered = []
    for _ in range(4):
        assert attacker.login("Dora", "wrong") == "refused That name and password do not match."
        answered.append(time.monotonic())
    # 1 s, 2 s, then 4 s between the answers: a lower bound, never flaky.
    assert answered[3] - answered[2] >= 3.9, answered
    a_learner_still_works("Eve")
    assert "refused page 127.0.0.1 (Dora): a wrong password" in classroom.log_text()
    assert "right-one" not in classroom.log_text() and "wrong\n" not in classroom.log_text()
    attacker.close()


# Held by a process of its own, so that this one's sockets stay few.
CROWD = r"""
import resource, socket, sys
import websocket
port = int(sys.argv[1])
crowd = [socket.create_connection(("127.0.0.1", port)) for _ in range(1000)]
pages = []
for _ in range(150):
    try:
        pages.append(websocket.create_connection("ws://127.0.0.1:%d/" % port, subprotocols=["orvado-learner"],
                                                 timeout=20))
    except Exception:
        pass
print(len(pages), flush=True)
sys.stdin.read()
"""


@case("a thousand connections at once are bounded and a learner still gets in")
def _():
    import subprocess
    crowd = subprocess.Popen([sys.executable, "-c", CROWD, str(classroom.port)], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True)
    try:
        crowd.stdout.readline()
        a_learner_still_works()
    finally:
        crowd.stdin.close()
        crowd.wait(timeout=60)
    assert "too many pages waiting to log in" in classroom.log_text()
    a_learner_still_works()


@case("keys in a flood are dropped past the rate and logged")
def _():
    learner = Learner(classroom)
    assert learner.login("Control", "control-password") == "ready"
    for _ in range(40):
        learner.keys("z" * 1000)
    learner.pump(0.5)
    assert "keys faster than 2000 bytes a second (dropped)" in classroom.log_text()
    learner.close()


def escape(learner):
    learner.keys(classroom_run.ESC)
    learner.pump(0.4)  # a lone Esc, not the start of an Alt key


def refused_in_dialog(learner, menu_key, title, typed):
    learner.keys(alt("f"))
    learner.wait_for("Open Book")
    learner.keys(menu_key)
    learner.wait_for(title)
    learner.keys(typed + ENTER)
    learner.wait_for("Choose a file in this folder.")
    learner.keys(ENTER)
    learner.pump(0.3)
    escape(learner)


@case("paths out of the books and the learner's folder are refused in the player")
def _():
    learner = Learner(classroom)
    assert learner.enter("Finn", "finn-password") == "ready"
    classroom_run.past_about(learner)
    for typed in ["../../../etc/passwd", "/etc/passwd", "..", "/usr/share/*.*", "../*.BK"]:
        refused_in_dialog(learner, "o", "Book to open", typed)
    learner.keys(alt("f"))
    learner.wait_for("Open Book")
    assert "Change Dir" not in learner.text(), learner.text()
    escape(learner)
    classroom_run.open_book(learner, "ENGLISH.BK")
    for _ in range(3):
        learner.keys(classroom_run.DOWN)
    learner.keys(ENTER)
    learner.wait_for("Routines and things happening now")
    learner.keys("is knocking")
    learner.keys(alt("a"))
    learner.wait_for("Mark for exercise:1/9")
    escape(learner)
    for typed in ["../../x.txt", "/books/x.txt", "/hand-in/x.txt", "/tmp/x.txt", "../state/x.txt"]:
        refused_in_dialog(learner, "s", "Save Results", typed)
    learner.keys(alt("f"))
    learner.wait_for("Open Book")
    learner.keys("s")
    learner.wait_for("Save Results")
    learner.keys("mine.txt" + ENTER)
    learner.wait_for("Results saved in mine.txt.")
    learner.close()
    home = os.path.join(classroom.state, "learners", "finn", "home")
    assert os.path.exists(os.path.join(home, "mine.txt"))
    assert os.path.exists(os.path.join(classroom.state, "results", "finn", "ENGLISH.csv"))
    assert sorted(os.listdir(classroom.books)) == ["ENGLISH.BK"]


@case("a page that never reads is dropped and the others go on")
def _():
    lazy = Learner(classroom, columns=400, rows=200)
    assert lazy.enter("Gus", "gus-password") == "ready"
    lazy.ws.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    lazy.ws.sock.setblocking(False)
    for i in range(400):  # every new size draws the whole screen again
        try:
            lazy.ws.send("r%d %d" % (300 + i % 2 * 100, 200))
        except Exception:  # noqa: BLE001 - a full socket
            break
        time.sleep(0.01)
    a_learner_still_works()
    deadline = time.time() + 60
    while "took no output for 30 seconds" not in classroom.log_text() and time.time() < deadline:
        time.sleep(1)
    assert "took no output for 30 seconds" in classroom.log_text()
    status = open("/proc/%d/status" % classroom.process.pid).read()
    rss = int(next(line.split()[1] for line in status.splitlines() if line.startswith("VmRSS")))
    assert rss < 200 * 1024, "the server holds %d KiB" % rss
    a_learner_still_works()


try:
    pass
finally:
    failed = [(n, e) for n, e in results if e is not None]
    outside = files_outside_state() - before
    if outside:
        failed.append(("nothing is written outside the state folder", AssertionError(sorted(outside))))
    for name, error in results:
        print(("FAILED " if error else "ok ") + name + ("" if error is None else ": %r" % error))
    if failed:
        lines = classroom.log_text().splitlines()
        repeated = "too many pages"
        print("\n".join([line for line in lines if repeated not in line] +
                        ["(and %d refusals of too many pages)" % sum(repeated in line for line in lines)]))
    classroom.close()
    print("%d passed, %d failed" % (len(results) - len(failed) + (1 if not outside else 0), len(failed)))
    sys.exit(1 if failed else 0)

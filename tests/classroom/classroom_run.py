"""A classroom for the tests: orvado-classroom on a free port of the
loopback with a fresh state folder, the sample books and password files,
and WebSocket learners that log in and read the player's screen through
a terminal emulator (python3-pyte)."""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's code for a skipped test (SKIP_RETURN_CODE)


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


def need_modules(*names):
    for name in names:
        try:
            __import__(name)
        except ImportError:
            skip("the Python module %s is missing (Debian: python3-%s)" % (name, name))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Classroom:
    """orvado-classroom started in a folder of its own; `stop` ends it with
    SIGTERM, `start` starts it again on the same folders."""

    def __init__(self, server, player, books, class_password=None, teacher_password="teach-me", extra=()):
        if not os.access("/usr/bin/bwrap", os.X_OK):
            skip("bubblewrap is not installed: the classroom's players cannot be fenced")
        self.server, self.player = server, player
        self.root = tempfile.mkdtemp(prefix="orvado-classroom-")
        self.books = os.path.join(self.root, "books")
        self.state = os.path.join(self.root, "state")
        os.mkdir(self.books)
        for name in books:
            shutil.copy(name, self.books)
        self.args = ["--books", self.books, "--state", self.state, "--player", player]
        self.teacher_password = teacher_password
        self.class_password = class_password
        if teacher_password:
            self.args += ["--teacher-password-file", self.password_file("teacher", teacher_password)]
        if class_password:
            self.args += ["--password-file", self.password_file("class", class_password)]
        if os.environ.get("ORVADO_SANITIZED_PLAYER") == "1":
            self.args += ["--player-memory", "0"]  # the sanitizers reserve far more address space
        self.args += list(extra)
        self.process = None
        self.log = os.path.join(self.root, "server.log")
        self.start()

    def password_file(self, name, password):
        path = os.path.join(self.root, name + ".pw")
        hashed = subprocess.run([self.server, "--hash-password"], input=password + "\n", capture_output=True,
                                text=True, check=True).stdout
        with open(path, "w") as f:
            f.write(hashed)
        return path

    def start(self):
        self.port = free_port()
        self.process = subprocess.Popen([self.server] + self.args + ["--port", str(self.port)],
                                        stdout=open(self.log, "a"), stderr=subprocess.STDOUT)
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("the server ended at once:\n" + self.log_text())
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the server does not answer")

    def url(self, path="/"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def stop(self, sig=signal.SIGTERM):
        if self.process and self.process.poll() is None:
            self.process.send_signal(sig)
            self.process.wait(timeout=30)
        code = self.process.returncode if self.process else None
        self.process = None
        return code

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def log_text(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


class Learner:
    """A learner's page without a browser: the learner protocol over a
    WebSocket, the terminal's bytes fed into a pyte screen."""

    def __init__(self, classroom, columns=80, rows=25):
        import pyte
        import websocket
        self.websocket = websocket
        self.ws = websocket.create_connection("ws://127.0.0.1:%d/" % classroom.port,
                                              subprotocols=["orvado-learner"], timeout=10)
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.columns, self.rows = columns, rows
        self.texts = []
        self.last_key = 0.0
        self.hello = self.ws.recv()

    def login(self, name, password, class_password="", new=False):
        """The page's answer to the login: "ready", "new NAME", "refused ..."."""
        self.ws.send("\n".join(["login", name, password, class_password, "1" if new else "0",
                                str(self.columns), str(self.rows)]))
        return self.ws.recv()

    def enter(self, name, password, class_password=""):
        """Logs in as the page does: a name it does not know is asked for
        the password again, which makes the learner."""
        answer = self.login(name, password, class_password, new=False)
        if answer.startswith("new "):
            answer = self.login(name, password, class_password, new=True)
        return answer

    # A person's keys are some milliseconds apart; the player may take an
    # Esc that follows another key within a millisecond as a lone Esc.
    KEY_GAP = 0.03

    def keys(self, text):
        wait = self.last_key + self.KEY_GAP - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        self.ws.send("k" + text)
        self.last_key = time.monotonic()

    def pump(self, seconds=0.2):
        """Takes what arrives during `seconds`; false when the connection closed."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                left = deadline - time.monotonic()
                if left <= 0:
                    return True
                self.ws.settimeout(left)
                opcode, data = self.ws.recv_data()
                if opcode == 2:
                    self.stream.feed(data)
                elif opcode == 1:
                    self.texts.append(data.decode())
                elif opcode == 8:
                    return False
        except self.websocket.WebSocketTimeoutException:
            return True
        except (self.websocket.WebSocketConnectionClosedException, ConnectionError, OSError):
            return False

    def text(self):
        return "\n".join(self.screen.display)

    def wait_for(self, wanted, seconds=15):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if wanted in self.text():
                return True
            if not self.pump(0.1):
                break
        raise AssertionError("%r not on the screen:\n%s" % (wanted, self.text()))

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


def handed_in(state, key, exercise, book="ENGLISH"):
    """The learner's name and the score of `exercise` out of its maximum in
    the report the learner's player handed in, or None."""
    import csv
    path = os.path.join(state, "results", key, book + ".csv")
    if not os.path.exists(path):
        return None
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    heading = rows[0]
    for row in rows[1:]:
        cells = dict(zip(heading, row))
        if cells.get("Row") == "exercise" and cells.get("Exercise") == exercise:
            return cells["Learner"], int(cells["Score"]), int(cells["Out of"])
    return None


ESC = "\x1b"
ENTER = "\r"
DOWN = ESC + "[B"


def alt(letter):
    return ESC + letter


def past_about(learner):
    learner.wait_for("About")
    learner.keys(ENTER)
    learner.pump(0.3)


def open_book(learner, book="ENGLISH.BK"):
    """File / Open Book, then the book's contents."""
    learner.keys(alt("f"))
    learner.wait_for("Open Book")
    learner.keys("o")
    learner.wait_for("Book to open")
    learner.keys(book + ENTER)
    learner.wait_for("Contents of Book")


def open_exercise(learner, downs, title, book="ENGLISH.BK", contents_show=None):
    """Past the About box, the book's contents (showing `contents_show`
    when it is given), and the exercise `downs` rows below the top of the
    contents, once its title shows."""
    past_about(learner)
    open_book(learner, book)
    if contents_show:
        learner.wait_for(contents_show)
    for _ in range(downs):
        learner.keys(DOWN)
    learner.keys(ENTER)
    learner.wait_for(title)

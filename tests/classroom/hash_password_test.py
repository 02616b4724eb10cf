"""orvado-classroom --hash-password as a teacher types it on a terminal:
the password unseen, and again, so that a slip does not lock the teacher
out of their page; from a pipe it reads one line."""
import os
import pty
import subprocess
import sys
import time

server = sys.argv[1]


def on_terminal(*lines):
    """Runs --hash-password on a pseudo-terminal, answering each prompt."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(server, [server, "--hash-password"])
    seen = b""
    for line in lines:
        deadline = time.time() + 10
        while not seen.rstrip().endswith(b":") and time.time() < deadline:
            try:
                seen += os.read(fd, 1024)
            except OSError:  # the program has ended
                break
        os.write(fd, line.encode() + b"\n")
        seen += b"|"
    out = b""
    while True:
        try:
            chunk = os.read(fd, 1024)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), (seen + out).decode(errors="replace")


code, text = on_terminal("river-stone", "river-stone")
assert code == 0 and "Password:" in text and "Again:" in text and "$argon2id$" in text, text
assert "river-stone" not in text, "the password is never shown"
code, text = on_terminal("river-stone", "river-stnoe")
assert code == 1 and "the two passwords are not the same" in text and "$argon2id$" not in text, text
piped = subprocess.run([server, "--hash-password"], input="river-stone\n", capture_output=True, text=True)
assert piped.returncode == 0 and piped.stdout.startswith("$argon2id$"), piped
print("3 passed, 0 failed")

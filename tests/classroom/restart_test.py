"""A lesson that goes on across a dropped connection and a restarted
server: the learner's player waits for them to come back; SIGTERM to the
server has every player keep its answers, even those typed a moment
before, so that after a new start nothing is lost; a learner who stays
away past the wait finds their answers kept too; nobody else opens the
learner's answers."""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import classroom_run  # noqa: E402
from classroom_run import DOWN, ENTER, Learner, alt  # noqa: E402

classroom_run.need_modules("websocket", "pyte")
server, player, book = sys.argv[1:4]
classroom = classroom_run.Classroom(server, player, [book], class_password="class-pass",
                                    extra=["--keep-minutes", "1"])
passed = 0
try:
    hana = Learner(classroom)
    assert hana.hello == "hello 1", "a class password is asked for"
    assert hana.login("Hana", "hana-pass", "wrong") == "refused The class password is not right."
    assert hana.login("Hana", "hana-pass", "class-pass") == "new Hana"
    assert hana.login("Hana", "hana-pass", "class-pass", new=True) == "ready"
    classroom_run.past_about(hana)
    classroom_run.open_book(hana)
    for _ in range(3):
        hana.keys(DOWN)
    hana.keys(ENTER)
    hana.wait_for("Routines and things happening now")
    hana.keys("is knocking")
    hana.keys(alt("a"))
    hana.wait_for("Mark for exercise:1/9")
    hana.keys(classroom_run.ESC)
    hana.pump(0.4)
    hana.keys(DOWN + "boils")
    hana.wait_for("boils")

    # The connection drops; the page comes back to the same player, drawn whole.
    hana.ws.sock.close()
    again = Learner(classroom)
    assert again.login("Hana", "hana-pass", "class-pass") == "ready"
    again.wait_for("Routines and things happening now")
    again.wait_for("boils")
    passed += 1

    # Someone else with Hana's name but not her password sees nothing.
    intruder = Learner(classroom)
    assert intruder.login("hana", "guess", "class-pass") == "refused That name and password do not match."
    intruder.close()
    passed += 1

    again.keys(DOWN + "is")  # typed a moment before the server stops
    again.wait_for("►is_")
    assert classroom.stop() == 0, "SIGTERM ends the server cleanly"
    assert any(t.startswith("bye The classroom is closing.") for t in again.texts) or not again.pump(1)
    state = classroom.state
    assert glob.glob(os.path.join(state, "learners", "hana", "home", "state", "orvado", "*.kept"))
    assert classroom_run.handed_in(state, "hana", "Routines and things happening now") == ("Hana", 1, 9)
    assert "stopping: every player keeps its answers and ends (1 running)" in classroom.log_text()
    passed += 1

    # After the restart Hana types her name in lower case: the same
    # learner, and her reports go on carrying the name she chose.
    classroom.start()
    back = Learner(classroom)
    assert back.login("hana", "hana-pass", "class-pass") == "ready"
    classroom_run.past_about(back)
    classroom_run.open_book(back)
    for _ in range(3):
        back.keys(DOWN)
    back.keys(ENTER)
    back.wait_for("Routines and things happening now")
    back.wait_for("is knocking")
    back.wait_for("boils")
    back.wait_for("(not / usually / drive) _is_")
    back.keys(alt("a"))
    back.wait_for("Mark for exercise:2/9")
    assert classroom_run.handed_in(state, "hana", "Routines and things happening now") == ("Hana", 2, 9)
    assert "Hana started from" in classroom.log_text()
    back.close()
    passed += 1

    # Away past the wait: the player keeps the answers and ends by itself.
    ivo = Learner(classroom)
    assert ivo.enter("Ivo", "ivo-pass", "class-pass") == "ready"
    classroom_run.past_about(ivo)
    classroom_run.open_book(ivo)
    for _ in range(3):
        ivo.keys(DOWN)
    ivo.keys(ENTER)
    ivo.wait_for("Routines and things happening now")
    ivo.keys("knocks")
    ivo.wait_for("knocks")
    ivo.ws.sock.close()
    deadline = classroom_run.time.time() + 90
    while "Ivo's player ended" not in classroom.log_text() and classroom_run.time.time() < deadline:
        classroom_run.time.sleep(1)
    assert "Ivo stayed away 1 minute; the player saves and ends" in classroom.log_text()
    assert "Ivo's player ended" in classroom.log_text()
    ivo = Learner(classroom)
    assert ivo.login("Ivo", "ivo-pass", "class-pass") == "ready"
    classroom_run.past_about(ivo)
    classroom_run.open_book(ivo)
    for _ in range(3):
        ivo.keys(DOWN)
    ivo.keys(ENTER)
    ivo.wait_for("knocks")
    ivo.close()
    passed += 1

    assert classroom.stop() == 0
    assert os.path.exists(os.path.join(state, "results", "hana", "ENGLISH.csv"))
    removed = classroom_run.subprocess.run([server, "--remove-learner", "Hana", "--state", state], capture_output=True,
                                           text=True)
    assert removed.returncode == 0, removed.stderr
    assert not os.path.exists(os.path.join(state, "learners", "hana"))
    assert not os.path.exists(os.path.join(state, "results", "hana"))
    passed += 1
    print("%d passed, 0 failed" % passed)
except Exception:
    print(classroom.log_text())
    print("%d passed, 1 failed" % passed)
    raise
finally:
    classroom.close()

"""A book in another code page through the classroom: the page receives
its letters as UTF-8 and the learner's typed letters reach the book's
page, in both directions through the server and the sandboxed player."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import classroom_run  # noqa: E402
from classroom_run import DOWN, Learner, alt  # noqa: E402

classroom_run.need_modules("websocket", "pyte")
server, player, book = sys.argv[1:4]
polish = os.path.join(os.path.dirname(book), "POLSKI.BK")
if not os.path.exists(polish):
    classroom_run.skip("no POLSKI.BK beside " + book)
classroom = classroom_run.Classroom(server, player, [polish])
try:
    lucja = Learner(classroom)
    assert lucja.enter("Łucja", "hasło-łucji") == "ready"
    classroom_run.open_exercise(lucja, 2, "Rodzaj męski: ten, żeński: ta", "POLSKI.BK", "Polski dla początkujących")
    lucja.keys("Ten")
    lucja.keys(alt("c"))
    lucja.wait_for("Correct!")
    lucja.keys(classroom_run.ESC)
    lucja.pump(0.4)
    lucja.keys(DOWN + "żółć")
    lucja.wait_for("żółć")
    lucja.keys(alt("a"))
    lucja.wait_for("Mark for exercise:")
    lucja.close()
    marked = classroom_run.handed_in(classroom.state, "%C5%81ucja", "Ten, ta czy to?", "POLSKI")
    assert marked is not None and marked[0] == "Łucja", marked
    print("1 passed, 0 failed")
except Exception:
    print(classroom.log_text())
    print("0 passed, 1 failed")
    raise
finally:
    classroom.close()

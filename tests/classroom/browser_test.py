"""The classroom in a real browser: a learner opens the page in headless
Chromium, gives a name and a password, opens a book with Alt and a mouse
click, types into a gap (an accented letter too), marks it and sees
"Correct!", marks everything, and the screen follows a resized window;
the teacher's page then shows the learner's mark."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import classroom_run  # noqa: E402

server, player, book = sys.argv[1:4]
if not os.access("/usr/bin/chromium", os.X_OK):
    classroom_run.skip("chromium is not installed: the browser test is skipped")
classroom_run.need_modules("websocket")
from headless_chromium import Chromium  # noqa: E402

SCREEN = "document.querySelector('.xterm-rows') ? document.querySelector('.xterm-rows').innerText : ''"


def on_screen(text):
    return "(%s).includes(%r)" % (SCREEN, text)


def cell_centre(column, row):
    """Where the terminal shows a cell, in CSS pixels."""
    box = browser.evaluate("(() => { const r = document.querySelector('.xterm-screen').getBoundingClientRect();"
                           " const rows = document.querySelectorAll('.xterm-rows > div').length;"
                           " const cols = document.querySelector('.xterm-rows > div').textContent.length;"
                           " return [r.left, r.top, r.width, r.height, cols, rows]; })()")
    left, top, width, height, cols, rows = box
    return left + (column + 0.5) * width / cols, top + (row + 0.5) * height / rows


def rows_shown():
    return browser.evaluate("document.querySelectorAll('.xterm-rows > div').length")


classroom = classroom_run.Classroom(server, player, [book])
browser = Chromium()
try:
    browser.navigate(classroom.url("/"))
    browser.wait_until("document.getElementById('name') !== null")
    tall = browser.evaluate("[document.documentElement.scrollHeight, innerHeight]")
    assert tall[0] <= tall[1], "the login page fits the window: %r" % tall
    browser.evaluate("document.getElementById('name').value = 'Zoë Martin'")
    browser.evaluate("document.getElementById('password').value = 'apple tree'")
    # Until the answer comes (half a minute after many wrong passwords) the
    # page says it is at work.
    said = browser.evaluate("document.getElementById('start').click(), document.getElementById('message').textContent")
    assert said == "Checking your password...", said
    browser.wait_until("!document.getElementById('again-row').hidden")
    assert "Nobody called Zoë Martin is here yet" in browser.evaluate("document.getElementById('message').textContent")
    browser.evaluate("document.getElementById('again').value = 'apple tree'")
    browser.evaluate("document.getElementById('start').click()")

    browser.wait_until(on_screen("About"))
    browser.press("Enter")
    browser.wait_until("!" + on_screen("About"))
    browser.click(*cell_centre(3, 0))  # "File" on the menu bar
    browser.wait_until(on_screen("Open Book..."))
    browser.press("Escape")
    browser.wait_until("!" + on_screen("Open Book..."))
    browser.press("f", alt=True)
    browser.wait_until(on_screen("Open Book"))
    browser.press("o")
    browser.wait_until(on_screen("Book to open"))
    browser.insert_text("ENGLISH.BK")
    browser.press("Enter")
    browser.wait_until(on_screen("Contents of Book"))
    for _ in range(3):
        browser.press("ArrowDown")
    browser.press("Enter")
    browser.wait_until(on_screen("Routines and things happening now"))
    browser.insert_text("is knocking")
    browser.wait_until(on_screen("is knocking"))
    browser.press("c", alt=True)
    browser.wait_until(on_screen("Correct!"))
    browser.press("Escape")
    browser.press("a", alt=True)
    browser.wait_until(on_screen("Mark for exercise:1/9"))
    browser.press("Escape")
    browser.press("ArrowDown")
    browser.insert_text("bouillé")
    browser.wait_until(on_screen("bouillé"))

    tall = rows_shown()
    browser.resize_window(1000, 600)
    browser.wait_until("document.querySelectorAll('.xterm-rows > div').length < %d" % tall)
    browser.wait_until("(() => { const r = document.querySelectorAll('.xterm-rows > div');"
                       " return r[r.length - 1].textContent.includes('F1 Help'); })()")
    assert rows_shown() >= 25, "never fewer than the player's 25 lines"
    browser.wait_until(on_screen("Routines and things happening now"))
    if os.environ.get("ORVADO_SCREENSHOTS"):
        browser.screenshot(os.path.join(os.environ["ORVADO_SCREENSHOTS"], "learner.png"))

    # The learner reloads the page and comes back to the same player, in a
    # terminal that knows none of the modes the player set at its start:
    # the mouse works there too, and a change of size still shows the
    # whole screen, the menu bar on the first line.
    browser.navigate(classroom.url("/"))
    browser.wait_until("document.getElementById('name') !== null")
    browser.evaluate("document.getElementById('name').value = 'Zoë Martin'")
    browser.evaluate("document.getElementById('password').value = 'apple tree'")
    browser.evaluate("document.getElementById('start').click()")
    browser.wait_until(on_screen("Routines and things happening now"))
    browser.click(*cell_centre(3, 0))
    browser.wait_until(on_screen("Open Book..."))
    browser.press("Escape")
    browser.wait_until("!" + on_screen("Open Book..."))
    browser.resize_window(1280, 900)
    browser.wait_until("document.querySelectorAll('.xterm-rows > div').length > 25")
    browser.wait_until("(() => { const r = document.querySelectorAll('.xterm-rows > div');"
                       " return r[0].textContent.includes('File') &&"
                       " r[r.length - 1].textContent.includes('F1 Help'); })()")

    browser.navigate(classroom.url("/teacher/"))
    browser.evaluate("document.getElementById('password').value = %r" % classroom.teacher_password)
    browser.evaluate("document.querySelector('#login button').click()")
    browser.wait_until("!document.getElementById('class').hidden")
    browser.wait_until("document.getElementById('results').srcdoc.includes('1/9')")
    page = browser.evaluate("document.getElementById('results').srcdoc")
    assert "Zoë Martin" in page and "Routines and things happening now" in page, page
    browser.wait_until("document.getElementById('learners').innerText.includes('Zoë Martin')")
    assert browser.evaluate("document.getElementById('csv').href.startsWith('blob:')")
    named = browser.evaluate("[document.getElementById('csv').download, document.getElementById('page').download]")
    assert named == ["English Grammar Practice (Intermediate) - class results.csv",
                     "English Grammar Practice (Intermediate) - class results.html"], named
    if os.environ.get("ORVADO_SCREENSHOTS"):
        browser.screenshot(os.path.join(os.environ["ORVADO_SCREENSHOTS"], "teacher.png"))

    # The classroom goes away under an open login page: Start says so
    # rather than doing nothing.
    browser.navigate(classroom.url("/"))
    browser.wait_until("document.getElementById('name') !== null")
    classroom.stop()
    browser.evaluate("document.getElementById('name').value = 'Zoë Martin'")
    browser.evaluate("document.getElementById('password').value = 'apple tree'")
    browser.evaluate("document.getElementById('start').click()")
    browser.wait_until("document.getElementById('message').textContent =="
                       " 'The classroom cannot be reached. Try again in a moment.'")
    print("1 passed, 0 failed")
finally:
    browser.close()
    log = classroom.log_text()
    classroom.close()
    if sys.exc_info()[0] is not None:
        print(log)

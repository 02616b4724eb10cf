"""Replays what the program sent to a terminal into pyte's terminal emulator
and compares the screen after each step with the frame the program meant
to show. Input (the file named on the command line), for each step:

    step <columns> <rows> <cursor shown 0/1> <x> <y> <check visibility 0/1> <output length>\\n
    <output bytes>
    <one line per row: for each cell "code point,foreground,background,flags"
     separated by blanks; flags b (bold or bright), r (reverse), u (underline)>

Prints every difference and exits 1 if there was one."""

import sys

import pyte

AIXTERM = {90 + i: name for i, name in enumerate(
    ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"])}


class Screen(pyte.Screen):
    # pyte 0.8 takes a private mode restore (CSI ? Pm r) for margins.
    def set_margins(self, *args, **kwargs):
        if kwargs.get("private"):
            return
        super().set_margins(*args)

    # pyte 0.8 erases only the cells that were written before.
    def erase_in_display(self, how=0, *args, **kwargs):
        rows = range(self.cursor.y + 1, self.lines) if how == 0 else range(self.cursor.y) if how == 1 else range(self.lines)
        for y in rows:
            line = self.buffer[y]
            for x in range(self.columns):
                line[x] = self.cursor.attrs
        if how in (0, 1):
            self.erase_in_line(how)

    # pyte 0.8 shows the bright colours (90-97) as bold: kept apart here,
    # as a terminal keeps them.
    def select_graphic_rendition(self, *attrs):
        attrs = list(attrs) or [0]
        i = 0
        while i < len(attrs):
            a = attrs[i]
            if a in AIXTERM:
                self.cursor.attrs = self.cursor.attrs._replace(fg="bright" + AIXTERM[a])
                i += 1
            elif a in (38, 48) and i + 2 < len(attrs):
                super().select_graphic_rendition(*attrs[i:i + 3])
                i += 3
            else:
                super().select_graphic_rendition(a)
                i += 1


def look(char):
    flags = ("b" if char.bold else "") + ("r" if char.reverse else "") + ("u" if char.underscore else "")
    return "%d,%s,%s,%s" % (ord(char.data or " "), char.fg, char.bg, flags)


def main():
    data = open(sys.argv[1], "rb").read()
    screen = None
    stream = None
    at = 0
    step = 0
    failures = 0
    while at < len(data):
        end = data.index(b"\n", at)
        words = data[at:end].decode().split()
        at = end + 1
        columns, rows, shown, x, y, check, length = map(int, words[1:])
        if screen is None:
            screen = Screen(columns, rows)
            stream = pyte.ByteStream(screen)
        elif (screen.columns, screen.lines) != (columns, rows):
            screen.resize(rows, columns)
        stream.feed(data[at:at + length])
        at += length
        wanted = []
        for _ in range(rows):
            end = data.index(b"\n", at)
            wanted.append(data[at:end].decode().split(" "))
            at = end + 1
        problems = []
        for row in range(rows):
            for column in range(columns):
                got = look(screen.buffer[row][column])
                if got != wanted[row][column]:
                    problems.append("at %d,%d: %s instead of %s" % (column, row, got, wanted[row][column]))
        if shown and (screen.cursor.x, screen.cursor.y) != (x, y):
            problems.append("cursor at %d,%d instead of %d,%d" % (screen.cursor.x, screen.cursor.y, x, y))
        if check and screen.cursor.hidden == bool(shown):
            problems.append("cursor %s" % ("hidden" if shown else "shown"))
        if problems:
            failures += 1
            print("step %d: %d differences, first: %s" % (step, len(problems), "; ".join(problems[:5])))
        step += 1
    print("%d steps replayed, %d with differences" % (step, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

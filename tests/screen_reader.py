#!/usr/bin/python3
"""Plays the game through the desktop's accessibility bus, as a screen reader user would.

Started by screen_reader.sh, which runs the buses, the display and the game. With --enable it
only tells the bus that a screen reader is running, as one does when it starts. Otherwise it
reads the running game with pyatspi, listening to the events a screen reader speaks from, and
plays it with real key presses (xdotool): it deals, walks the focus frame, makes a move, switches
to English and follows the about window's links.
"""

import argparse
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

RANKS = {
    "it": ["Asso", "Due", "Tre", "Quattro", "Cinque", "Sei", "Sette", "Otto"],
    "en": ["Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"],
}
# Suits 1..4 are clubs, spades, diamonds and hearts.
SUITS = {"it": ["Fiori", "Picche", "Quadri", "Cuori"], "en": ["Clubs", "Spades", "Diamonds", "Hearts"]}
OF = {"it": " di ", "en": " of "}
EMPTY = {"it": "Vuoto", "en": "Empty"}


def card_name(card, language):
    if card == 0:
        return EMPTY[language]
    return RANKS[language][(card - 1) % 8] + OF[language] + SUITS[language][(card - 1) // 8]


def enable():
    """Sets the bus's ScreenReaderEnabled, once the bus launcher has come up."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for _ in range(100):
        try:
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          "Set", GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                        GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, 1000, None)
            return 0
        except GLib.Error:
            time.sleep(0.1)
    print("the accessibility bus never came up")
    return 1


class Reader:
    """What a screen reader hears: the events it speaks from, kept in order."""

    TYPES = ["object:state-changed:focused", "object:property-change:accessible-name",
             "object:state-changed:showing"]

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.heard = []
        self.failures = []
        for kind in self.TYPES:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        try:
            source = event.source
            self.heard.append((event.type, event.detail1, source.getRoleName(), source.name,
                               source.getIndexInParent()))
        except Exception as error:  # an object gone before it could be read
            self.heard.append((event.type, event.detail1, "gone", str(error), -1))

    def pump(self, seconds):
        context = GLib.MainContext.default()
        end = time.time() + seconds
        while time.time() < end:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    def wait_for(self, what, seconds, test):
        """Pumps until test() gives something, then returns it; notes a failure on time-out."""
        end = time.time() + seconds
        while time.time() < end:
            found = test()
            if found:
                return found
            self.pump(0.05)
        self.fail(f"{what}: not within {seconds} s")
        return None

    def fail(self, message):
        print("FAIL:", message)
        self.failures.append(message)

    def check(self, what, got, expected):
        if got != expected:
            self.fail(f"{what}: got {got!r}, expected {expected!r}")
        else:
            print("ok:", what)

    def since(self, mark, kind, role=None):
        return [h for h in self.heard[mark:] if h[0] == kind and (role is None or h[2] == role)]

    def focused_since(self, mark):
        return [h for h in self.since(mark, "object:state-changed:focused") if h[1] == 1]

    def announced_since(self, mark):
        return [h[3] for h in self.since(mark, "object:state-changed:showing", "notification")
                if h[1] == 1]


def key(reader, name, settle=0.3):
    subprocess.run(["xdotool", "key", name], check=True)
    reader.pump(settle)


def choose(reader, keys, item, settle=0.3):
    """Walks the menus from the keyboard to item, which the focus must name, and chooses it."""
    mark = len(reader.heard)
    for name in keys:
        key(reader, name)
    reader.wait_for(f"{item} under the focus", 5,
                    lambda: [h for h in reader.focused_since(mark) if h[3] == item])
    key(reader, "Return", settle)


def find(accessible, test, depth=0):
    if accessible is None or depth > 12:
        return None
    try:
        if test(accessible):
            return accessible
        for i in range(accessible.childCount):
            found = find(accessible.getChildAtIndex(i), test, depth + 1)
            if found:
                return found
    except Exception:  # part of the tree went away while it was walked
        return None
    return None


def play(args):
    import pyatspi

    reader = Reader(pyatspi)
    desktop = pyatspi.Registry.getDesktop(0)

    def game():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Quindro":
                return app
        return None

    app = reader.wait_for("the game on the bus", 30, game)
    if not app:
        return 1
    table = reader.wait_for("the table", 10,
                            lambda: find(app, lambda a: a.getRoleName() == "table"))
    if not table:
        return 1
    grid = table.queryTable()
    reader.check("the table's name", table.name, "Tavolo")
    reader.check("rows and columns", (grid.nRows, grid.nColumns), (4, 10))
    reader.check("before any deal, the first cell", grid.getAccessibleAt(0, 0).name, "Vuoto")

    # The splash goes by itself; then the window takes the keyboard, as a desktop would give it.
    reader.wait_for("the splash to close", 20, lambda: app.childCount == 1)
    window = subprocess.run(["xdotool", "search", "--name", "^Quindro v1.0.1"], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    menu = find(app, lambda a: a.getRoleName() == "menu item" and a.name == "Partita")
    reader.wait_for("the menus on after the first gathering", 20,
                    lambda: menu.getState().contains(pyatspi.STATE_SENSITIVE))

    # A new game from the keyboard: F10 opens the game menu on its first item.
    mark = len(reader.heard)
    choose(reader, ["F10"], "Nuova Partita")
    said = reader.wait_for("the deal's announcement", 40, lambda: reader.announced_since(mark))
    if not said:
        return 1
    reader.check("one announcement for the deal", len(said), 1)
    number = said[0].removeprefix("Tavolo ").removesuffix(" distribuito")
    reader.check("the deal's announcement", said[0], f"Tavolo {number} distribuito")
    label = find(app, lambda a: a.getRoleName() == "label" and a.name.startswith("Tavolo "))
    reader.check("the table number read as such", label.name if label else None, f"Tavolo {number}")
    renamed = {h[4] for h in reader.since(mark, "object:property-change:accessible-name",
                                          "table cell")}
    reader.check("every cell renamed by the deal", sorted(renamed), list(range(40)))

    dealt = subprocess.run([args.probe, number], check=True, capture_output=True,
                           text=True).stdout.split()
    cards = [[int(dealt[r * 10 + c]) for c in range(10)] for r in range(4)]

    def names(language):
        return [[card_name(cards[r][c], language) for c in range(10)] for r in range(4)]

    def read():
        return [[grid.getAccessibleAt(r, c).name for c in range(10)] for r in range(4)]

    reader.check("every cell named for the dealt grid", read(), names("it"))
    for index in (0, 9, 17, 39):
        cell = table.getChildAtIndex(index)
        reader.check(f"child {index} stands at its row and column",
                     (grid.getRowAtIndex(index), grid.getColumnAtIndex(index),
                      cell.getRoleName()), (index // 10, index % 10, "table cell"))

    # A legal move: the successor of a card whose right neighbour is empty.
    move = None
    for r in range(4):
        for c in range(1, 10):
            left = cards[r][c - 1]
            if cards[r][c] == 0 and left != 0 and (left - 1) % 8 < 7 and move is None:
                card = left + 1
                at = [(rr, cc) for rr in range(4) for cc in range(10) if cards[rr][cc] == card][0]
                move = (card, at, (r, c))
    if move is None:
        reader.fail(f"table {number} deals no move right of a card")
        return 1
    card, (row, column), (to_row, to_column) = move

    # The arrows walk the frame to the card, each telling its cell.
    steps = ["Right"] + ["Right"] * column + ["Down"] * row
    expected = [(0, 0)] + [(0, c) for c in range(1, column + 1)] + \
        [(r, column) for r in range(1, row + 1)]
    told = []
    for step, (r, c) in zip(steps, expected):
        mark = len(reader.heard)
        key(reader, step, 0.05)
        hit = reader.wait_for(f"{step} focuses the cell at row {r + 1}, column {c + 1}", 5,
                              lambda: [h for h in reader.focused_since(mark)
                                       if h[2] == "table cell"])
        if hit:
            told.append((hit[-1][4], hit[-1][3]))
    reader.check("the cells the arrows focused",
                 told, [(r * 10 + c, names("it")[r][c]) for r, c in expected])

    # Space plays it: the card glides, lands, and the two cells say so.
    mark = len(reader.heard)
    key(reader, "space")
    said = reader.wait_for("the move's announcement", 10, lambda: reader.announced_since(mark))
    reader.check("the move announced", said,
                 [f"{card_name(card, 'it')} in colonna {to_column + 1}, riga {to_row + 1}"])
    renamed = {h[4] for h in reader.since(mark, "object:property-change:accessible-name",
                                          "table cell")}
    reader.check("the two cells renamed", sorted(renamed),
                 sorted([row * 10 + column, to_row * 10 + to_column]))
    cards[to_row][to_column], cards[row][column] = card, 0
    reader.check("the cells after the move", read(), names("it"))

    # Language, English: F10, over to the Language menu, down to English.
    choose(reader, ["F10", "Right", "Down"], "English", 1.0)
    reader.check("the cells in English", read(), names("en"))
    reader.check("the table in English", table.name, "Table")

    # The about window: its links by Tab, each opened by Return.
    choose(reader, ["F10", "Right", "Right"], "About", 1.0)
    reader.wait_for("the about window", 10, lambda: app.childCount == 2)

    def handed():
        """What the stand-in for the desktop's link handler was given, one link a line."""
        try:
            with open(args.opened) as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    for link, opened in [("fogliaverde.example", "https://fogliaverde.example/"),
                         ("giochi@fogliaverde.example", "mailto:giochi@fogliaverde.example")]:
        mark = len(reader.heard)
        key(reader, "Tab")
        hit = reader.wait_for(f"Tab focuses {link}", 5,
                              lambda: [h for h in reader.focused_since(mark) if h[3] == link])
        if hit:
            reader.check(f"{link} is a link", hit[-1][2], "link")
        key(reader, "Return")
        reader.wait_for(f"Return opens {link}", 10, lambda: handed()[-1:] == [opened])
    reader.check("what the links handed to the desktop", handed(),
                 ["https://fogliaverde.example/", "mailto:giochi@fogliaverde.example"])
    key(reader, "Tab")
    key(reader, "Return", 1.0)
    reader.wait_for("the about window closed by Continua", 10, lambda: app.childCount == 1)

    if subprocess.run(["kill", "-0", str(args.game_pid)]).returncode != 0:
        reader.fail("the game ended early")
    if reader.failures:
        print(f"{len(reader.failures)} failed")
        return 1
    print("all read as expected")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--enable", action="store_true")
    parser.add_argument("--game-pid", type=int)
    parser.add_argument("--probe")
    parser.add_argument("--opened")
    args = parser.parse_args()
    return enable() if args.enable else play(args)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Reads a running program's windows over the accessibility bus (AT-SPI), as
a screen reader would, and fails on what a screen reader could not say.

    accessibility-check.py [--no-chinese] [--expect TEXT]... [--settle SECONDS]
                           [--open CONTROL=TEXT | --close CONTROL=TEXT]...
                           -- PROGRAM ARGUMENT...

Starts PROGRAM and waits until it shows a window on the bus, then walks every
window of it (menus included), and again after each step of its tour, in the
order given:
  --open CONTROL=TEXT   presses the control (a link, button or menu item)
                        named CONTROL, as a screen reader's user would, and
                        waits until a shown object besides it has TEXT as
                        its name or text (a page's heading, a window's
                        title, a message), which none had before;
  --close CONTROL=TEXT  presses CONTROL and waits until one shown object fewer
                        has TEXT as its name or text.
Every walk lists:
  - every control the keyboard can reach (state "focusable", shown) that has
    no accessible name;
  - with --no-chinese, every name, description or text that holds a Chinese
    character;
  - every --expect TEXT that no name or text of the windows holds.
Exits 1 when anything is listed, 2 when the program never showed a window.
Runs inside a session bus of its own: dbus-run-session -- accessibility-check.py ...
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and a display (xvfb-run).
"""

import argparse
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

CHINESE = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")
# Windows and parts a keyboard never stops on by themselves. (A focusable
# filler or panel is a control of a program's own, and needs a name.)
CONTAINERS = {"frame", "dialog", "window", "page tab list", "scroll pane"}


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:  # an application that went away meanwhile
            continue
    return None


def texts_of(node):
    """The name, description and (for a text field or label) the text."""
    found = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        found.append(text.getText(0, min(text.characterCount, 2000)))
    except NotImplementedError:
        pass
    return found


def walk(node, depth=0):
    """Every object under `node`, without recursion depth limits of AT-SPI."""
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        yield current
        try:
            count = current.childCount
        except Exception:
            continue
        # A table of thousands of rows is read by its rows in sight.
        for index in range(min(count, 400)):
            try:
                stack.append(current.getChildAtIndex(index))
            except Exception:
                continue


def describe(node):
    path = []
    current = node
    while current is not None and len(path) < 6:
        try:
            path.append("%s '%s'" % (current.getRoleName(), current.name or ""))
            current = current.parent
        except Exception:
            break
    return " < ".join(path)


def is_later_column(node):
    """A cell after a row's first: its data (a folder's empty size) is read
    with the row, which the first cell names."""
    try:
        table = node.parent.queryTable()
        return table.getColumnAtIndex(node.getIndexInParent()) > 0
    except Exception:
        return False


def check(application, no_chinese, expected):
    """The problems found, and the controls the keyboard reaches."""
    problems = []
    seen_texts = []
    reachable = []
    for node in walk(application):
        try:
            states = node.getState()
            role = node.getRoleName()
            texts = texts_of(node)
        except Exception:
            continue
        seen_texts.extend(texts)
        showing = states.contains(pyatspi.STATE_SHOWING)
        if states.contains(pyatspi.STATE_FOCUSABLE) and showing and role not in CONTAINERS:
            reachable.append(describe(node))
            if not (node.name or "").strip() and not (role == "table cell" and is_later_column(node)):
                problems.append("no name: " + describe(node))
        if no_chinese:
            for text in texts:
                if CHINESE.search(text):
                    problems.append("Chinese text %r: %s" % (text[:60], describe(node)))
                    break
    for text in expected:
        if not any(text in seen for seen in seen_texts):
            problems.append("no window says %r" % text)
    return problems, reachable


def shown_saying(application, text, besides=None):
    """How many shown objects of the application, `besides` and its own
    parts (a link's label) left out, have TEXT as their name, description or
    text."""
    count = 0
    for node in walk(application):
        try:
            if (besides is not None and besides in (node, node.parent)):
                continue
            if (node.getState().contains(pyatspi.STATE_SHOWING)
                    and text in texts_of(node)):
                count += 1
        except Exception:
            continue
    return count


def press_target(application, name):
    """The object named NAME with an action: a shown one first (a menu item
    is pressed while its menu is closed, as a shortcut would)."""
    hidden = None
    for node in walk(application):
        try:
            if (node.name or "") != name or node.queryAction().nActions == 0:
                continue
            if node.getState().contains(pyatspi.STATE_SHOWING):
                return node
            hidden = hidden or node
        except Exception:
            continue
    return hidden


def press(node):
    """Presses NODE without waiting for the window it opens to be closed: a
    modal dialog answers the press only when it ends, so the call is given
    up after a moment, and the dialog is read meanwhile."""
    Atspi.set_timeout(1000, 60000)
    try:
        node.queryAction().doAction(0)
    except Exception:
        pass
    finally:
        Atspi.set_timeout(-1, -1)


def wait_until(condition, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return False


def take_step(application, step, timeout):
    """Takes one step of the tour; what went wrong, or None."""
    verb, argument = step
    control, _, text = argument.partition("=")
    target = press_target(application, control)
    if target is None:
        return "nothing to press is named %r" % control
    if verb == "open":
        # What the press shows says TEXT, and nothing but the control did.
        if shown_saying(application, text, target):
            return "before %r is pressed, %r is shown already" % (control, text)
        press(target)
        if not wait_until(lambda: shown_saying(application, text, target) > 0, timeout):
            return "pressing %r showed no %r" % (control, text)
        return None
    before = shown_saying(application, text)
    press(target)
    if not wait_until(lambda: shown_saying(application, text) < before, timeout):
        return "after %r, %r is still shown" % (control, text)
    return None


def tour_step(verb):
    def parse(argument):
        if "=" not in argument:
            raise argparse.ArgumentTypeError("CONTROL=TEXT expected: %r" % argument)
        return verb, argument
    return parse


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--no-chinese", action="store_true")
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--settle", type=float, default=4.0,
                        help="seconds to wait once the first window is shown")
    parser.add_argument("--timeout", type=float, default=60.0)
    for verb in ("open", "close"):
        parser.add_argument("--" + verb, dest="tour", action="append", default=[],
                            type=tour_step(verb), metavar="CONTROL=TEXT")
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen(arguments.command, env=environment)
    try:
        deadline = time.monotonic() + arguments.timeout
        application = None
        while time.monotonic() < deadline and program.poll() is None:
            application = application_of(program.pid)
            if application is not None and application.childCount > 0:
                break
            time.sleep(0.5)
        if program.poll() is not None:
            print("the program ended (exit code %d) before it showed a window" % program.returncode)
            return 2
        if application is None:
            print("the program showed no window on the accessibility bus")
            return 2
        time.sleep(arguments.settle)
        problems, reachable = check(application, arguments.no_chinese, arguments.expect)
        for step in arguments.tour:
            failure = take_step(application, step, arguments.timeout)
            if failure:
                problems.append(failure)
                break
            print("%s %s" % step)
            found, reached = check(application, arguments.no_chinese, [])
            problems.extend(problem for problem in found if problem not in problems)
            reachable.extend(control for control in reached if control not in reachable)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("%d controls the keyboard reaches, each with a name:" % len(reachable))
    for control in reachable:
        print("  " + control)
    return 0


if __name__ == "__main__":
    sys.exit(main())

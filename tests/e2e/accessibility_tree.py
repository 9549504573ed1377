"""Walks Quorlin's accessibility tree over the AT-SPI bus, as a screen reader does, while driving the app
by keys: every focusable control shown must have a name (its own or a label's), the checklist's rows must
be checkable with their ticks as checked states, a tick by Space must be told as a checked-state change,
the charts must carry their figures, results must be announced, and Tab must reach every control of a
window without being caught. Run by accessibility_tree.sh, which starts the app on its own buses.
Usage: accessibility_tree.py <pid of quorlin>"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
PLAN = sys.argv[2]  # a plan file of the task's name, whose import opens the preview of the update
failures = []
events = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def pump(seconds=0.3):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        found = what()
        if found:
            return found
    return None


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        candidate = desktop.getChildAtIndex(index)
        try:
            if candidate is not None and candidate.get_process_id() == PID:
                return candidate
        except Exception:
            pass
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def states(node):
    return node.getState()


def shown_window(title):
    def find():
        root = app()
        if root is None:
            return None
        for index in range(root.childCount):
            window = root.getChildAtIndex(index)
            if window is not None and window.name == title and states(window).contains(pyatspi.STATE_SHOWING):
                return window
        return None
    return wait_for(find)


def label_names(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return [name for name in names if name]


# Controls whose parts a screen reader meets through the control itself: their items are not walked.
VIEWS = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_COMBO_BOX}


def controls(node):
    yield node
    if node.getRole() in VIEWS:
        return
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from controls(child)


def focusable_controls(window):
    found = []
    for node in controls(window):
        state = states(node)
        if (node.getRole() != pyatspi.ROLE_SCROLL_BAR and state.contains(pyatspi.STATE_FOCUSABLE)
                and state.contains(pyatspi.STATE_SHOWING)):
            found.append(node)
    return found


def what(node):
    return "%s '%s'" % (node.getRoleName(), node.name)


def check_window(window, where, role, charts=()):
    """Every focusable control shown is named; the charts carry their figures."""
    if window.getRole() != role:
        fail("%s: the window is a %s" % (where, window.getRoleName()))
    for node in focusable_controls(window):
        if not node.name.strip() or node.getRole() == pyatspi.ROLE_COMBO_BOX and not label_names(node):
            fail("%s: %s has no name that says what it is" % (where, what(node)))
    found = [node for node in walk(window) if node.getRole() == pyatspi.ROLE_CHART]
    for pattern in charts:
        if not any(re.search(pattern, node.name) for node in found):
            fail("%s: no chart says %s; charts: %s" % (where, pattern, [what(n) for n in found]))


def focused():
    """The control that was last told to have gained the focus."""
    for event in reversed(events):
        if event[0] == "object:state-changed:focused" and event[3] == 1:
            return event[1:3]
    return None


def check_tab_order(window, where):
    """Tab goes round every control of the window that takes the focus and comes back to where it began.
    A date field takes one Tab per part of the date."""
    wanted = {(n.getRole(), n.name) for n in focusable_controls(window)
              if states(n).contains(pyatspi.STATE_SENSITIVE)}
    visited = []
    for _ in range(3 * len(wanted) + 2):
        key("Tab")
        pump(0.3)
        now = focused()
        if now is None or visited and now == visited[-1]:
            continue  # within the control, as between the parts of a date
        visited.append(now)
        if len(visited) > 1 and now == visited[0]:
            break
    missed = wanted - set(visited)
    round_trip = len(visited) > 1 and visited[-1] == visited[0] or len(wanted) == 1 and len(visited) == 1
    if missed or not round_trip:
        fail("%s: Tab went %s, missing %s" % (where, [v[1] if v else None for v in visited], sorted(missed)))


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=False)


def x_windows():
    return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(PID)],
                              capture_output=True, text=True).stdout.split())


def new_x_window(known):
    """Waits for a window of the app other than those known, gives it the focus and returns its id."""
    for _ in range(100):
        fresh = x_windows() - known
        if fresh:
            window_id = fresh.pop()
            subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=False)
            return window_id
        time.sleep(0.1)
    fail("no new window of the app appeared")
    return None


def x_window_gone(title):
    for _ in range(100):
        ids = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(PID), "--name", title],
                             capture_output=True, text=True).stdout.split()
        if not ids:
            return
        time.sleep(0.1)
    fail("window '%s' stayed open" % title)


def x_window_gone_id(window_id):
    for _ in range(100):
        if window_id not in x_windows():
            return
        time.sleep(0.1)
    fail("window %s stayed open" % window_id)


def x_window(title):
    for _ in range(100):
        ids = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(PID), "--name", title],
                             capture_output=True, text=True).stdout.split()
        if ids:
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=False)
            return ids[0]
        time.sleep(0.1)
    fail("window '%s' did not appear" % title)
    return None


def click(window_id, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", window_id, str(x), str(y), "click", "1"], check=False)


def on_event(event):
    try:
        events.append((event.type, event.source.getRole(), event.source.name, event.detail1))
    except Exception:
        pass


def heard(kind, role, name_pattern):
    return any(e[0].startswith(kind) and e[1] == role and re.search(name_pattern, e[2] or "") and e[3] == 1
               for e in events)


def rows_of(window):
    lists = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_LIST and n.name == "课程清单"]
    if not lists:
        fail("main window: no list named 课程清单")
        return []
    return [lists[0].getChildAtIndex(i) for i in range(lists[0].childCount)]


def main():
    if wait_for(app, 20) is None:
        fail("the app never showed up on the accessibility bus")
        return
    main_window = shown_window("@TovrinKelmora V2.0 【Varnost】")
    if main_window is None:
        fail("the main window is not in the accessibility tree")
        return
    main_id = x_window("TovrinKelmora")
    # Only once the app is on the bus does it hear of listeners registered after it.
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed")
    pump(0.5)
    check_window(main_window, "main window before a task is chosen", pyatspi.ROLE_FRAME, [r"^总进度 \d+\.\d\d%$"])

    # Choose the task with the keys: the selector opens, Down, Enter.
    click(main_id, 76, 26)
    pump(0.3)
    key("Down", "Return")
    if not wait_for(lambda: len(rows_of(main_window)) == 4):
        fail("choosing the task showed no rows")
        return
    check_window(main_window, "main window with a task chosen", pyatspi.ROLE_FRAME, [r"^总进度 25\.00%$"])
    rows = rows_of(main_window)
    for index, row in enumerate(rows):
        state = states(row)
        if not state.contains(pyatspi.STATE_CHECKABLE) and row.getRole() != pyatspi.ROLE_CHECK_BOX:
            fail("row %d '%s' is not checkable" % (index, row.name))
        if state.contains(pyatspi.STATE_CHECKED) != (index == 1):
            fail("row %d '%s' shows the wrong tick" % (index, row.name))
        if not row.name:
            fail("row %d has no name" % index)

    # Space on the first row: the tick is told as a change of its checked state, the unsaved mark spoken.
    click(main_id, 60, 58)
    pump(0.3)
    events.clear()
    key("space")
    if not wait_for(lambda: heard("object:state-changed:checked", pyatspi.ROLE_CHECK_BOX, "^第1课")):
        fail("Space ticked the first row but no checked-state change was told: %s" % events)
    if not wait_for(lambda: heard("object:state-changed:showing", pyatspi.ROLE_NOTIFICATION, "未保存")):
        fail("the unsaved mark was not announced: %s" % events)

    # The row's Toggle action ticks it, as a click on its check box does.
    action = rows[2].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Toggle" not in names:
        fail("row 2 offers no Toggle action: %s" % names)
    else:
        action.doAction(names.index("Toggle"))
        if not wait_for(lambda: states(rows[2]).contains(pyatspi.STATE_CHECKED)):
            fail("the Toggle action did not tick row 2")

    # Saving is announced.
    events.clear()
    key("ctrl+s")
    if not wait_for(lambda: heard("object:state-changed:showing", pyatspi.ROLE_NOTIFICATION, "保存成功")):
        fail("保存成功 was not announced: %s" % events)
    check_window(main_window, "main window after saving", pyatspi.ROLE_FRAME, [r"^总进度 75\.00%$"])
    check_tab_order(main_window, "main window")

    # The added windows, each by its key or button, checked and closed by Escape.
    for title, open_it, role, charts in [
        ("进度总览", lambda: key("ctrl+h"), pyatspi.ROLE_DIALOG, [r"^连续学习 \d+ 天，近 12 周完成 2 课，今天完成 2 课$"]),
        ("恢复备份", lambda: key("ctrl+r"), pyatspi.ROLE_DIALOG, []),
        ("软件更新", lambda: click(main_id, 643, 297), pyatspi.ROLE_DIALOG, []),
        ("删除任务", lambda: click(main_id, 832, 296), pyatspi.ROLE_DIALOG, []),
    ]:
        subprocess.run(["xdotool", "windowfocus", "--sync", main_id], check=False)
        open_it()
        window = shown_window(title)
        if window is None:
            fail("window %s is not in the accessibility tree" % title)
            continue
        x_window(title)
        pump(0.3)
        check_window(window, title, role, charts)
        check_tab_order(window, title)
        key("Escape")
        x_window_gone(title)

    # "导入任务" with a plan of the same name: its note, the open-file dialog, then the preview of the update.
    subprocess.run(["xdotool", "windowfocus", "--sync", main_id], check=False)
    known = x_windows()
    click(main_id, 739, 296)
    new_x_window(known)
    key("Return")
    dialog = new_x_window(known)
    pump(0.5)
    subprocess.run(["xdotool", "type", "--delay", "20", PLAN], check=False)
    key("Return")
    x_window_gone_id(dialog)
    preview = shown_window("更新任务")
    if preview is None:
        fail("the preview of the update is not in the accessibility tree")
        return
    x_window("更新任务")
    pump(1.0)
    check_window(preview, "更新任务", pyatspi.ROLE_DIALOG)
    check_tab_order(preview, "更新任务")
    key("Escape")
    x_window_gone("更新任务")


main()
pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed")
if failures:
    sys.exit(1)
print("accessibility: every control named, rows checkable, ticks and results announced, charts with figures")

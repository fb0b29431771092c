#!/usr/bin/python3
"""The editor through an AT-SPI client, as a screen reader sees it.

Starts the editor given on the command line with accessibility on, then
goes through a table of claims: each reads the editor's objects, types or
clicks through the AT-SPI device events (real X input) or calls an object's
action, and checks what a screen reader would read and hear: names, roles,
states, and the focus, name-change and notification events. Run by
screenreader_xvfb.sh inside an X server and a D-Bus session.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

EDITOR = sys.argv[1]
WAIT = 5.0  # seconds an expected event may take

# Hardware key codes of the X server's default keymap, for held modifiers.
CONTROL, SHIFT, ALT = 37, 50, 64
# Key symbols.
LEFT, UP, RIGHT, DOWN = 0xFF51, 0xFF52, 0xFF53, 0xFF54
TAB, RETURN, ESCAPE, SPACE = 0xFF09, 0xFF0D, 0xFF1B, 0x20
F1, F10, MENU = 0xFFBE, 0xFFC7, 0xFF67


class Skip(Exception):
    pass


class Event:
    """What a screen reader reads when the event comes in."""

    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.source = event.source
        try:
            event.source.clear_cache()
            self.role = event.source.getRoleName()
            self.name = event.source.name
        except Exception as error:  # the object may be gone already
            self.role, self.name = "gone", str(error)

    def __repr__(self):
        return f"{self.type} {self.role} «{self.name}»"


events = []
context = GLib.MainContext.default()


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, test, timeout=WAIT):
    """The first event since the last action that passes TEST."""
    end = time.time() + timeout
    while True:
        for event in events:
            if test(event):
                return event
        if time.time() > end:
            raise AssertionError(f"no {what}; events: {events[-12:]}")
        pump(0.02)


def focus(role, name):
    """Waits for the focus on the object; nothing else may take it after."""
    wait_for(
        f"focus on {role} «{name}»",
        lambda e: e.type.startswith("focus") and e.role == role and e.name == name,
    )
    pump(0.15)
    last = [e for e in events if e.type.startswith("focus")][-1]
    if (last.role, last.name) != (role, name):
        raise AssertionError(f"the focus went on to {last}")


def said(text):
    """Waits for TEXT in a notification, then checks it was said just once."""
    wait_for(f"notification «{text}»", lambda e: is_said(e) and text in e.name.split(". "))
    pump(0.3)
    count = sum(e.name.split(". ").count(text) for e in events if is_said(e))
    if count != 1:
        raise AssertionError(f"«{text}» said {count} times: {events}")


def is_said(event):
    return event.type == "object:state-changed:showing" and event.role == "notification"


def act(do):
    events.clear()
    do()


def key(symbol, *held):
    def press():
        for code in held:
            pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
        pyatspi.Registry.generateKeyboardEvent(symbol, None, pyatspi.KEY_SYM)
        for code in reversed(held):
            pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)

    act(press)


def press(button):
    """Presses a button through its action, as a screen reader's command does."""
    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    act(lambda: actions.doAction(names.index("Press")))


def click_on(obj, x, y):
    """A real click on the object, which activates its window."""
    at = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    act(lambda: pyatspi.Registry.generateMouseEvent(at.x + x, at.y + y, "b1c"))


def children(parent):
    return [parent.getChildAtIndex(i) for i in range(parent.childCount)]


def find(parent, role, name, depth=6):
    for child in children(parent):
        if child is None:
            continue
        if child.getRoleName() == role and child.name == name:
            return child
        if depth and child.childCount < 50:
            found = find(child, role, name, depth - 1)
            if found:
                return found
    return None


def need(parent, role, name):
    found = find(parent, role, name)
    if not found:
        raise AssertionError(f"no {role} «{name}» in «{parent.name}»")
    return found


def window(name):
    for _ in range(int(WAIT / 0.05)):
        for child in children(app):
            if child and child.name == name:
                return child
        pump(0.05)
    raise AssertionError(f"no window «{name}»: {[c.name for c in children(app)]}")


def states(obj):
    obj.clear_cache()
    return obj.getState()


def check(condition, detail):
    if not condition:
        raise AssertionError(detail)


RUSSIAN = re.compile("[а-яё]", re.IGNORECASE)


def named_controls(frame):
    """Every control in the window: (role, name)."""
    found = []

    def walk(obj, depth):
        for child in children(obj):
            if child is None:
                continue
            role = child.getRoleName()
            if role in ("push button", "text", "label", "table", "list", "check box",
                        "radio button"):
                found.append((role, child.name))
            if depth and role not in ("table", "list"):
                walk(child, depth - 1)

    walk(frame, 4)
    return found


# ---- The claims, in the order a user would meet them.

MAIN_CONTROLS = {
    ("table", "Сетка кирпичей"),
    ("push button", "Сохранить"),
    ("push button", "Перевод сетки в кирпичи"),
    ("push button", "Смотреть кирпичи для данного уровня"),
    ("push button", "Ввести уровень"),
    ("text", "Номер уровня"),
    ("text", "Имя файла"),
    ("text", "Дополнительные параметры"),
    ("push button", "Ввел"),
    ("push button", "Отобразить"),
    ("push button", "Помощь"),
    ("push button", "Открыть окно картинок"),
    ("push button", "Вторая кнопка «больше»"),
    ("label", "Имя файла"),
    ("label", "Введите дополнительные параметры через запятую"),
    ("push button", "Открыть…"),
    ("push button", "Сохранить все"),
    ("push button", "Уровни"),
    ("label", "Уровень: 0 «a level»"),
    ("label", "Файл: levels1.skd"),
}

VIEW_CONTROLS = {
    ("push button", "Смотреть кирпичи"),
    ("push button", "Смотреть бонусы"),
    ("push button", "Смотреть врагов"),
    ("push button", "Включить всех врагов"),
    ("push button", "Включить все бонусы"),
    ("push button", "Включить все кирпичи"),
    # The tools, one chosen at a time.
    ("radio button", "Правило"),
    ("radio button", "Кисть"),
    ("radio button", "Прямоугольник"),
    ("radio button", "Заливка"),
    ("radio button", "Пипетка"),
    ("radio button", "Выделение"),
}


def main_window_frame():
    check(main.getRoleName() == "frame", f"the main window is a {main.getRoleName()}")
    check(main.name == "Редактор уровней", main.name)


def main_window_names():
    controls = named_controls(main)
    missing = MAIN_CONTROLS - set(controls)
    check(not missing, f"missing {missing}")
    unnamed = [c for c in controls if not RUSSIAN.search(c[1])]
    check(not unnamed, f"not named in Russian: {unnamed}")


def grid_cells_only():
    grid = need(main, "table", "Сетка кирпичей")
    check(grid.childCount == 256, f"{grid.childCount} children")
    roles = {c.getRoleName() for c in children(grid)}
    check(roles == {"table cell"}, f"children {roles}")
    table = grid.queryTable()
    check((table.nRows, table.nColumns) == (16, 16), f"{table.nRows} x {table.nColumns}")
    # Grid row 5, column 3 is the playfield's row 3, column 5.
    name = table.getAccessibleAt(5, 3).name
    check(name == "кирпич, строка 3, столбец 5: 1", name)


def grid_entered():
    click_on(main, 650, 300)
    focus("table cell", "кирпич, строка 0, столбец 0: 1")


def grid_arrows():
    key(RIGHT)
    focus("table cell", "кирпич, строка 1, столбец 0: 1")
    key(DOWN)
    focus("table cell", "кирпич, строка 1, столбец 1: 1")


def grid_edit():
    key(ord("7"))
    focus("text", "кирпич, строка 1, столбец 1")
    key(RETURN)
    focus("table cell", "кирпич, строка 1, столбец 1: 7")


def grid_one_focus():
    key(TAB)
    focus("push button", "Перевод сетки в кирпичи")
    grid = need(main, "table", "Сетка кирпичей")
    cell = grid.queryTable().getAccessibleAt(1, 1)
    check(not states(cell).contains(pyatspi.STATE_FOCUSED), "the grid's cell is still focused")
    check(not states(grid).contains(pyatspi.STATE_FOCUSED), "the grid is still focused")


def level_entered():
    field = need(main, "text", "Номер уровня")
    field.queryEditableText().setTextContents("3")
    act(lambda: field.queryComponent().grabFocus())
    focus("text", "Номер уровня")
    key(RETURN)
    said("Уровень: 3")
    # The same level again is still said.
    key(RETURN)
    said("Уровень: 3")


def parameters_entered():
    press(need(main, "push button", "Ввел"))
    said("Параметры уровня 3: 1 50 0 0 1 1 0 0 0 0 0 0 0 0 0 0")
    said("Есть несохранённые уровни")


def level_saved():
    press(need(main, "push button", "Сохранить"))
    said("Уровень 3 сохранён в «levels1.skd»")
    said("Все уровни сохранены")
    check(os.path.getsize("levels1.skd") == 416, "levels1.skd is not one level")


def trace_box_text():
    memo = [c for c in children(main) if c and c.name == "Журнал"]
    check(memo, "no trace box «Журнал»")
    try:
        text = memo[0].queryText()
    except NotImplementedError:
        check(False, "the trace box has no text interface")
    content = text.getText(0, -1)
    check("1,50,0,0,1,1,0,0,0,0,0,0,0,0,0,0" in content, content)


def view_opened():
    press(need(main, "push button", "Открыть окно картинок"))
    view = window("Картинки уровня")
    check(view.getRoleName() == "frame", f"the view is a {view.getRoleName()}")
    missing = VIEW_CONTROLS - set(named_controls(view))
    check(not missing, f"missing {missing}")
    focus("frame", "Картинки уровня")


def show_layer(button, cursor, cells_name, count):
    """Shows a layer: the cursor's cell focused, the cells a list."""
    view = window("Картинки уровня")
    press(need(view, "push button", button))
    focus("list item", cursor)
    cells = need(view, "list", cells_name)
    check(cells.childCount == count, f"{cells.childCount} cells")


def view_cursor():
    show_layer("Смотреть кирпичи", "кирпич, строка 0, столбец 0: 0", "Уровень 3, кирпичи", 256)
    key(RIGHT)
    focus("list item", "кирпич, строка 0, столбец 1: 0")
    key(DOWN)
    focus("list item", "кирпич, строка 1, столбец 1: 0")


def view_space():
    key(SPACE)
    wait_for(
        "the cell's new name",
        lambda e: e.type == "object:property-change:accessible-name"
        and e.role == "list item"
        and e.name == "кирпич, строка 1, столбец 1: 1",
    )
    said("Есть несохранённые уровни")
    # Orca drops a list item's new name: the change is announced too.
    said("кирпич, строка 1, столбец 1: 1")


def view_undo_redo():
    """An undo and a redo are said by the trace box's line, their cells not."""
    view = window("Картинки уровня")
    for button, line, mark in (
        ("Отменить", "Отменено: изменение кирпича, уровень 3", "Все уровни сохранены"),
        ("Вернуть", "Возвращено: изменение кирпича, уровень 3", "Есть несохранённые уровни"),
    ):
        press(need(view, "push button", button))
        said(line)
        said(mark)
        cells = [e for e in events if is_said(e) and "строка" in e.name]
        check(not cells, f"the cells of «{button}» said: {cells}")


def view_other_layer():
    show_layer("Смотреть бонусы", "бонус, строка 1, столбец 1: 0", "Уровень 3, бонусы", 64)


def view_code_chooses_brush():
    key(ord("4"))
    said("Кисть: бонус 4")
    key(ord("c"))
    said("Правило")


def view_layer_key():
    key(ord("1"), ALT)
    focus("list item", "кирпич, строка 1, столбец 1: 1")


def overview_opened():
    press(need(main, "push button", "Уровни"))
    levels = window("Уровни")
    check(levels.getRoleName() == "frame", f"the overview is a {levels.getRoleName()}")
    focus("list item", "уровень 3: кирпичей 1, бонусов 0, врагов 0")


def overview_items():
    levels = need(window("Уровни"), "list", "Миниатюры уровней")
    items = children(levels)
    check(len(items) == 100, f"{len(items)} items")
    names = [item.name for item in items]
    check(names[0] == "уровень 0: «a level», кирпичей 3, бонусов 3, врагов 3", names[0])
    check(names[5] == "уровень 5: пусто", names[5])
    selected = [i for i, item in enumerate(items) if states(item).contains(pyatspi.STATE_SELECTED)]
    check(selected == [3], f"selected {selected}")


def overview_keys():
    levels = need(window("Уровни"), "list", "Миниатюры уровней")
    key(RIGHT)
    focus("list item", "уровень 4: пусто")
    key(DOWN)
    focus("list item", "уровень 14: пусто")
    key(UP)
    focus("list item", "уровень 4: пусто")
    key(RETURN)
    said("Уровень: 4")
    check(states(levels.getChildAtIndex(4)).contains(pyatspi.STATE_SELECTED), "4 not selected")


def overview_move():
    levels = need(window("Уровни"), "list", "Миниатюры уровней")
    key(LEFT)
    focus("list item", "уровень 3: кирпичей 1, бонусов 0, врагов 0")
    key(RIGHT, ALT)
    focus("list item", "уровень 4: кирпичей 1, бонусов 0, врагов 0")
    check(levels.getChildAtIndex(3).name == "уровень 3: пусто", levels.getChildAtIndex(3).name)
    # One step: one undo puts it back.
    press(need(main, "push button", "Отменить"))
    wait_for(
        "the level back in its place",
        lambda e: e.type == "object:property-change:accessible-name"
        and e.name == "уровень 3: кирпичей 1, бонусов 0, врагов 0",
    )


def overview_menu():
    for keys in ((F10, SHIFT), (MENU,)):
        key(*keys)
        wait_for(
            "the level's menu",
            lambda e: e.type == "object:state-changed:showing"
            and e.role == "popup menu"
            and e.detail1 == 1,
        )
        key(ESCAPE)
        pump(0.2)


def help_tab():
    key(F1)
    dialog = window("ПОМОЩЬ")
    text = need(dialog, "text", "Содержание файла уровней")
    before = text.queryText().getText(0, -1)
    # With no window manager, a click is what activates the dialog.
    click_on(text, 20, 20)
    focus("text", "Содержание файла уровней")
    key(TAB)
    wait_for(
        "the focus out of the help text",
        lambda e: e.type.startswith("focus") and e.role == "push button",
    )
    check(text.queryText().getText(0, -1) == before, "Tab changed the help text")
    key(ESCAPE)


CLAIMS = [
    ("the main window is a frame named «Редактор уровней»", main_window_frame),
    ("every control of the main window has its Russian name", main_window_names),
    ("the grid's children are its 256 cells, no headers", grid_cells_only),
    ("entering the grid speaks its current cell", grid_entered),
    ("arrows in the grid speak the cell moved to", grid_arrows),
    ("the cell editor is named; a commit speaks the new value", grid_edit),
    ("after Tab only the button is focused", grid_one_focus),
    ("entering a level is said once", level_entered),
    ("«Ввел» and the unsaved mark are said once", parameters_entered),
    ("a save and the cleared mark are said once", level_saved),
    ("the trace box holds its text", trace_box_text),
    ("Tab leaves the help text", help_tab),
    ("the picture view is a frame with named controls", view_opened),
    ("the view's cursor moves the focus from cell to cell", view_cursor),
    ("Space in the view changes the focused cell's name and says it", view_space),
    ("an undo and a redo are said by the trace box's line alone", view_undo_redo),
    ("another layer gives other cells", view_other_layer),
    ("a digit with the rule chooses the brush, said with its code", view_code_chooses_brush),
    ("Alt+1 shows the bricks, the cursor's cell focused", view_layer_key),
    ("the overview is a frame, focused on the current level", overview_opened),
    ("the overview lists 100 named levels, the current one selected", overview_items),
    ("the overview's arrows move the focus, Return picks", overview_keys),
    ("Alt+arrow moves a level one place, as one undo step", overview_move),
    ("Shift+F10 and the menu key open the level's menu", overview_menu),
]


def on_event(event):
    events.append(Event(event))


def start():
    try:
        desktop = pyatspi.Registry.getDesktop(0)
    except Exception as error:
        print(f"SKIPPED: the AT-SPI registry cannot be reached: {error}")
        sys.exit(77)
    pyatspi.Registry.registerEventListener(
        on_event,
        "focus:",
        "window:activate",
        "object:state-changed:showing",
        "object:state-changed:focused",
        "object:property-change:accessible-name",
    )
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    editor = subprocess.Popen([EDITOR], env=env)
    end = time.time() + 20
    while time.time() < end:
        for found in children(desktop):
            if found and found.name == "Editor" and found.childCount:
                return editor, found
        pump(0.05)
    editor.kill()
    print("FAIL: the editor never showed up on the AT-SPI bus")
    sys.exit(1)


editor, app = start()
main = window("Редактор уровней")
pump(0.3)
passed = failed = skipped = 0
for title, claim in CLAIMS:
    try:
        claim()
        passed += 1
        print(f"PASS: {title}")
    except Skip as reason:
        skipped += 1
        print(f"SKIP: {title}: {reason}")
    except Exception as error:
        failed += 1
        print(f"FAIL: {title}: {error}")
    sys.stdout.flush()
editor.kill()
editor.wait()
print(f"{passed} passed, {failed} failed, {skipped} skipped")
sys.exit(1 if failed else 0)

#!/usr/bin/python3
"""The editor as a blind user meets it: Orca's speech, keys only.

Run by orca_xvfb.sh inside an X server and a D-Bus session with Orca
running and its debug output in ORCA_LOG. Starts the editor given first on
the command line and walks one level's work by keys (xdotool, real X
input), checking after each step what Orca speaks, read from its log. The
second argument closes a window as a window manager does. There is no
window manager, so where a user would press Alt+Tab the walk gives the
window the keyboard itself.
"""

import os
import re
import subprocess
import sys
import time

EDITOR, CLOSER = sys.argv[1], sys.argv[2]
LOG = os.environ["ORCA_LOG"]
WAIT = 8.0  # seconds Orca may take to say what is expected

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\{")
_read = 0
heard = []  # what Orca said since the step began
failures = []
transcript = []  # every step and what was said, printed at the end


def read_log():
    global _read
    with open(LOG, "rb") as log:
        log.seek(_read)
        data = log.read()
    end = data.rfind(b"\n") + 1
    _read += end
    for line in data[:end].decode("utf-8", "replace").splitlines():
        m = SPOKEN.search(line)
        if m:
            heard.append(m.group(1).rstrip("."))


def quiet(seconds=0.5, most=WAIT):
    """Waits until Orca has said nothing for SECONDS."""
    end = time.time() + most
    count, since = -1, time.time()
    while time.time() < end:
        read_log()
        if len(heard) != count:
            count, since = len(heard), time.time()
        elif time.time() - since > seconds:
            return
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def window_of(title):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}[*]?$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise AssertionError(f"no window «{title}»")


class said:
    """TEXT in a notification; what one command says is joined by ". "."""

    def __init__(self, text):
        self.text = text

    def count(self, lines):
        return sum(line[len("notification "):].split(". ").count(self.text)
                   for line in lines if line.startswith("notification "))

    def __str__(self):
        return f"notification «{self.text}»"


def count(expected, lines):
    if isinstance(expected, said):
        return expected.count(lines)
    return sum(line.count(expected) for line in lines)


def step(what, do, *expected, absent=()):
    """Does DO, then waits for each EXPECTED among Orca's lines (a text
    anywhere in a line, or said(TEXT) in a notification), each said once;
    ABSENT may not be said."""
    quiet(0.25)
    heard.clear()
    do()
    end = time.time() + WAIT
    while time.time() < end and not all(count(e, heard) for e in expected):
        read_log()
        time.sleep(0.05)
    quiet(0.4)
    transcript.append((what, list(heard)))
    for e in expected:
        n = count(e, heard)
        if n != 1:
            failures.append(f"{what}: «{e}» said {n} times")
    for a in absent:
        if count(a, heard):
            failures.append(f"{what}: «{a}» said")
    return list(heard)


def keys(*names):
    """Each key in turn; a held modifier is pressed and let go around it
    with time between, so that none is lost while Orca reads the keys."""
    def press():
        for name in names:
            *held, last = name.split("+")
            for modifier in held:
                xdotool("keydown", modifier)
                time.sleep(0.05)
            xdotool("key", last)
            for modifier in reversed(held):
                time.sleep(0.05)
                xdotool("keyup", modifier)
            time.sleep(0.15)
    return press


def typed(text):
    return lambda: xdotool("type", "--delay", "80", text)


def focus_window(title):
    return lambda: xdotool("windowfocus", "--sync", window_of(title))


def start():
    editor = subprocess.Popen([EDITOR], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    window_of("Редактор уровней")
    return editor


def main():
    try:
        walk()
    except Exception as error:
        failures.append(f"the walk stopped: {error!r}")
    for what, lines in transcript:
        print(f"== {what}")
        for line in lines:
            print(f"   {line}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def walk():
    editor = start()
    step("the main window", focus_window("Редактор уровней"), "Редактор уровней frame",
         "Сетка кирпичей")
    # Tab from the grid down the left column, then the right one.
    order = ["Перевод сетки в кирпичи push button", "Смотреть кирпичи для данного уровня push button",
             "Ввести уровень push button", "Номер уровня text", "Журнал read only text",
             "Дополнительные параметры text", "Ввел push button", "Отобразить push button",
             "Уровни push button", "Открыть окно картинок push button"]
    # One Tab at a time, each heard before the next: Orca drops a focus it
    # has not spoken yet when the next one comes, as on a loaded machine.
    for place in order:
        step(f"Tab to «{place}»", keys("Tab"), place)

    step("open the view", keys("space"), "Картинки уровня frame")
    step("Tab to «Смотреть бонусы»", keys("Tab", "Tab"), "Смотреть бонусы push button")
    step("show bonuses, back to the view", keys("space", "shift+Tab", "shift+Tab"),
         "Уровень 0 «a level», бонусы", "бонус, строка 0, столбец 0: 1")
    step("the brush", keys("b"), said("Кисть: бонус 1"))
    step("digits 3 7", keys("3", "7"), said("Кисть: бонус 37"))
    step("to row 2, column 5", keys("Down", "Down", *["Right"] * 5),
         "бонус, строка 2, столбец 5: 0")
    step("Space paints", keys("space"), said("бонус, строка 2, столбец 5: 37"))
    step("Space again changes nothing", keys("space"), absent=["бонус, строка 2"])
    step("to the palette", keys("shift+Tab"), "Палитра")
    step("the palette's arrows", keys("Right"), said("Кисть: бонус 38"))
    step("and back", keys("Left", "Tab"), said("Кисть: бонус 37"),
         "бонус, строка 2, столбец 5: 37")
    step("the mirror", keys("m"), said("Зеркало: слева направо"))
    step("the mirror off", keys("m", "m", "m"), said("Зеркало: нет"))
    step("back to the rule", keys("c"), said("Правило"))
    step("a digit with the rule: the brush", keys("4"), said("Кисть: бонус 4"))
    step("the rule again", keys("c"), said("Правило"))

    step("Tab to «Смотреть врагов»", keys("Tab", "Tab", "Tab"), "Смотреть врагов push button")
    step("show enemies, back to the view", keys("space", "shift+Tab", "shift+Tab", "shift+Tab"),
         "враг, строка 2, столбец 5: 0")
    step("an enemy", keys("space"), said("враг, строка 2, столбец 5: 1"))

    step("to the main window", focus_window("Редактор уровней"), "Открыть окно картинок")
    step("Tab to «Название»", keys("Tab", "Tab"), "Название уровня text")
    step("name the level", lambda: (xdotool("key", "ctrl+a"), typed("Ледяной")(),
                                    xdotool("key", "Return")),
         said("Уровень: 0 «Ледяной»"))
    step("the next level", keys("ctrl+Next"), said("Уровень: 1"))

    step("to the view", focus_window("Form3"), "Картинки уровня frame")
    step("show bricks", keys("Tab", "space", "shift+Tab"), "Уровень 1, кирпичи")
    step("the code field", keys("shift+Tab", "shift+Tab"), "Код 1 spin button", absent=["Код Код"])
    step("back to the view", keys("Tab", "Tab"), "кирпич, строка 2, столбец 5: 0")
    step("the rectangle, brick 4", keys("r", "4"), said("Прямоугольник: кирпич 4"))
    step("a row of bricks", keys("Home", "space", "End", "space"),
         said("кирпич, строка 2, столбцы 0–15: 4"))

    step("to the main window", focus_window("Редактор уровней"), "Название уровня text")
    step("the overview", keys("ctrl+l"), "Уровни frame", "уровень 1: кирпичей 16")
    step("level 1 to slot 5", keys("alt+Right", "alt+Right", "alt+Right", "alt+Right"),
         "уровень 5: кирпичей 16", said("перемещение уровня, уровни 4–5"),
         absent=["пусто"])
    step("the context menu", keys("shift+F10"), "Переименовать…")
    step("to «Заменить…»", keys("Up", "Up"), "Заменить…")
    step("the replace dialog", keys("Return"), "Слой: combo box", said("Слой: кирпичи"))
    step("the layer", keys("Down", "Down"), said("Слой: враги"))
    step("nothing to replace", keys("Return"), "Редактор уровней", "Ни одна клетка не изменилась")
    step("the box closed", keys("Return"), "Уровни frame")
    step("save all", keys("ctrl+shift+s"), said("Сохранено уровней: 6 в «levels1.skd»"))
    subprocess.run([CLOSER, "Редактор уровней", "10000"], check=True)
    editor.wait(10)

    editor = start()
    step("the main window again", focus_window("Редактор уровней"), "Редактор уровней frame")
    step("open…", keys("ctrl+o"), "Открыть файл уровней")
    step("open levels1.skd", lambda: (typed("levels1.skd")(), xdotool("key", "Return")),
         said("Открыт файл «levels1.skd»: уровней 6, слоты 0–5"))
    step("the main window keeps the keys", keys("Tab"), "push button")
    editor.kill()


if __name__ == "__main__":
    sys.exit(main())

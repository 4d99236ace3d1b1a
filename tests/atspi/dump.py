#!/usr/bin/python3
"""What a screen reader finds in the running lab, read over AT-SPI (the accessibility bus).

Dumps the tree of the title page, the test page, experiment I and the photo "Рис1" (reached
through the controls' own AT-SPI actions, as an assistive tool would press them) and checks the
roles and names a reader relies on. Run by run.sh, which starts the lab, the desktop and the
buses; exits non-zero with the reason on the first thing missing.
"""
import sys
import time

import pyatspi

APP = sys.argv[1] if len(sys.argv) > 1 else "hookelab"
failures = []


def wait_for(what, probe, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"atspi: gave up waiting for {what}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, only_showing=True, depth=0):
    """Yields (depth, node) for the node and its descendants, the hidden pages left out."""
    yield depth, node
    for child in node:
        if child is None or (only_showing and not showing(child)):
            continue
        yield from walk(child, only_showing, depth + 1)


def dump(title, root):
    print(f"== {title}")
    for depth, node in walk(root):
        name = node.name.replace("\n", " ")
        description = node.description.replace("\n", " ")
        line = f"{'  ' * depth}{node.getRoleName()} {name!r}"
        if description:
            line += f" ({description[:70]})"
        print(line)


def find(root, role, name=None):
    for _, node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def find_all(root, role):
    return [node for _, node in walk(root) if node.getRole() == role]


def expect(condition, what):
    if not condition:
        failures.append(what)
        print(f"!! missing: {what}")


def press(root, role, name):
    node = wait_for(f"{name!r}", lambda: find(root, role, name))
    action = node.queryAction()
    action.doAction(0)


def frame(app, name):
    for child in app:
        if child is not None and child.getRole() == pyatspi.ROLE_FRAME and child.name == name:
            return child
    return None


app = wait_for(f"the application {APP!r} on the bus", application)
main = wait_for("the main window as a frame", lambda: frame(app, "Лабораторная работа"))

# The title page.
wait_for("the title page", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Далее"))
dump("title page", main)
expect(find(main, pyatspi.ROLE_IMAGE) is not None, "the title page's picture as an image")
expect(find(main, pyatspi.ROLE_LABEL, "Тема:    Закон Гука.") is not None, "the title label")
expect(main.getRole() == pyatspi.ROLE_FRAME, "the main window as a frame")

# On to the test, the way a reader's user goes: "Далее" four times.
for page in range(2, 6):
    press(main, pyatspi.ROLE_PUSH_BUTTON, "Далее")
    container = find(main, pyatspi.ROLE_FILLER, "Страницы лабораторной работы")
    wait_for(f"page {page}", lambda: container.description == f"Страница {page} из 9")
    if page == 2:
        # The aim page: its picture and the equipment picture over it say the list once.
        dump("aim and equipment", main)
        texts = " ".join(n.description for n in find_all(main, pyatspi.ROLE_IMAGE))
        expect(texts.count("Измерительная лента") == 1, "the equipment list once")

test_page = wait_for("the test page", lambda: find(main, pyatspi.ROLE_FILLER, "Тест"))
dump("test page", main)
expect("Alt+1" in test_page.description, "the test page's keyboard description")
questions = {
    "Найти формулировку закона Гука.": ("Alt+1", 0),
    "Найти математическое выражение по нахождению напряжения?": ("Alt+2", 1),
    "Чем характеризуется деформация тела?": ("Alt+3", 0),
    "Предельная величина деформации, до которой тело сохраняет упругие свойства это?": ("Alt+4", 2),
    "Какие тела называют пластичными?": ("Alt+5", 0),
}
# Each question is the role Qt gives a grouping: a panel with Qt 6.4's bridge, which has no
# entry for AT-SPI's grouping; named by its question either way.
question_roles = (pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING)
groups = [n for _, n in walk(test_page) if n.getRole() in question_roles and n.name in questions]
expect(len(groups) == 5, "five questions as panels or groupings named by their question")
expect(len({n.getRole() for n in groups}) == 1, "one role for every question")
for group in groups:
    keys, right = questions[group.name]
    expect(keys in group.description, f"{keys} in the description of {group.name!r}")
    answers = find_all(group, pyatspi.ROLE_RADIO_BUTTON)
    expect(len(answers) >= 3, f"the answers of {group.name!r}")
    answers[right].queryAction().doAction(0)
press(main, pyatspi.ROLE_PUSH_BUTTON, "Проверить")
wait_for("the result", lambda: find(main, pyatspi.ROLE_LABEL, "Правильно - 5"))
press(main, pyatspi.ROLE_PUSH_BUTTON, "Продолжить")

# Experiment I: its picture, the table with its headers and the named empty cells.
table = wait_for("experiment I's table", lambda: find(main, pyatspi.ROLE_TABLE, "Таблица измерений"))
dump("experiment I", main)
picture = find(main, pyatspi.ROLE_IMAGE)
expect(picture is not None and "Практическая часть" in picture.description,
       "experiment I's picture as an image with its text")
cells = [n.name for n in find_all(table, pyatspi.ROLE_TABLE_CELL)]
for name in ("Коэффициент Упругости, Н/м, строка 1", "Погрешность Измерений, строка 2",
             "№ п/п, строка 1"):
    expect(name in cells, f"the empty cell {name!r}")
expect("" not in cells, "a name for every cell")

# A photo window: a frame of its own holding the photo as an image.
press(main, pyatspi.ROLE_PUSH_BUTTON, "Масса 0г")
photo = wait_for("the photo window", lambda: frame(app, "Рис1"))
wait_for("the photo", lambda: find(photo, pyatspi.ROLE_IMAGE))
dump("photo window", photo)
image = find(photo, pyatspi.ROLE_IMAGE)
expect(bool(image.name), "the photo's name")

if failures:
    print(f"atspi: {len(failures)} thing(s) missing", file=sys.stderr)
    sys.exit(1)
print("atspi: roles and names as expected")

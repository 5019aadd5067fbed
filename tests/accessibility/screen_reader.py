#!/usr/bin/python3
"""The client as a screen reader meets it, through AT-SPI, on the session bus this test runs in
(started by dbus-run-session, so the desktop's own bus is never touched).

The test starts the desktop's accessibility bus, says that a screen reader is at work, starts the
stand-in service and the client, and then reads and uses the client only through AT-SPI (and the
keyboard, for typing): the login page's fields with their labels and its button, the login, the
menus with their access keys, the status bar, the About dialog, the exit question, and the whole
tree of every window, walked again and again. Every wait polls with a deadline.

Arguments: the client program and the stand-in program.
"""

import os
import re
import socket
import subprocess
import sys
import time

CLIENT, STANDIN = sys.argv[1], sys.argv[2]
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
DEADLINE_S = 60
WALKS = 5


def poll(what, probe, deadline_s=DEADLINE_S):
    """Asks probe() until it answers something true, and returns that; fails at the deadline.
    A dead object on the bus (the window changing under the reader) is asked again."""
    end = time.monotonic() + deadline_s
    while True:
        try:
            answer = probe()
        except Exception:  # an object gone from the bus while it was read
            answer = None
        if answer:
            return answer
        if time.monotonic() > end:
            raise AssertionError("no " + what + " within %d s" % deadline_s)
        time.sleep(0.05)


def gdbus(*arguments):
    return subprocess.run(["gdbus", "call", "--session", *arguments], check=True,
                          capture_output=True, text=True).stdout


def start_accessibility_bus():
    # The launcher keeps its settings in memory here, not in the user's settings on disk.
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                env=dict(os.environ, GSETTINGS_BACKEND="memory"))
    poll("accessibility bus", lambda: "true" in gdbus(
        "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
        "--method", "org.freedesktop.DBus.NameHasOwner", "org.a11y.Bus"))
    # What a screen reader says when it starts.
    gdbus("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
          "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status",
          "ScreenReaderEnabled", "<true>")
    return launcher


def service_answers():
    try:
        with socket.create_connection(("127.0.0.1", 8011), timeout=1):
            return True
    except OSError:
        return False


started = []


def start(program, env=None):
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL)
    started.append(process)
    return process


def stop_all():
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


launcher = start_accessibility_bus()
started.append(launcher)
import pyatspi  # noqa: E402  (connects to the accessibility bus when imported)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def walk(node, depth=0):
    """Every object under node, as a reader walking the tree reads it: role, name, states,
    actions and their keys."""
    yield node
    node.getRole()
    node.name
    node.getState()
    if depth > 60:
        return
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def find_all(root, role):
    return [node for node in walk(root) if node.getRole() == role]


def action_names(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return {}
    return {actions.getName(i).lower(): i for i in range(actions.nActions)}


def key_binding(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return ""
    return actions.getKeyBinding(0) if actions.nActions else ""


def press(node):
    """Presses as a reader does: the press action, else the focus and Space."""
    names = action_names(node)
    for name in ("press", "click", "activate", "jump"):
        if name in names:
            node.queryAction().doAction(names[name])
            return
    focus(node)
    subprocess.run(["xdotool", "key", "space"], check=True)


def focus(node):
    node.queryComponent().grabFocus()
    poll("focus on " + node.name, lambda: node.getState().contains(pyatspi.STATE_FOCUSED))


def give_keyboard(title):
    """What the window manager does for the window the user works in (the display has none)."""
    found = poll("X window " + title, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
        capture_output=True, text=True).stdout.split())
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)


def type_into(field, text):
    """Types into the field that has the focus, and waits until the field holds all of it (the
    keys reach the client after this returns; the next focus change must not take some)."""
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
    poll("the text typed into " + field.name,
         lambda: field.queryText().characterCount == len(text))


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    return [(app.name, app.get_process_id())
            for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)) if app]


def client_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, role, name):
    return poll("window " + name, lambda: find_window(app, role, name))


def find_window(app, role, name):
    for index in range(app.childCount):
        child = app.getChildAtIndex(index)
        if child is not None and child.getRole() == role and child.name == name:
            return child
    return None


def exit_question(app):
    for index in range(app.childCount):
        child = app.getChildAtIndex(index)
        if child is not None and find(child, pyatspi.ROLE_LABEL, "确定要退出吗？"):
            return child
    return None


def walk_everything(app, times):
    for _ in range(times):
        count = sum(1 for _ in walk(app))
        check(count > 0, "the client's tree can be walked")


def mnemonic(name):
    found = re.search(r"\((.)\)", name)
    return found.group(1).upper() if found else None


try:
    standin = start(STANDIN)
    poll("stand-in service", service_answers)
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                                  "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")}
    client = start(CLIENT, environment)
    try:
        app = poll("client on the accessibility bus", lambda: client_app(client.pid))
    except AssertionError as error:
        raise AssertionError("%s; on the bus: %s; the client's exit code: %s"
                             % (error, applications(), client.poll())) from None

    # The login window: a frame holding the login page, with labelled fields and a button.
    login = window(app, pyatspi.ROLE_FRAME, "云帆讯达客户系统 - 登录")
    user = poll("user name field", lambda: find(login, pyatspi.ROLE_TEXT, "用户名")
                or find(login, pyatspi.ROLE_ENTRY, "用户名"))
    password = poll("password field", lambda: find(login, pyatspi.ROLE_PASSWORD_TEXT, "密　码"))
    button = poll("login button", lambda: find(login, pyatspi.ROLE_PUSH_BUTTON, "登录"))
    # A reader walks the login window before the login: the main window must stay readable.
    walk_everything(login, WALKS)

    give_keyboard("云帆讯达客户系统 - 登录")
    focus(user)
    type_into(user, "demo")
    focus(password)
    type_into(password, "yunfan2853")
    press(button)

    main = window(app, pyatspi.ROLE_FRAME, "云帆讯达客户系统 V2.8")
    poll("login window gone", lambda: find_window(app, pyatspi.ROLE_FRAME,
                                                   "云帆讯达客户系统 - 登录") is None)
    # The main window's page is exposed too: its link to log out among others.
    poll("main page's content", lambda: find(main, pyatspi.ROLE_LINK, "退出登录"))
    walk_everything(app, WALKS)

    # Menus: every item named, its access key offered as its key binding, and the keys distinct
    # within each menu. The menu bar holds an item per menu, which holds the menu.
    menubar = poll("menu bar", lambda: find(main, pyatspi.ROLE_MENU_BAR))
    menus = [menubar.getChildAtIndex(i) for i in range(menubar.childCount)]
    check(len(menus) == 4, "four menus, got %d" % len(menus))
    check(len({key_binding(menu) for menu in menus}) == len(menus),
          "menus with distinct access keys: %s" % [key_binding(menu) for menu in menus])
    about_item = exit_item = None
    for menu in menus:
        popup = find(menu, pyatspi.ROLE_POPUP_MENU)
        items = [popup.getChildAtIndex(i) for i in range(popup.childCount)] if popup else []
        items = [item for item in items if item.getRole() == pyatspi.ROLE_MENU_ITEM]
        check(items and all(item.name for item in items), "named items in " + menu.name)
        keys = [key_binding(item) for item in items if mnemonic(item.name)]
        check(all(keys) and len(keys) == len(set(keys)),
              "distinct access keys in %s: %s" % (menu.name, keys))
        for item in items:
            if mnemonic(item.name):
                check(key_binding(item) == "Alt+" + mnemonic(item.name),
                      "the access key of %s: %s" % (item.name, key_binding(item)))
            if item.name == "关于":
                about_item = item
            if item.name == "退出":
                exit_item = item
    check(about_item is not None and exit_item is not None, "关于 and 退出 in the menus")

    # The status bar: a status bar, its texts as labels, its pictures named.
    status = poll("status bar", lambda: find(main, pyatspi.ROLE_STATUS_BAR))
    texts = [node.name for node in walk(status) if node.getRole() == pyatspi.ROLE_LABEL]
    check("欢迎使用云帆讯达客户系统 Ver 2.8.53" in texts, "the welcome text: %s" % texts)
    pictures = [node.name for node in find_all(status, pyatspi.ROLE_IMAGE)]
    check(sorted(pictures) == ["信封", "握手"], "named pictures: %s" % pictures)

    # The About dialog: opened from its menu item, 确定 focused, the logo named, the link a link
    # that can be pressed, and closed by 确定.
    press(about_item)
    about = window(app, pyatspi.ROLE_DIALOG, "关于 云帆讯达")
    ok = poll("确定", lambda: find(about, pyatspi.ROLE_PUSH_BUTTON, "确定"))
    poll("确定 focused", lambda: ok.getState().contains(pyatspi.STATE_FOCUSED))
    logo = find(about, pyatspi.ROLE_IMAGE)
    check(logo is not None and logo.name == "云帆讯达标志", "the About logo named")
    link = find(about, pyatspi.ROLE_LINK)
    check(link is not None and link.name != "", "the vendor's link as a link")
    check(link is not None and "press" in action_names(link), "the link can be pressed")
    check(link is not None and link.getState().contains(pyatspi.STATE_FOCUSABLE),
          "the link takes the focus")
    walk_everything(about, WALKS)
    press(ok)
    poll("About dialog closed",
         lambda: find_window(app, pyatspi.ROLE_DIALOG, "关于 云帆讯达") is None)

    # The exit question: read, cancelled (the client stays), then confirmed (the client ends).
    press(exit_item)
    question = poll("exit question", lambda: exit_question(app))
    cancel = find(question, pyatspi.ROLE_PUSH_BUTTON, "取消")
    check(cancel is not None, "取消 in the exit question")
    check(find(question, pyatspi.ROLE_PUSH_BUTTON, "确定") is not None, "确定 in the exit question")
    walk_everything(question, WALKS)
    press(cancel)
    poll("exit question closed", lambda: exit_question(app) is None)
    check(client.poll() is None, "the client still runs after 取消")
    walk_everything(app, WALKS)

    press(exit_item)
    question = poll("exit question again", lambda: exit_question(app))
    press(find(question, pyatspi.ROLE_PUSH_BUTTON, "确定"))
    poll("client ended", lambda: client.poll() is not None)
    check(client.returncode == 0, "the client ends normally, exit code %s" % client.returncode)
except AssertionError as error:
    failures.append(str(error))
    print("FAIL: " + str(error), flush=True)
finally:
    stop_all()

if failures:
    sys.exit(1)
print("PASS: the client read and used through AT-SPI")

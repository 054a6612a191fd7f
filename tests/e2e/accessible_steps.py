"""The program as a screen reader sees it: a session bus of the journey's own, on which the
accessibility bus starts when first asked for, and the program's accessible tree read and worked
through AT-SPI (Debian's python3-pyatspi, so these journeys run on the system's Python)."""

import os
import signal
import subprocess
import warnings

from harness import STEP_TIMEOUT, scaled, wait_for

# pyatspi calls parts of its library that newer versions mark deprecated; the calls work.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
warnings.filterwarnings("ignore", category=ImportWarning)


class SessionBus:
    """A D-Bus session bus for one journey. The accessibility bus launcher and registry it
    starts on demand are its children, in its process group, and end with it."""

    def __init__(self, display, runtime):
        env = display.env({"XDG_RUNTIME_DIR": runtime})
        self._process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.address = self._process.stdout.readline().strip()
        if not self.address:
            raise AssertionError("the session bus did not start")
        # This process reads the tree on the same bus.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        os.environ["DISPLAY"] = display.name

    def program_env(self):
        # Qt's bridge to the accessibility bus, on whether or not a screen reader is running.
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def stop(self):
        if self._process.poll() is None:
            os.killpg(self._process.pid, signal.SIGTERM)
            try:
                self._process.wait(scaled(5))
            except subprocess.TimeoutExpired:
                os.killpg(self._process.pid, signal.SIGKILL)
                self._process.wait()
        self._process.stdout.close()


def application(name, timeout=STEP_TIMEOUT):
    """The running application of this name on the accessibility bus."""
    import pyatspi

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        return None
    return wait_for(f"{name} on the accessibility bus", probe, timeout)


def showing(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def checked(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_CHECKED)


def focused(root):
    """The showing accessible that has the keyboard focus, or None."""
    import pyatspi
    for node, _ in walk(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def walk(accessible, only_showing=True):
    """Every accessible below this one, depth first, with its depth; hidden ones and what they
    hold are left out unless asked for."""
    stack = [(accessible, 0)]
    while stack:
        node, depth = stack.pop()
        try:
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # the node went away while it was read: the screen changed
            continue
        if depth:
            yield node, depth
        for child in reversed(children):
            if child is not None and (not only_showing or showing(child)):
                stack.append((child, depth + 1))


def find(root, role, name):
    """The first showing accessible of this role name ("push button") and name, or None."""
    for node, _ in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def find_all(root, role):
    return [node for node, _ in walk(root) if node.getRoleName() == role]


def wait_find(root, role, name, what=None, timeout=STEP_TIMEOUT):
    return wait_for(what or f"a {role} named {name!r}", lambda: find(root, role, name), timeout,
                    detail=lambda: "showing:\n" + listing(root))


def press(accessible):
    """Presses through the accessible action, as a screen reader does."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names and "press" not in names:
        raise AssertionError(f"{accessible.name!r} offers no press action, only {names}")
    action.doAction(names.index("Press") if "Press" in names else names.index("press"))


def listing(root):
    """The showing tree as a screen reader lists it: one line per accessible, indented by depth,
    with its role, name and description."""
    lines = []
    for node, depth in walk(root):
        line = "  " * (depth - 1) + f"{node.getRoleName()}: {node.name!r}"
        if node.description:
            line += f" ({node.description})"
        lines.append(line)
    return "\n".join(lines)

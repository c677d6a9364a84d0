#!/usr/bin/env python3
"""Random-input soak of the real viewer.

Starts the viewer under Xvfb and openbox in a scratch home with a folder of pictures (and bad,
special and oddly named files), then for the given time sends random keys, clicks, drags, wheel
turns and window closes to whichever of its windows is up. It fails, printing the seed and the
command that replays it, on:

- a crash: the program ends with a signal or a status other than 0 (an ordinary exit, such as
  F12, starts it again);
- a sanitizer report in its standard error (on a sanitizer build);
- a hang: a _NET_WM_PING sent to its main window gets no answer for 5 seconds. Qt answers the
  ping from the event loop of the user-interface thread, the one that paints, so a window that
  cannot repaint cannot answer either;
- a change outside the scratch folders. The program runs in a mount namespace of its own
  (tests/soak/confine.sh): it sees the whole machine, so file dialogs, the folder list and typed
  paths reach anywhere, but outside the scratch folders every folder is read-only, so what the
  random user deletes, copies or saves there fails as in a folder that is not theirs. The root
  is an overlay: should a change still get through, it lands there, never on the machine, and
  is listed afterwards. This needs root or user namespaces.

The seed fixes every choice of input; the program's timing is not fixed, so a replay meets the
same input but not always the same state.

Usage: soak.py BINARY [--seconds N] [--seed S] [--pictures DIR] [--keep] [--replay COMMAND]
"""

import argparse
import collections
import ctypes
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN_TITLE = "Lumipane - v3.2"
HANG_SECONDS = 5.0
PING_EVERY = 1.0
START_SECONDS = 90
SANITIZER_MARKERS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "runtime error:",
    "SUMMARY: UndefinedBehaviorSanitizer",
    "SUMMARY: AddressSanitizer",
)

# The program's own keys (its menus, their accelerators and access keys) and the keys every
# dialog knows. F12, which ends the program, is rarer: each start begins afresh.
PROGRAM_KEYS = [
    "ctrl+o", "ctrl+p", "Delete", "ctrl+c", "ctrl+m", "ctrl+b", "ctrl+n", "ctrl+t",
    "ctrl+f", "ctrl+e", "ctrl+s", "F5", "F1", "alt+f", "alt+e", "alt+v", "alt+s", "alt+t",
    "alt+c", "alt+h", "alt+g", "alt+j", "alt+b", "alt+a", "alt+m", "alt+p", "alt+o", "alt+r",
    "alt+n", "alt+d", "alt+l", "alt+y", "ctrl+w", "ctrl+z", "ctrl+a",
]
NAVIGATION_KEYS = [
    "Return", "Tab", "shift+Tab", "Up", "Down", "Left", "Right", "Home", "End", "Prior", "Next",
    "space", "BackSpace", "Delete", "plus", "minus", "F2", "Menu", "shift+F10",
]
# Typed text may name any path: the namespace keeps the machine safe.
TYPED = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 ._-/~*?éäÿ"


class Failure(Exception):
    pass


class Hang(Failure):
    pass


# --- X: the ping, through Xlib from ctypes ---------------------------------------------------

class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
# Qt sends its answer to the root window for the clients that watch its structure.
STRUCTURE_NOTIFY_MASK = 1 << 17
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Pinger:
    """Sends _NET_WM_PING to a window and sees the answers the client sends to the root window."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_long, ctypes.POINTER(XEvent)]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window gone meanwhile is an X error, which by default ends this process.
        self.ignore_errors = ERROR_HANDLER(lambda display, error: 0)
        self.x.XSetErrorHandler(self.ignore_errors)
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise Failure("cannot open the display %s for the ping" % display)
        self.root = self.x.XDefaultRootWindow(self.display)
        self.protocols = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.ping_atom = self.x.XInternAtom(self.display, b"_NET_WM_PING", 0)
        self.x.XSelectInput(self.display, self.root, STRUCTURE_NOTIFY_MASK)
        self.serial = 0
        self.sent_at = None  # time of the ping not answered yet
        self.answered_at = time.monotonic()

    def reset(self):
        self.sent_at = None
        self.answered_at = time.monotonic()

    def ping(self, window):
        self.serial += 1
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.protocols
        event.xclient.format = 32
        # Time 0 (CurrentTime): the client takes the ping's time as the server's, and an old
        # one is ignored; our mark rides in the fourth word, which the answer copies.
        event.xclient.data[0] = self.ping_atom
        event.xclient.data[1] = 0
        event.xclient.data[2] = window
        event.xclient.data[3] = self.serial
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)
        self.sent_at = time.monotonic()

    def collect(self):
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))
            message = event.xclient
            if (event.type == CLIENT_MESSAGE and message.message_type == self.protocols
                    and message.data[0] == self.ping_atom and message.data[3] == self.serial):
                self.sent_at = None
                self.answered_at = time.monotonic()

    def check(self, window):
        """Pings now and then; fails when a ping has waited HANG_SECONDS."""
        self.collect()
        now = time.monotonic()
        if self.sent_at is not None:
            if now - self.sent_at > HANG_SECONDS:
                raise Hang("hang: the program did not answer a ping for %.1f s" % (now - self.sent_at))
        elif now - self.answered_at >= PING_EVERY:
            self.ping(window)

    def close(self):
        self.x.XCloseDisplay(self.display)


# --- the scratch folders ---------------------------------------------------------------------

def run(*command, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.DEVNULL)
    kwargs.setdefault("timeout", 20)
    return subprocess.run(command, text=True, **kwargs)


def make_pictures(folder, source, rng):
    """Real pictures from SOURCE (or drawn ones), and files that are bad, special or oddly named."""
    os.makedirs(folder)
    kinds = (".jpg", ".jpeg", ".gif", ".bmp", ".png", ".ico", ".wmf", ".emf")
    found = []
    for base in [source] if source else ["/usr/share/backgrounds", "/usr/share/wallpapers"]:
        if base and os.path.isdir(base):
            for top, _, names in os.walk(base):
                found += [os.path.join(top, n) for n in sorted(names) if n.lower().endswith(kinds)]
    pictures = []
    if found:
        for path in sorted(rng.sample(sorted(found), min(20, len(found)))):
            target = os.path.join(folder, os.path.basename(path))
            shutil.copyfile(path, target)
            pictures.append(target)
    else:
        for i, extension in enumerate(["jpg", "gif", "bmp", "png", "jpg", "jpg", "gif", "bmp"]):
            target = os.path.join(folder, "drawn%02d.%s" % (i, extension))
            run("/usr/bin/convert", "-seed", str(rng.randrange(1 << 30)), "-size",
                "%dx%d" % (rng.randrange(64, 1600), rng.randrange(64, 1200)), "plasma:",
                target, timeout=60, check=True)
            pictures.append(target)
    # The metafiles and small pictures of every format that the fuzz targets start from.
    repository = os.path.dirname(os.path.dirname(HERE))
    with tempfile.TemporaryDirectory() as seeds:
        run(os.path.join(repository, "fuzz", "make-seeds"), seeds + "/s", timeout=300, check=True)
        for name in sorted(os.listdir(seeds + "/s/fuzz_metafile")):
            extension = ".emf" if "emf" in name else ".wmf"
            shutil.copyfile(os.path.join(seeds, "s/fuzz_metafile", name),
                            os.path.join(folder, name + extension))
        for name in sorted(os.listdir(seeds + "/s/fuzz_picture_loading")):
            stem, _, number = name.partition("-")
            extension = os.path.splitext(stem)[1]
            shutil.copyfile(os.path.join(seeds, "s/fuzz_picture_loading", name),
                            os.path.join(folder, "seed-%s%s" % (number, extension)))
    shutil.copy(os.path.join(repository, "tests", "data", "red-blue-20x10-animated.gif"), folder)
    jpegs = [p for p in pictures if p.lower().endswith((".jpg", ".jpeg"))] or pictures
    first = jpegs[0]
    with open(first, "rb") as f:
        whole = f.read()
    with open(os.path.join(folder, "truncated.jpg"), "wb") as f:
        f.write(whole[: len(whole) // 3])
    open(os.path.join(folder, "zero-bytes.jpg"), "wb").close()
    open(os.path.join(folder, "zero-bytes.gif"), "wb").close()
    with open(os.path.join(folder, "random-bytes.gif"), "wb") as f:
        f.write(bytes(rng.randrange(256) for _ in range(4096)))
    with open(os.path.join(folder, "random-bytes.bmp"), "wb") as f:
        f.write(b"BM" + bytes(rng.randrange(256) for _ in range(2048)))
    os.mkfifo(os.path.join(folder, "pipe.jpg"))
    shutil.copyfile(first, os.path.join(folder, "Été à Zürich — 1.jpg"))
    shutil.copyfile(first, os.path.join(os.fsencode(folder), b"latin1-caf\xe9.jpg"))
    os.symlink("no-such-picture.jpg", os.path.join(folder, "dangling.jpg"))
    os.symlink(".", os.path.join(folder, "loop"))
    sub = os.path.join(folder, "more pictures")
    os.makedirs(sub)
    for p in pictures[:4]:
        shutil.copy(p, sub)
    read_only = os.path.join(folder, "read-only")
    os.makedirs(read_only)
    for p in pictures[4:7]:
        shutil.copy(p, read_only)
    os.chmod(read_only, 0o555)
    with open(os.path.join(folder, "tour.ssf"), "w", newline="") as f:
        f.write("111E[1]1\r\n" + "".join(p + "\r\n" for p in pictures[:6]))
    with open(os.path.join(folder, "broken.ssf"), "wb") as f:
        f.write(b"1x1E[99999999999999999999]\xff\r\n\r\n/no/such/file.jpg\r\n" +
                os.fsencode(os.path.join(folder, "pipe.jpg")) + b"\r\n" +
                bytes(rng.randrange(1, 256) for _ in range(300)) + b"\x00after the end\r\n")
    return read_only


class Session:
    def __init__(self, args, rng):
        self.args = args
        self.rng = rng
        self.root = tempfile.mkdtemp(prefix="lumipane-soak-")
        os.chmod(self.root, 0o755)
        # What the program may change; the logs and the overlay stay beyond its reach.
        self.sandbox = os.path.join(self.root, "sandbox")
        self.logs = os.path.join(self.root, "logs")
        self.layer = os.path.join(self.root, "layer")
        for d in (self.sandbox, self.logs, self.layer):
            os.makedirs(d)
        self.events = open(os.path.join(self.logs, "events.log"), "w")
        self.started = time.monotonic()
        self.processes = []
        self.wrapper = None
        self.pid = None
        self.main = None
        self.restarts = 0
        self.stderr_seen = 0
        self.cups = None
        self.reached = collections.Counter()

    def log(self, text):
        self.events.write("%8.2f %s\n" % (time.monotonic() - self.started, text))
        self.events.flush()

    # -- set-up --

    def prepare(self):
        s = self.sandbox
        env = dict(os.environ)
        env.update({
            "HOME": s + "/home", "XDG_CONFIG_HOME": s + "/config", "XDG_CONFIG_DIRS": s + "/system",
            "XDG_DATA_HOME": s + "/home/.local/share", "XDG_CACHE_HOME": s + "/cache",
            "XDG_RUNTIME_DIR": s + "/runtime", "TMPDIR": s + "/tmp",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=%s/no-session-bus" % s,
            "QT_QPA_PLATFORM": "xcb",
        })
        for key in ("XDG_DATA_DIRS", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "SESSION_MANAGER"):
            env.pop(key, None)
        for d in ("home", "config", "system", "cache", "runtime", "tmp", "program"):
            os.makedirs(os.path.join(s, d))
        os.chmod(s + "/runtime", 0o700)
        self.pictures = os.path.join(s, "home", "Pictures")
        self.read_only = make_pictures(self.pictures, self.args.pictures, self.rng)
        with open(s + "/config/Tervalunda.conf", "w") as f:
            f.write("[Startup]\nLastPathData=%s\nSplashScreen=0\n" % self.pictures)
        os.makedirs(s + "/config/Tervalunda")
        shortcuts = [self.pictures, self.pictures + "/more pictures", self.read_only, "/usr/share"]
        with open(s + "/config/Tervalunda/shortcuts.cfg", "w") as f:
            f.write("[SHORTCUTS]\nCOUNT=%d\n" % len(shortcuts))
            f.writelines("SHORTCUT%d=%s\n" % (i + 1, d) for i, d in enumerate(shortcuts))
        self.program = s + "/program/Lumipane"
        shutil.copy2(self.args.binary, self.program)
        suppressions = os.path.join(HERE, "..", "..", "scripts", "lsan-suppressions.txt")
        env["ASAN_OPTIONS"] = "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
        env["UBSAN_OPTIONS"] = "halt_on_error=1:print_stacktrace=1"
        env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % os.path.abspath(suppressions)
        self.env = env

    def start_display(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.logs, "xvfb.log"), "w"))
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start: see %s/xvfb.log" % self.logs)
        self.env["DISPLAY"] = ":" + number
        os.environ["DISPLAY"] = ":" + number
        rc = os.path.join(HERE, "openbox-rc.xml")
        openbox = subprocess.Popen(["openbox", "--sm-disable", "--config-file", rc], env=self.env,
                                   stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.logs, "openbox.log"), "w"))
        self.processes.append(openbox)
        deadline = time.monotonic() + 60
        while "window id" not in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
            if openbox.poll() is not None or time.monotonic() > deadline:
                raise Failure("openbox did not start: see %s/openbox.log" % self.logs)
            time.sleep(0.1)
        self.pinger = Pinger(self.env["DISPLAY"])

    def start_printing(self):
        """A private CUPS with a PDF queue; without cupsd, a scheduler that is not there."""
        script = os.path.join(HERE, "..", "support", "private_cups.sh")
        self.cups = tempfile.mkdtemp(prefix="lumipane-soak-cups-")
        steps = [["start"], ["add", "Soak_PDF"], ["default", "Soak_PDF"]]
        for step in steps:
            result = run(script, step[0], self.cups, *step[1:], timeout=60,
                         stderr=subprocess.STDOUT)
            if result.returncode != 0:
                self.log("no private CUPS: " + result.stdout.strip().replace("\n", " | "))
                self.env["CUPS_SERVER"] = self.sandbox + "/no-cups.sock"
                return
        self.env["CUPS_SERVER"] = self.cups + "/cups.sock"

    def start_program(self):
        report = os.path.join(self.logs, "run%d" % self.restarts)
        os.makedirs(report)
        self.report = report
        if os.listdir(self.layer):
            raise Failure("the overlay folder %s is not empty" % self.layer)
        command = [
            "unshare", "-m", "--propagation", "private", os.path.join(HERE, "confine.sh"),
            self.layer, report, "--writable", self.sandbox, "--read-only", self.read_only,
            "--read-only", "/tmp/.X11-unix",
        ]
        if self.cups and self.env.get("CUPS_SERVER", "").startswith(self.cups):
            command += ["--read-only", self.cups]
        if os.geteuid() != 0:
            command[1:2] = ["-r", "-m"]
        command += ["--", self.program]
        self.stderr_path = os.path.join(report, "stderr")
        self.stderr_seen = 0
        with open(os.path.join(report, "stdout"), "w") as out, open(self.stderr_path, "w") as err:
            self.wrapper = subprocess.Popen(command, env=self.env, cwd=self.pictures,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                            start_new_session=True)
        self.log("start %s" % " ".join(command))
        deadline = time.monotonic() + START_SECONDS
        self.main = None
        while self.main is None:
            self.check_program()
            if time.monotonic() > deadline:
                raise Failure("the main window did not show within %d s" % START_SECONDS)
            if self.pid is None and os.path.exists(report + "/pid"):
                with open(report + "/pid") as f:
                    self.pid = int(f.read().strip() or 0) or None
            if self.pid:
                found = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.pid),
                            "--name", "^%s$" % MAIN_TITLE).stdout.split()
                if found:
                    self.main = int(found[0])
            time.sleep(0.2)
        self.pinger.reset()
        self.log("main window 0x%x, pid %d" % (self.main, self.pid))

    def stop_program(self):
        if self.wrapper is None:
            return None
        if self.wrapper.poll() is None:
            self.wrapper.send_signal(signal.SIGTERM)
            try:
                self.wrapper.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.wrapper.pid, signal.SIGKILL)
                self.wrapper.wait()
        # Whatever the program started and left behind.
        try:
            os.killpg(self.wrapper.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.wrapper = None
        self.pid = None
        self.check_changes()
        return self.read_status()

    def read_status(self):
        try:
            with open(self.report + "/status") as f:
                return int(f.read().strip())
        except (OSError, ValueError):
            return None

    # -- checks --

    def check_stderr(self):
        try:
            with open(self.stderr_path, "rb") as f:
                f.seek(self.stderr_seen)
                data = f.read()
        except OSError:
            return
        text = data.decode(errors="replace")
        for marker in SANITIZER_MARKERS:
            if marker in text:
                raise Failure("sanitizer report in the program's standard error (%s)" % self.stderr_path)
        # Keep a little overlap: a marker may be cut between two reads.
        self.stderr_seen = max(self.stderr_seen, self.stderr_seen + len(data) - 64)

    def check_program(self):
        """Fails on a crash; starts the program again after an ordinary exit."""
        self.check_stderr()
        if self.wrapper is None or self.wrapper.poll() is None:
            return
        code = self.wrapper.returncode
        self.wrapper = None
        self.pid = None
        self.check_changes()
        self.check_stderr()
        status = self.read_status()
        if status is None:
            raise Failure("the confinement ended with %d before the program: see %s/stderr"
                          % (code, self.report))
        if status != 0:
            how = ("signal %d" % (status - 128)) if status > 128 else ("status %d" % status)
            raise Failure("crash: the program ended with %s" % how)
        self.log("the program ended normally; starting it again")
        self.restarts += 1
        self.start_program()

    def check_changes(self):
        path = self.report + "/changes"
        if not os.path.exists(path):
            return
        with open(path, errors="replace") as f:
            changes = [line.rstrip("\n") for line in f if line.strip()]
        if changes:
            raise Failure("files outside the scratch folders changed (kept off the machine):\n  "
                          + "\n  ".join("/" + c.split(" ", 1)[1] + "  (" + c.split(" ", 1)[0] + ")"
                                        for c in changes[:40]))

    # -- input --

    def windows(self):
        """The program's visible windows, the active one (or None)."""
        ids = [int(w) for w in run("xdotool", "search", "--onlyvisible", "--pid",
                                   str(self.pid)).stdout.split()]
        active = run("xdotool", "getactivewindow").stdout.strip()
        active = int(active) if active.isdigit() else None
        return ids, active

    def rect(self, window):
        info = run("xwininfo", "-id", str(window)).stdout
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height",
                        "Override Redirect State"):
                if line.startswith(key + ":"):
                    values[key] = line.split(":", 1)[1].strip()
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]),
                    values.get("Override Redirect State") == "yes")
        except (KeyError, ValueError):
            return None

    def point_in(self, rect):
        x, y, w, h = rect[:4]
        px = min(max(x + self.rng.randrange(max(w, 1)), 0), 1279)
        py = min(max(y + self.rng.randrange(max(h, 1)), 0), 1023)
        return px, py

    def act(self):
        rng = self.rng
        ids, active = self.windows()
        if not ids:
            return
        rects = {w: r for w in ids for r in [self.rect(w)] if r and r[2] > 1 and r[3] > 1}
        if not rects:
            return
        popups = [w for w, r in rects.items() if r[4]]
        if popups and rng.random() < 0.8:
            target = popups[-1]
        elif active in rects:
            target = active
        else:
            target = rng.choice(sorted(rects))
            run("xdotool", "windowactivate", str(target))
            self.log("activate 0x%x" % target)
        rect = rects[target]
        in_dialog = target != self.main
        name = run("xdotool", "getwindowname", str(target)).stdout.strip()
        self.reached[name or "(a menu)"] += 1
        kind = rng.choices(
            ["escape", "program key", "navigation key", "type", "click", "double click", "drag",
             "wheel", "close", "exit"],
            weights=[12 if in_dialog else 2, 14, 14, 6, 30, 8, 6, 6, 1.5 if in_dialog else 0.2,
                     0.1])[0]
        where = "0x%x %r" % (target, name)
        if kind == "escape":
            self.send_keys(where, "Escape")
        elif kind == "program key":
            self.send_keys(where, rng.choice(PROGRAM_KEYS))
        elif kind == "navigation key":
            self.send_keys(where, *[rng.choice(NAVIGATION_KEYS) for _ in range(rng.randrange(1, 4))])
        elif kind == "type":
            text = "".join(rng.choice(TYPED) for _ in range(rng.randrange(1, 13)))
            self.log("type %r in %s" % (text, where))
            run("xdotool", "type", "--delay", "5", "--", text)
        elif kind in ("click", "double click"):
            button = rng.choices(["1", "3", "2"], weights=[75, 20, 5])[0]
            x, y = self.point_in(rect)
            repeat = "2" if kind == "double click" else "1"
            self.log("%s %s at %d,%d in %s" % (kind, button, x, y, where))
            run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", repeat, "--delay",
                "60", button)
        elif kind == "drag":
            x, y = self.point_in(rect)
            tx, ty = self.point_in(rects[rng.choice(sorted(rects))])
            steps = rng.randrange(2, 6)
            path = []
            for i in range(1, steps + 1):
                path += ["mousemove", str(x + (tx - x) * i // steps), str(y + (ty - y) * i // steps),
                         "sleep", "0.03"]
            self.log("drag %d,%d to %d,%d in %s" % (x, y, tx, ty, where))
            run("xdotool", "mousemove", str(x), str(y), "mousedown", "1", *path, "mouseup", "1")
        elif kind == "wheel":
            x, y = self.point_in(rect)
            button = rng.choice(["4", "5", "4", "5", "6", "7"])
            turns = str(rng.randrange(1, 6))
            modifier = rng.choice([None, None, "ctrl", "shift"])
            self.log("wheel %s x%s %s at %d,%d in %s" % (button, turns, modifier or "", x, y, where))
            command = ["xdotool", "mousemove", str(x), str(y)]
            if modifier:
                command += ["keydown", modifier]
            command += ["click", "--repeat", turns, "--delay", "20", button]
            if modifier:
                command += ["keyup", modifier]
            run(*command)
        elif kind == "close":
            self.send_keys(where, "alt+F4")
        elif kind == "exit":
            self.send_keys(where, "F12")

    def send_keys(self, where, *keys):
        self.log("key %s in %s" % (" ".join(keys), where))
        run("xdotool", "key", "--delay", "20", *keys)

    # -- the whole run --

    def soak(self):
        deadline = time.monotonic() + self.args.seconds
        steps = 0
        while time.monotonic() < deadline:
            self.check_program()
            self.pinger.check(self.main)
            try:
                self.act()
            except subprocess.TimeoutExpired as e:
                self.log("input timed out: %s" % e)
            steps += 1
            self.pinger.check(self.main)
            time.sleep(self.rng.random() * 0.1)
        self.check_program()
        status = self.stop_program()
        self.check_stderr()
        return steps, status

    def backtrace(self):
        """Where each thread of a hanging program stands, when gdb is at hand."""
        if self.pid and shutil.which("gdb"):
            with open(os.path.join(self.logs, "hang-backtrace.txt"), "w") as f:
                run("gdb", "-p", str(self.pid), "-batch", "-ex", "thread apply all bt", stdout=f,
                    stderr=subprocess.STDOUT, timeout=120)

    def screenshot(self):
        if "DISPLAY" in self.env:
            run("/usr/bin/import", "-window", "root", os.path.join(self.logs, "screen.png"),
                timeout=30)

    def close(self, keep):
        try:
            if self.wrapper is not None and self.wrapper.poll() is None:
                os.killpg(self.wrapper.pid, signal.SIGKILL)
                self.wrapper.wait()
        except ProcessLookupError:
            pass
        for p in reversed(self.processes):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
        if self.cups:
            run(os.path.join(HERE, "..", "support", "private_cups.sh"), "stop", self.cups, timeout=30)
            shutil.rmtree(self.cups, ignore_errors=True)
        self.events.close()
        if not keep:
            # The read-only folder is only read-only for others; make it removable here too.
            subprocess.run(["chmod", "-R", "u+rwX", self.root], stderr=subprocess.DEVNULL)
            shutil.rmtree(self.root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", help="the Lumipane program to soak")
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--seed", type=int)
    parser.add_argument("--pictures", help="a folder of real pictures to copy a few from")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folders")
    parser.add_argument("--replay", help="the command that replays a seed, which @SEED@ stands for")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 32)
    replay = args.replay or "%s %s --seconds %g --seed @SEED@%s" % (
        sys.argv[0], args.binary, args.seconds, " --pictures " + args.pictures if args.pictures else "")
    replay = replay.replace("@SEED@", str(args.seed))
    print("soak: seed %d, %g s, %s" % (args.seed, args.seconds, args.binary), flush=True)
    session = Session(args, random.Random(args.seed))
    failed = None
    try:
        session.prepare()
        session.start_display()
        session.start_printing()
        session.start_program()
        steps, status = session.soak()
        print("soak: passed, %d inputs in %g s, %d restarts, seed %d (last status %s)"
              % (steps, args.seconds, session.restarts, args.seed, status), flush=True)
        print("soak: windows that took input: " + ", ".join(
            "%s %d" % (name, count) for name, count in session.reached.most_common()), flush=True)
    except Hang as e:
        failed = str(e)
        session.backtrace()
        failed += " (threads: %s/hang-backtrace.txt)" % session.logs
    except Failure as e:
        failed = str(e)
    except KeyboardInterrupt:
        failed = "interrupted"
    if failed:
        session.log("FAILED: " + failed)
        session.screenshot()
        try:
            session.stop_program()
        except Failure as e:
            failed += "\n" + str(e)
        print("soak: FAILED: %s" % failed, file=sys.stderr)
        print("soak: seed %d; replay with: %s" % (args.seed, replay), file=sys.stderr)
        print("soak: logs, events and a screenshot kept in %s" % session.logs, file=sys.stderr)
    session.close(keep=bool(failed) or args.keep)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The real program under a private X server with a window manager, driven
with the keyboard alone (XTest key events through xdotool; no mouse event is
ever sent, so a step that needs the mouse fails by timing out). After every
step each window shown must have its whole frame inside the screen.

Usage: keyboard_test.py BINDIR CASE   (CASE: firstplot, console, grid, menus,
                                      bellows, link, import, or acceptance:NAME,
                                      that case of the acceptance suite)
"""
import os
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

SCREEN = (1280, 1024)
STEP_TIMEOUT = 20.0


class Failure(Exception):
    pass


class Desktop:
    """Xvfb on a display number of its own choosing, openbox, and the program."""

    def __init__(self, bindir, work):
        self.bindir = bindir
        self.work = work
        self.procs = []
        self.framefaults = []
        self.prog = None
        r, w = os.pipe()
        self.xvfb = self._start(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % SCREEN,
                                 "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        number = b""
        end = time.time() + 20
        while not number.endswith(b"\n"):
            if time.time() > end or not select.select([r], [], [], end - time.time())[0]:
                raise Failure("the X server did not start")
            chunk = os.read(r, 16)
            if not chunk:
                raise Failure("the X server ended at its start")
            number += chunk
        os.close(r)
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "WAYLAND"))}
        self.env.update(DISPLAY=":" + number.decode().strip(), HOME=home, XDG_RUNTIME_DIR=runtime,
                        QT_QPA_PLATFORM="xcb")
        self.startwm()

    def startwm(self):
        """openbox, started again if it ends before it manages the screen (on a
        loaded machine it may lose the race for the new server); its own
        messages are kept for the failure."""
        wmlog = os.path.join(self.work, "openbox.log")
        for attempt in range(3):
            with open(wmlog, "a") as log:
                self.wm = self._start(["openbox"], stderr=log)
            end = time.time() + 3 * STEP_TIMEOUT
            while time.time() < end and self.wm.poll() is None:
                if "window id" in self.x(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False):
                    return
                time.sleep(0.15)
            if self.wm.poll() is None:
                break
        with open(wmlog) as log:
            said = log.read().strip()[-400:]
        raise Failure("the window manager did not start (openbox %s%s)" % (
            "still running" if self.wm.poll() is None else "ended with status %s" % self.wm.returncode,
            ": " + said if said else ""))

    def _start(self, argv, **kw):
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             env=getattr(self, "env", None), **kw)
        self.procs.append(p)
        return p

    def x(self, argv, check=True):
        r = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=20)
        if check and r.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(argv), r.stderr.strip()))
        return r.stdout

    def launch(self, choice=None, withset=True):
        """Starts the program; with a choice, the start's choice window is
        answered by it and never shown."""
        self.status = os.path.join(self.work, "status")
        env = dict(self.env, ZELM_STATUS_FILE=self.status)
        if choice is not None:
            env["ZELM_START_CHOICE"] = str(choice)
        subprocess.run([os.path.join(self.bindir, "pivrelaa-register")], env=env, check=True,
                       capture_output=True)
        dataset = subprocess.run([os.path.join(self.bindir, "zelm-demo"), "--user-set", "ventes.xy"],
                                 env=env, check=True, capture_output=True, text=True).stdout.strip()
        self.log = open(os.path.join(self.work, "program.log"), "w")
        self.prog = subprocess.Popen([os.path.join(self.bindir, "zelmcurvano")] + ([dataset] if withset else []),
                                     env=env,
                                     stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        self.procs.append(self.prog)

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    # --- what is shown -------------------------------------------------------
    def windows(self):
        """The program's mapped top-level windows: (id, title, frame x, y, w, h)."""
        if self.prog is None or self.prog.poll() is not None:
            return []
        out = self.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.prog.pid)], check=False)
        shown = []
        for wid in out.split():
            info = self.x(["xwininfo", "-id", wid], check=False)
            geo = {}
            for line in info.splitlines():
                line = line.strip()
                for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"),
                                  ("Width:", "w"), ("Height:", "h")):
                    if line.startswith(key):
                        geo[name] = int(line.split(":")[1])
                if line.startswith("Map State:"):
                    geo["mapped"] = "IsViewable" in line
            if len(geo) < 5 or not geo["mapped"]:
                continue
            ext = self.x(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], check=False)
            l = r = t = b = 0
            if "=" in ext:
                l, r, t, b = (int(v) for v in ext.split("=")[1].split(","))
            title = self.x(["xdotool", "getwindowname", wid], check=False).strip()
            shown.append((wid, title, geo["x"] - l, geo["y"] - t, geo["w"] + l + r, geo["h"] + t + b))
        return shown

    def checkframes(self):
        # The window manager frames a new window a moment after it is mapped,
        # and the program may move it then: look once the frames stand still.
        shown, end = self.windows(), time.time() + 3
        while time.time() < end:
            time.sleep(0.3)
            again = self.windows()
            if again == shown:
                break
            shown = again
        for wid, title, x, y, w, h in shown:
            if x < 0 or y < 0 or x + w > SCREEN[0] or y + h > SCREEN[1]:
                fault = "window '%s' has its frame at %d,%d %dx%d, past the screen" % (title, x, y, w, h)
                if fault not in self.framefaults:
                    self.framefaults.append(fault)

    def active(self):
        wid = self.x(["xdotool", "getactivewindow"], check=False).strip()
        if not wid:
            return None, ""
        return wid, self.x(["xdotool", "getwindowname", wid], check=False).strip()

    def wait(self, pred, what, timeout=STEP_TIMEOUT):
        end = time.time() + timeout
        while True:
            got = pred()
            if got:
                return got
            if self.prog is not None and self.prog.poll() is not None:
                raise Failure("%s: the program ended (status %s)" % (what, self.prog.returncode))
            if time.time() > end:
                raise Failure("%s (active window: '%s'; shown: %s)" % (
                    what, self.active()[1], [w[1] for w in self.windows()]))
            time.sleep(0.15)

    def waitactive(self, what, title=None, other_than=None):
        """Waits for an active window of the program (title containing `title`,
        id not `other_than`), checks the frames, and returns its id."""
        def ready():
            wid, name = self.active()
            if not wid or wid == other_than:
                return None
            if title is not None and title not in name:
                return None
            if wid not in [w[0] for w in self.windows()]:
                return None
            return wid
        wid = self.wait(ready, "no %s took the keyboard" % what)
        self.checkframes()
        return wid

    def key(self, *keys):
        self.x(["xdotool", "key", "--delay", "80"] + list(keys))

    def typetext(self, text):
        self.x(["xdotool", "type", "--delay", "60", text])


class SheetPeer:
    """A spreadsheet of fixed cells on the program's conversation layer (the
    frames of sheetlink: a length, then fields split by 0x1F), one service
    word, any topic, items as asked with their case ignored."""

    def __init__(self, folder, service, cells):
        os.makedirs(folder, mode=0o700, exist_ok=True)
        self.cells = {k.lower(): v for k, v in cells.items()}
        self.asked = []
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.bind(os.path.join(folder, service))
        self.sock.listen(4)
        threading.Thread(target=self._serve, daemon=True).start()

    def close(self):
        self.sock.close()

    def _serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            threading.Thread(target=self._talk, args=(conn,), daemon=True).start()

    def _talk(self, conn):
        buf = b""
        while True:
            try:
                chunk = conn.recv(65536)
            except OSError:
                return
            if not chunk:
                return
            buf += chunk
            while len(buf) >= 4:
                (n,) = struct.unpack("<I", buf[:4])
                if len(buf) - 4 < n:
                    break
                fields, buf = buf[4:4 + n].split(b"\x1f"), buf[4 + n:]
                kind, ident = fields[0], fields[1] if len(fields) > 1 else b"0"
                item = fields[2].decode("cp1252") if len(fields) > 2 else ""
                if kind == b"CONNECT":
                    reply = [b"CONN", b"OK"]
                elif kind == b"REQUEST" and item.lower() in self.cells:
                    self.asked.append(item)
                    reply = [b"REPLY", ident, b"OK", self.cells[item.lower()].encode("cp1252") + b"\r\n\x00"]
                elif kind in (b"EXECUTE", b"ADVSTOP"):
                    reply = [b"REPLY", ident, b"OK"]
                else:
                    reply = [b"REPLY", ident, b"NO"]
                body = b"\x1f".join(reply)
                try:
                    conn.sendall(struct.pack("<I", len(body)) + body)
                except OSError:
                    return


def french():
    return os.environ.get("LC_ALL", os.environ.get("LANG", "")).lower().startswith("fr")


def fr(a, b):
    return a if french() else b


def reach_main_window(d):
    d.wait(lambda: os.path.exists(d.status) and os.path.getsize(d.status) > 0, "no main window")
    return d.waitactive("main window", title="Zelm-Curvano")


def quit_by_menu(d):
    # Alt+F opens "Fichier"/"File" every time, though "Affichage" shares the letter.
    d.key("alt+f")
    time.sleep(0.5)
    d.key("Escape", "Escape")
    time.sleep(0.3)
    d.key("alt+f")
    time.sleep(0.5)
    d.key("q")
    d.wait(lambda: d.prog.poll() is not None, "Alt+F then Q did not end the program")
    if d.prog.returncode != 0:
        raise Failure("the program ended with status %d" % d.prog.returncode)


def case_firstplot(d):
    d.launch()
    # The start's choice window: its focus starts on plotting, which Return
    # takes. Then the plotting choices and two notices, each answered by
    # Return.
    w = d.waitactive("start's choice window", title="Zelm-Curvano")
    d.key("Return")
    w = d.waitactive("choice panel", other_than=w)
    d.key("Return")
    w = d.waitactive("first notice", other_than=w)
    d.key("Return")
    w = d.waitactive("second notice", other_than=w)
    d.key("Return")
    # The plot options window: Return where its focus starts presses "ok".
    w = d.waitactive("plot options window", other_than=w)
    d.key("Return")
    g = d.waitactive("graph window", title=fr("graphique", "graph"), other_than=w)
    # The window manager's close key, then No to the question to quit: the
    # focus starts on its default button, Yes, first in the tab order, and
    # No comes next.
    d.key("alt+F4")
    q = d.waitactive("close question", other_than=g)
    d.key("Tab", "Return")
    reach_main_window(d)
    quit_by_menu(d)


def case_console(d):
    d.launch(2)
    d.waitactive("first-use notice")
    d.key("Return")
    m = reach_main_window(d)
    # Fichier > Curvano: the introduction page takes Return, then the console
    # asks its first question, its frame inside the screen.
    d.key("alt+f")
    time.sleep(0.4)
    d.key("c")
    intro = d.waitactive("introduction page", other_than=m)
    time.sleep(1)
    d.key("Return")
    d.waitactive("console", title="entrée des données", other_than=intro)


def case_grid(d):
    d.launch(2)
    d.waitactive("first-use notice")
    d.key("Return")
    m = reach_main_window(d)
    d.key("alt+g")
    time.sleep(0.4)
    d.key("v")
    w = d.waitactive("notice of the grid", other_than=m)
    d.key("Return")
    w = d.waitactive("file question", other_than=w)
    d.key("Return")
    g = d.waitactive("grid window", title="ventes.xy", other_than=w)
    # Tab leaves the grid: past rechercher, the two boxes, copier, liaison,
    # statistiques and "mise à jour" to "ajouter", then its note.
    d.key(*(["Tab"] * 8), "space")
    n = d.waitactive("note of ajouter", other_than=g)
    d.key("Return")
    d.waitactive("grid window again", other_than=n)
    # The keys go to the entry box; Return there asks nothing of the cell.
    d.typetext("13")
    d.key("Return")
    time.sleep(1)
    if d.active()[0] != g:
        raise Failure("Return in the entry box opened '%s'" % d.active()[1])
    d.key("Tab", "space")  # validation
    time.sleep(0.8)
    d.typetext("140")
    d.key("Tab", "space")
    d.waitactive("question of a new curve", other_than=g)


def case_menus(d):
    d.launch()
    # The start's choice window: Tab moves to the general menu, which space
    # takes.
    w = d.waitactive("start's choice window", title="Zelm-Curvano")
    d.key("Tab", "space")
    d.waitactive("first-use notice", other_than=w)
    d.key("Return")
    reach_main_window(d)
    quit_by_menu(d)


def answer_until_back(d, main, what, limit=40):
    """Presses Return on every page, notice and file dialog the program shows
    until the main window has the keyboard again."""
    seen = []
    for _ in range(limit):
        wid, title = d.active()
        if wid == main:
            return seen
        if wid:
            if wid in [w[0] for w in d.windows()]:
                d.checkframes()
            seen.append(title)
            d.key("Return")
        time.sleep(0.6)
    raise Failure("%s: Return on %s did not bring the main window back" % (what, seen[-5:]))


def case_bellows(d):
    d.launch(2)
    d.waitactive("first-use notice")
    d.key("Return")
    m = reach_main_window(d)
    # Fichier > Equations > Calculer > "Application pour &soufflets" (the
    # menus speak the program's language, French at its first run): its
    # letter is the one of the item above it, so a second press moves on.
    d.key("alt+f")
    time.sleep(0.4)
    d.key("u", "c", "s", "s", "Return")
    app = d.waitactive("bellows window", title="soufflets", other_than=m)
    time.sleep(0.5)
    # The camera list has the focus: Return takes its first camera and
    # opens no other window.
    d.key("Return")
    time.sleep(1)
    if d.active()[0] != app:
        raise Failure("Return in the camera list opened '%s'" % d.active()[1])
    # Tab down the window to the description, then to ok.
    d.key(*(["Tab"] * 25))
    d.typetext("Mon Isolette 1950")
    d.key(*(["Tab"] * 10), "space")
    n = d.waitactive("notice of the check", other_than=app)
    d.key("Return")
    d.waitactive("bellows window again", other_than=n)
    # annuler, then fermer, which the check made available.
    d.key("Tab", "Tab", "space")
    answer_until_back(d, m, "the bellows calculation")
    folder = os.path.join(d.env["HOME"], ".local", "share", "zelmcurvano", "bellows_lines")
    made = [f for f in os.listdir(folder)] if os.path.isdir(folder) else []
    if not any(f.startswith("MonIsolette1950") for f in made):
        raise Failure("no lines file of the camera was written (%s)" % made)
    quit_by_menu(d)


def case_link(d):
    # The book's first sheet under either name the program may offer: rows
    # 2 and 3 (x, y, curve, point).
    cells = {}
    for sheet in ("", "Feuille1.", "Sheet1."):
        for cell, text in (("a1", "n"), ("b2", "1.5"), ("c2", "10"), ("d2", "1"), ("e2", "1"),
                           ("b3", "2.5"), ("c3", "-4"), ("d3", "1"), ("e3", "2")):
            cells[sheet + cell] = text
    d.env["ZELM_DDE_DIR"] = os.path.join(d.work, "dde")
    peer = SheetPeer(d.env["ZELM_DDE_DIR"], "soffice", cells)
    open(os.path.join(d.env["HOME"], "book.ods"), "w").close()
    target = os.path.join(d.env["HOME"], "lien1.xy")

    def step(what, *keys, text=None):
        w = d.waitactive(what)
        if text is not None:
            d.key("ctrl+a")
            d.typetext(text)
        d.key(*keys)
        time.sleep(1.0)
        return w

    try:
        d.launch(2)
        d.waitactive("first-use notice")
        d.key("Return")
        m = reach_main_window(d)
        d.key("alt+g")
        time.sleep(0.4)
        d.key("l")
        w = d.waitactive("notice of the link", other_than=m)
        d.key("Return")
        d.waitactive("link window", title="DDE", other_than=w)
        time.sleep(0.5)
        # Past the file dialog box, the two texts to the application list:
        # its last entry, then the book in the file list, then ok.
        d.key(*(["Tab"] * 4), "alt+Down")
        time.sleep(0.4)
        d.key("End", "Return")
        time.sleep(0.5)
        d.key("Tab", "Home", *(["Tab"] * 4), "space")
        time.sleep(1.0)
        step("server question", "Return")  # oui
        step("target question", "Tab", "Return")  # non: a new set
        step("file dialog of the target", "Return", text=target)
        # The set in use gives way: the notice that the open files close.
        step("notice that the open files close", "Return")
        step("number of curves", "Return", text="1")
        step("number of points", "Return", text="2")
        step("source question", "Tab", "Return")  # non
        for what in ("sheet name", "first row", "last row", "comment file", "notice of the entries"):
            step(what, "Return")
        step("graph title", "Return", text="lien")
        step("curve name", "Return", text="c")
        # Whether the saving was made: Return answers its default, No, and
        # the same question comes back after its wait; Yes ends the link.
        q = d.waitactive("saving question", title="confirmation")
        d.key("Return")
        d.wait(lambda: q not in [w[0] for w in d.windows()], "Return did not answer the saving question",
               timeout=5)
        q = d.waitactive("saving question again", title="confirmation")
        d.key("Tab", "Return")
        d.wait(lambda: d.active()[0] == m, "Yes did not end the link", timeout=10)
        if not os.path.exists(target) or os.path.getsize(target) == 0:
            raise Failure("the link wrote no set")
        if len([i for i in peer.asked if i.lower().endswith(("b2", "c3"))]) < 2:
            raise Failure("the link read no cell of the area: %s" % peer.asked)
        quit_by_menu(d)
    finally:
        peer.close()


def case_import(d):
    # A text table imported twice in one run, each time abandoned with the
    # browser's "fermer": the second import's answer box must take the keys
    # although the last import ended on that button.
    table = os.path.join(d.env["HOME"], "releve.txt")
    with open(table, "w") as f:
        f.write("TEMPS;VALEUR\n1;3,5\n2;7\n3;10,5\n")
    d.launch(2, withset=False)  # the import wants no set open
    d.waitactive("first-use notice")
    d.key("Return")
    m = reach_main_window(d)
    for turn in ("first", "second"):
        d.key("alt+f")
        time.sleep(0.5)
        d.key("i")
        time.sleep(1.0)
        w = d.waitactive("%s notice of the import" % turn, other_than=m)
        d.key("Return")
        b = d.waitactive("%s file type question" % turn, title=fr("bases", "bases"), other_than=w)
        time.sleep(0.5)
        d.typetext("11")
        d.key("Return")
        f = d.waitactive("file dialog of the %s import" % turn, other_than=b)
        if f == m:
            raise Failure("Return after the file type ended the %s import" % turn)
        time.sleep(0.5)
        d.key("ctrl+a")
        d.typetext(table)
        d.key("Return")
        r = d.waitactive("%s root question" % turn, title=fr("bases", "bases"), other_than=f)
        time.sleep(0.5)
        d.key("Return")
        time.sleep(1.0)
        # The browser: from the answer box past ok and annuler to fermer.
        d.key("Tab", "Tab", "Tab", "space")
        d.wait(lambda: d.active()[0] == m, "fermer did not end the %s import" % turn)
        time.sleep(0.5)
    quit_by_menu(d)


def case_acceptance(d, name):
    """One case of the acceptance suite, run in this desktop: its windows
    framed and kept on the screen by the window manager, as a user has them."""
    env = dict(d.env, QT_QPA_PLATFORM="xcb")
    try:
        r = subprocess.run([os.path.join(d.bindir, "zelm_acceptance_test"), "--gtest_filter=" + name],
                           env=env, capture_output=True, text=True, timeout=100)
    except subprocess.TimeoutExpired:
        raise Failure("%s did not end in 100 s" % name)
    if r.returncode != 0 or "[  PASSED  ] 1 test." not in r.stdout:
        raise Failure("%s failed:\n%s" % (name, (r.stdout + r.stderr)[-3000:]))


CASES = {"firstplot": case_firstplot, "console": case_console, "grid": case_grid, "menus": case_menus,
         "bellows": case_bellows, "link": case_link, "import": case_import}


TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop")


def run_case(name, tools, prefix, body, logs=("program.log",)):
    """Runs body(work, desktops) in a new work folder once every tool is
    there; the desktops it appends are closed at the end. 0 when it passes,
    1 with the failure and the ends of the logs when it does not."""
    for tool in tools:
        if not shutil.which(tool):
            print("%s: %s is not installed" % (name.split()[0], tool), file=sys.stderr)
            return 1
    work = tempfile.mkdtemp(prefix=prefix)
    desktops = []
    try:
        body(work, desktops)
        print("%s: passed" % name)
        return 0
    except Failure as e:
        print("%s: %s" % (name, e), file=sys.stderr)
        for log in logs:
            path = os.path.join(work, log)
            if os.path.exists(path):
                print(open(path, errors="replace").read()[-3000:], file=sys.stderr)
        return 1
    finally:
        for d in desktops:
            d.close()
        shutil.rmtree(work, ignore_errors=True)


def main():
    bindir, case = sys.argv[1], sys.argv[2]

    def body(work, desktops):
        d = Desktop(bindir, work)
        desktops.append(d)
        if case.startswith("acceptance:"):
            case_acceptance(d, case.split(":", 1)[1])
        else:
            CASES[case](d)
        if d.framefaults:
            raise Failure("; ".join(d.framefaults))

    return run_case("keyboard_test " + case, TOOLS, "zelm-keys-", body)


if __name__ == "__main__":
    sys.exit(main())

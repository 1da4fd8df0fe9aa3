#!/usr/bin/python3
"""The installed program, as a user gets it: the build folder installed into
a temporary staging folder (DESTDIR, prefix /usr, as the Debian package is
made), then started by a new user (an empty home) from there.

1. The layout: the programs alone in bin/, the libraries in lib/zelmcurvano,
   each installed binary resolving its libraries inside the staging folder.
2. A first start without a display: the component found through the
   installed registry file (the user registered nothing, and the machine's
   configuration folders are left out), the main window reached on the
   demonstration set with the first-use notice as its only box, the
   installed libraries the only ones of the system mapped, the libraries
   loaded on first use not mapped, status 0 on SIGTERM, the set unchanged.
3. The desktop entry valid; then, on a private X server, the association
   item of the Tools menu answers its success, and the desktop's own tools
   (xdg-mime) give the .xy file its type and the entry as its default.

Usage: installed_check.py CMAKE BUILD_DIR
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "keyboard"))
from keyboard_test import TOOLS, Desktop, Failure, quit_by_menu, reach_main_window, run_case  # noqa: E402

PROGRAMS = ["dralbo", "marbet", "pelvorn", "quentab", "zelmcurvano"]
LIBRARIES = ["libdorvik6.so", "libdraw.so", "libforms.so", "libfractalkernel.so", "libpivrelaa.so",
             "libruntime.so", "libzelm.so", "libzelm_ondemand.so"]
HELPERS = ["pivrelaa-register"]
XY_TYPE = "application/x-zelm-curvano-graphic"
ENTRY = "zelm-curvano.desktop"
NOTICE = "avertissement/warning"
START_TIMEOUT = 120


def run(argv, env=None, check=True):
    r = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=300)
    if check and r.returncode != 0:
        raise Failure("%s failed (%d): %s" % (" ".join(argv), r.returncode, (r.stderr or r.stdout).strip()[-2000:]))
    return r.stdout


def install(cmake, build, root):
    run([cmake, "--install", build, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=root))


def check_layout(root, build):
    usr = os.path.join(root, "usr")
    lib = os.path.join(usr, "lib", "zelmcurvano")
    seen = {
        "top": sorted(os.listdir(root)),
        "usr": sorted(os.listdir(usr)),
        "usr/lib": sorted(os.listdir(os.path.join(usr, "lib"))),
        "usr/bin": sorted(os.listdir(os.path.join(usr, "bin"))),
        "usr/lib/zelmcurvano": sorted(os.listdir(lib)),
        "etc/xdg": sorted(os.listdir(os.path.join(root, "etc", "xdg"))),
    }
    want = {
        "top": ["etc", "usr"],
        "usr": ["bin", "lib", "share"],
        "usr/lib": ["zelmcurvano"],
        "usr/bin": PROGRAMS,
        "usr/lib/zelmcurvano": sorted(LIBRARIES + HELPERS),
        "etc/xdg": ["zelmcurvano-components.ini"],
    }
    for key in want:
        if seen[key] != want[key]:
            raise Failure("%s holds %s, not %s" % (key, seen[key], want[key]))
    for sub in ("applications/" + ENTRY, "mime/packages/zelm-curvano-graphic.xml",
                "icons/hicolor/scalable/apps/zelmcurvano.svg", "zelmcurvano/Zelm-Curvano_6/demo_files/ventes.xy",
                "zelmcurvano/tolvarak", "zelmcurvano/help/Zelm-cvf.rtf", "zelmcurvano/afm/Helvetica.afm"):
        if not os.path.isfile(os.path.join(usr, "share", sub)):
            raise Failure("share/%s was not installed" % sub)
    # The package makes nothing the default handler of a type.
    for dirpath, _, files in os.walk(root):
        if "mimeapps.list" in files or "defaults.list" in files:
            raise Failure("%s names default applications" % dirpath)
    build = os.path.realpath(build)
    for path in [os.path.join(usr, "bin", p) for p in PROGRAMS] + [os.path.join(lib, f) for f in LIBRARIES + HELPERS]:
        for line in run(["ldd", path]).splitlines():
            if "not found" in line or build in line:
                raise Failure("%s: %s" % (os.path.relpath(path, root), line.strip()))
            if any(l + " " in line for l in LIBRARIES) and os.path.realpath(lib) not in os.path.realpath(
                    line.split("=>")[1].split("(")[0].strip()):
                raise Failure("%s loads %s" % (os.path.relpath(path, root), line.strip()))


def demo_set(build, env):
    """The user's copy of the demonstration set, as the program's first run
    makes it (asked of the build's tool, which the installation leaves out)."""
    return run([os.path.join(build, "bin", "zelm-demo"), "--user-set", "ventes.xy"], env=env).strip()


def first_start(root, env, dataset, work):
    """The first start without a display, the component through the installed
    registry (the wizard's probe of the plotting choice creates it)."""
    status = os.path.join(work, "status-offscreen")
    log_path = os.path.join(work, "offscreen.log")
    env = dict(env, QT_QPA_PLATFORM="offscreen", ZELM_STATUS_FILE=status, ZELM_START_CHOICE="1")
    env.pop("DISPLAY", None)
    with open(log_path, "w") as log:
        prog = subprocess.Popen([os.path.join(root, "usr", "bin", "zelmcurvano"), dataset], env=env,
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    try:
        end = time.time() + START_TIMEOUT
        while not (os.path.exists(status) and os.path.getsize(status) > 0):
            if prog.poll() is not None:
                raise Failure("the program ended (status %s) before its main window" % prog.returncode)
            if time.time() > end:
                raise Failure("no main window after %d s" % START_TIMEOUT)
            time.sleep(0.3)
        line = open(status).read().strip()
        want = "main window shown; data set: %s; boxes: %s" % (dataset, NOTICE)
        if line != want:
            raise Failure("unexpected start: %s" % line)
        lib = os.path.realpath(os.path.join(root, "usr", "lib", "zelmcurvano"))
        mapped = set()
        with open("/proc/%d/maps" % prog.pid) as maps:
            for m in maps:
                path = m.split()[-1] if len(m.split()) >= 6 else ""
                if os.path.basename(path) in LIBRARIES + ["libQt6Sql.so.6", "libQt6Network.so.6"]:
                    mapped.add(os.path.realpath(path))
        for name in ("libzelm.so", "libdorvik6.so", "libpivrelaa.so", "libruntime.so"):
            if os.path.join(lib, name) not in mapped:
                raise Failure("%s of the installation is not loaded (loaded: %s)" % (name, sorted(mapped)))
        strays = sorted(p for p in mapped if os.path.dirname(p) != lib or "ondemand" in p)
        if strays:
            raise Failure("the start loaded %s" % strays)
        prog.send_signal(signal.SIGTERM)
        rc = prog.wait(60)
        if rc != 0:
            raise Failure("the program ended with status %d after SIGTERM" % rc)
    finally:
        if prog.poll() is None:
            prog.kill()
            prog.wait()
    boxes = [l for l in open(log_path) if l.startswith("zelmcurvano: ")]
    if len(boxes) != 1 or not boxes[0].startswith("zelmcurvano: %s: " % NOTICE):
        raise Failure("the program showed other boxes: %s" % [b[:120] for b in boxes])
    installed = os.path.join(root, "usr", "share", "zelmcurvano", "Zelm-Curvano_6", "demo_files", "ventes.xy")
    if open(installed, "rb").read() != open(dataset, "rb").read():
        raise Failure("the demonstration set differs from %s" % installed)


def associate(d, root, dataset):
    """Tools > Association on the installed program, shown on the X server."""
    d.status = os.path.join(d.work, "status-x")
    env = dict(d.env, ZELM_STATUS_FILE=d.status, ZELM_START_CHOICE="2")
    d.log = open(os.path.join(d.work, "program.log"), "w")
    d.prog = subprocess.Popen([os.path.join(root, "usr", "bin", "zelmcurvano"), dataset], env=env,
                              stdin=subprocess.DEVNULL, stdout=d.log, stderr=subprocess.STDOUT)
    d.procs.append(d.prog)
    d.waitactive("first-use notice")
    d.key("Return")
    m = reach_main_window(d)
    # "&Outils", then "&Association type fichier '.xy'" (the menus speak
    # French at the first run); success is the box titled "information".
    d.key("alt+o")
    time.sleep(0.5)
    d.key("a")
    d.waitactive("association's answer", title="information", other_than=m)
    d.key("Return")
    d.wait(lambda: d.active()[0] == m, "the main window did not come back after the association")
    quit_by_menu(d)


def entry_lines(path):
    return [l for l in open(path, encoding="utf-8").read().splitlines() if l]


def check_desktop(root, env, dataset):
    share = os.path.join(root, "usr", "share")
    home = env["HOME"]
    system_entry = os.path.join(share, "applications", ENTRY)
    user_entry = os.path.join(home, ".local", "share", "applications", ENTRY)
    for entry in (system_entry, user_entry):
        out = run(["desktop-file-validate", entry], check=False)
        if out.strip():
            raise Failure("desktop-file-validate %s: %s" % (entry, out.strip()))
    # One entry: the user's hides the installed one and differs only in the
    # program it starts, the installed one.
    exe = os.path.join(root, "usr", "bin", "zelmcurvano")
    mine, theirs = entry_lines(user_entry), entry_lines(system_entry)
    if [l for l in mine if not l.startswith("Exec=")] != [l for l in theirs if not l.startswith("Exec=")]:
        raise Failure("the user's entry %s differs from the installed one %s" % (mine, theirs))
    if 'Exec="%s" %%f' % exe not in mine:
        raise Failure("the user's entry does not start %s: %s" % (exe, mine))
    package = os.path.join(home, ".local", "share", "mime", "packages", "zelm-curvano-graphic.xml")
    if open(package, "rb").read() != open(os.path.join(share, "mime", "packages", "zelm-curvano-graphic.xml"),
                                          "rb").read():
        raise Failure("the user's type of .xy files differs from the installed one")
    # The desktop's tools, as a file manager of no desktop in particular asks.
    xdg = {k: v for k, v in env.items() if k not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                                      "GNOME_DESKTOP_SESSION_ID", "DISPLAY")}
    xdg["XDG_DATA_DIRS"] = share
    found = run(["xdg-mime", "query", "filetype", dataset], env=xdg).strip()
    if found != XY_TYPE:
        raise Failure("xdg-mime gives %s the type %s" % (dataset, found))
    default = run(["xdg-mime", "query", "default", found], env=xdg).strip()
    if default != ENTRY:
        raise Failure("xdg-mime names %r for %s" % (default, found))
    lists = open(os.path.join(home, ".config", "mimeapps.list")).read()
    if "[Default Applications]\n%s=%s\n" % (XY_TYPE, ENTRY) not in lists:
        raise Failure("mimeapps.list: %s" % lists)


def main():
    cmake, build = sys.argv[1], os.path.abspath(sys.argv[2])

    def body(work, desktops):
        root = os.path.join(work, "root")
        install(cmake, build, root)
        check_layout(root, build)
        d = Desktop(os.path.join(root, "usr", "bin"), work)
        desktops.append(d)
        # Only the installation's own configuration folder is the system's.
        nosystem = os.path.join(work, "no-system-config")
        os.makedirs(nosystem)
        d.env["XDG_CONFIG_DIRS"] = nosystem
        dataset = demo_set(build, d.env)
        first_start(root, d.env, dataset, work)
        if os.path.exists(os.path.join(d.env["HOME"], ".config", "zelmcurvano-components.ini")):
            raise Failure("the start registered the component for the user")
        associate(d, root, dataset)
        check_desktop(root, d.env, dataset)

    tools = TOOLS + ("desktop-file-validate", "xdg-mime", "mimetype", "update-mime-database")
    return run_case("installed_check", tools, "zelm-installed-", body, logs=("offscreen.log", "program.log"))


if __name__ == "__main__":
    sys.exit(main())

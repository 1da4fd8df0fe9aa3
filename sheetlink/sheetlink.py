#!/usr/bin/python3
"""Spreadsheet side of the link: serves the cells of documents opened in a
headless LibreOffice Calc over the program's conversation layer.

Registers the service word it was started as (soffice, excel, 123w or
another word) as a local socket in the private per-user folder, accepts
conversations whose topic is a spreadsheet file, and answers requests for
cells in the notation of that service:
  soffice  Sheet.b5 or b5 (first sheet), ranges Sheet.b5:e7
  123w     A:b5 (sheet letter A = first sheet)
  other    l5c2 / r5c2 (row 5, column 2), ranges l5c2:l7c5
Each cell's text is the text Calc shows; a range gives TAB-separated columns
and CR LF rows. Texts are Windows-1252.

Usage: sheetlink.py --service WORD[,WORD...] [--folder DIR] [--profile DIR]
                    [--visible] [--make CSV=OUT[=LOCALE]]... [DOCUMENT]
Runs until SIGTERM or SIGINT, then closes Calc and removes its socket.
"""
import argparse
import os
import re
import selectors
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

SEP = b"\x1f"


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def default_folder():
    env = os.environ.get("ZELM_DDE_DIR")
    if env:
        return env
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "zelmcurvano", "dde")


def private_dir(path):
    os.makedirs(path, mode=0o700, exist_ok=True)
    st = os.stat(path)
    if st.st_uid != os.getuid():
        raise SystemExit("sheetlink: %s is not ours" % path)
    os.chmod(path, 0o700)


def frame(fields):
    body = SEP.join(fields)
    return struct.pack("<I", len(body)) + body


def text_bytes(text):
    return text.encode("cp1252", "replace") + b"\r\n\x00"


def col_letters(number):
    """1 -> A, 27 -> AA."""
    out = ""
    while number > 0:
        number, rest = divmod(number - 1, 26)
        out = chr(65 + rest) + out
    return out


def col_number(letters):
    n = 0
    for ch in letters.upper():
        n = n * 26 + (ord(ch) - 64)
    return n


class Calc:
    """One headless Calc with a private profile, reached over a pipe."""

    def __init__(self, profile, visible):
        self.visible = visible
        self.profile = profile
        self.pipe = "zelmsheetlink%d" % os.getpid()
        args = [shutil.which("soffice") or "/usr/bin/soffice", "--norestore", "--nologo", "--nodefault",
                "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe]
        if not visible:
            args[1:1] = ["--headless", "--invisible"]
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        # A first start makes its profile: minutes on a busy two-core machine.
        deadline = time.monotonic() + 240
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except NoConnectException:
                if self.proc.poll() is not None or time.monotonic() > deadline:
                    raise SystemExit("sheetlink: Calc did not start")
                time.sleep(0.25)
        self.ctx = ctx
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        self.docs = {}

    def load(self, path, filter_name=None, options=None):
        url = uno.systemPathToFileUrl(os.path.abspath(path))
        props = [prop("Hidden", not self.visible)]
        if filter_name:
            props += [prop("FilterName", filter_name), prop("FilterOptions", options or "")]
        return self.desktop.loadComponentFromURL(url, "_blank", 0, tuple(props))

    def document(self, topic):
        key = os.path.realpath(topic)
        if key not in self.docs:
            if not os.path.isfile(key):
                return None
            doc = self.load(key)
            if doc is None or not hasattr(doc, "Sheets"):
                return None
            self.docs[key] = doc
        return self.docs[key]

    def make(self, csv, out, locale):
        """Writes the CSV (separator ';') as a workbook; with a locale the
        numbers are shown in it (decimal comma for fr-FR)."""
        doc = self.load(csv, "Text - txt - csv (StarCalc)", "59,34,76,1,,1033")
        sheet = doc.Sheets.getByIndex(0)
        sheet.Name = "Feuille1" if locale and locale.lower().startswith("fr") else "Sheet1"
        if locale:
            from com.sun.star.lang import Locale
            lang, _, country = locale.partition("-")
            loc = Locale(lang, country, "")
            key = doc.NumberFormats.getStandardFormat(1, loc)  # NUMBER
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            end = cursor.RangeAddress
            rng = sheet.getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow)
            rng.NumberFormat = key
        # The used area is also the defined name "data1", the import's
        # proposed data area.
        from com.sun.star.table import CellAddress
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        end = cursor.RangeAddress
        area = "$%s.$A$1:$%s$%d" % (sheet.Name, col_letters(end.EndColumn + 1), end.EndRow + 1)
        if not doc.NamedRanges.hasByName("data1"):
            doc.NamedRanges.addNewByName("data1", area, CellAddress(0, 0, 0), 0)
        filters = {".ods": "calc8", ".xls": "MS Excel 97", ".xlsx": "Calc Office Open XML"}
        ext = os.path.splitext(out)[1].lower()
        doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(out)), (prop("FilterName", filters[ext]),))
        doc.close(True)

    def close(self):
        for doc in self.docs.values():
            try:
                doc.close(True)
            except Exception:
                pass
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


SOFFICE = re.compile(r"^(?:(?P<sheet>[^.:]+)\.)?(?P<c1>[A-Za-z]{1,3})(?P<r1>\d+)"
                     r"(?::(?:[^.:]+\.)?(?P<c2>[A-Za-z]{1,3})(?P<r2>\d+))?$")
LOTUS = re.compile(r"^(?P<sheet>[A-Za-z]):(?P<c1>[A-Za-z]{1,3})(?P<r1>\d+)"
                   r"(?:\.\.(?:[A-Za-z]:)?(?P<c2>[A-Za-z]{1,3})(?P<r2>\d+))?$")
EXCEL = re.compile(r"^[LlRr](?P<r1>\d+)[Cc](?P<c1>\d+)(?::[LlRr](?P<r2>\d+)[Cc](?P<c2>\d+))?$")


_sheets = {}


def sheet_list(doc):
    """The document's sheets, looked up once: each bridge call costs time."""
    key = id(doc)
    if key not in _sheets:
        sheets = doc.Sheets
        _sheets[key] = [sheets.getByIndex(i) for i in range(sheets.Count)]
        _sheets[key] = [(sh, sh.Name.lower()) for sh in _sheets[key]]
    return _sheets[key]


def parse_item(service, doc, item):
    """(sheet, first column, first row, last column, last row), 0-based, or None."""
    sheets = sheet_list(doc)
    if service == "soffice":
        m = SOFFICE.match(item)
        if not m:
            return None
        name = m.group("sheet")
        if name is None:
            sheet = sheets[0][0]
        else:
            found = [sh for sh, low in sheets if low == name.lower()]
            if not found:
                return None
            sheet = found[0]
        c1, r1 = col_number(m.group("c1")), int(m.group("r1"))
        c2, r2 = (col_number(m.group("c2")), int(m.group("r2"))) if m.group("c2") else (c1, r1)
    elif service == "123w":
        m = LOTUS.match(item)
        if not m:
            return None
        index = ord(m.group("sheet").upper()) - 65
        if index >= len(sheets):
            return None
        sheet = sheets[index][0]
        c1, r1 = col_number(m.group("c1")), int(m.group("r1"))
        c2, r2 = (col_number(m.group("c2")), int(m.group("r2"))) if m.group("c2") else (c1, r1)
    else:
        m = EXCEL.match(item)
        if not m:
            return None
        sheet = sheets[0][0]
        r1, c1 = int(m.group("r1")), int(m.group("c1"))
        r2, c2 = (int(m.group("r2")), int(m.group("c2"))) if m.group("r2") else (r1, c1)
    if min(c1, r1, c2, r2) < 1 or c2 < c1 or r2 < r1 or c2 > 16384 or r2 > 1048576:
        return None
    return sheet, c1 - 1, r1 - 1, c2 - 1, r2 - 1


def named_area(doc, item):
    """A defined name's cells, or a whole sheet's used area, as parse_item
    gives a range; None when the document has neither by that name."""
    names = doc.NamedRanges
    if names.hasByName(item):
        cells = names.getByName(item).getReferredCells()
        if cells is None:
            return None
        a = cells.RangeAddress
        return doc.Sheets.getByIndex(a.Sheet), a.StartColumn, a.StartRow, a.EndColumn, a.EndRow
    for sheet, low in sheet_list(doc):
        if low == item.lower():
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            end = cursor.RangeAddress
            return sheet, 0, 0, end.EndColumn, end.EndRow
    return None


def read_text(service, doc, item):
    where = parse_item(service, doc, item) or named_area(doc, item)
    if where is None:
        return None
    sheet, c1, r1, c2, r2 = where
    rows = []
    for r in range(r1, r2 + 1):
        rows.append("\t".join(sheet.getCellByPosition(c, r).getString() for c in range(c1, c2 + 1)))
    return "\r\n".join(rows)


class Client:
    def __init__(self, sock, service):
        self.sock = sock
        self.service = service
        self.buf = b""
        self.doc = None
        self.advised = {}  # item -> last text sent


class Server:
    def __init__(self, services, folder, calc):
        self.calc = calc
        private_dir(folder)
        self.sel = selectors.DefaultSelector()
        self.paths = []
        old = os.umask(0o077)
        try:
            for service in services:
                path = os.path.join(folder, service.lower())
                if os.path.exists(path):
                    os.unlink(path)
                listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                listener.bind(path)
                listener.listen(8)
                listener.setblocking(False)
                self.paths.append(path)
                self.sel.register(listener, selectors.EVENT_READ, service.lower())
        finally:
            os.umask(old)
        self.running = True

    def send(self, client, fields):
        try:
            client.sock.sendall(frame(fields))
        except OSError:
            self.drop(client)

    def drop(self, client):
        try:
            self.sel.unregister(client.sock)
        except (KeyError, ValueError):
            pass
        client.sock.close()

    def handle(self, client, fields):
        kind = fields[0]
        if kind == b"CONNECT":
            topic = fields[1].decode("cp1252", "replace") if len(fields) > 1 else ""
            client.doc = self.calc.document(topic) if topic else None
            self.send(client, [b"CONN", b"OK" if client.doc is not None else b"NO"])
            return
        ident = fields[1] if len(fields) > 1 else b"0"
        arg = fields[2].decode("cp1252", "replace") if len(fields) > 2 else ""
        no = [b"REPLY", ident, b"NO"]
        if client.doc is None:
            self.send(client, no)
        elif kind == b"REQUEST":
            text = read_text(client.service, client.doc, arg)
            self.send(client, no if text is None else [b"REPLY", ident, b"OK", text_bytes(text)])
        elif kind == b"POKE":
            where = parse_item(client.service, client.doc, arg)
            if where is None:
                self.send(client, no)
                return
            data = fields[3] if len(fields) > 3 else b""
            data = data.rstrip(b"\x00")
            if data.endswith(b"\r\n"):
                data = data[:-2]
            sheet, c1, r1, _, _ = where
            sheet.getCellByPosition(c1, r1).setFormula(data.decode("cp1252", "replace"))
            self.send(client, [b"REPLY", ident, b"OK"])
            self.advise_all()
        elif kind == b"ADVSTART":
            text = read_text(client.service, client.doc, arg)
            if text is None:
                self.send(client, no)
            else:
                client.advised[arg] = text
                self.send(client, [b"REPLY", ident, b"OK"])
        elif kind == b"ADVSTOP":
            client.advised.pop(arg, None)
            self.send(client, [b"REPLY", ident, b"OK"])
        elif kind == b"EXECUTE":
            command = arg.strip().lower()
            if command == "[activate]":
                if self.calc.visible:
                    frame_ = client.doc.CurrentController.Frame
                    frame_.ContainerWindow.setVisible(True)
                    frame_.ContainerWindow.toFront()
                    frame_.activate()
                self.send(client, [b"REPLY", ident, b"OK"])
            else:
                self.send(client, no)
        else:
            self.send(client, no)

    def advise_all(self):
        for key in list(self.sel.get_map().values()):
            client = key.data
            if not isinstance(client, Client):
                continue
            for item, last in list(client.advised.items()):
                text = read_text(client.service, client.doc, item)
                if text is not None and text != last:
                    client.advised[item] = text
                    self.send(client, [b"ADVDATA", item.encode("cp1252", "replace"), text_bytes(text)])

    def serve(self):
        while self.running:
            for key, _ in self.sel.select(timeout=0.25):
                if not isinstance(key.data, Client):
                    try:
                        sock, _ = key.fileobj.accept()
                    except OSError:
                        continue
                    sock.setblocking(True)
                    self.sel.register(sock, selectors.EVENT_READ, Client(sock, key.data))
                    continue
                client = key.data
                try:
                    chunk = client.sock.recv(65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    self.drop(client)
                    continue
                client.buf += chunk
                while len(client.buf) >= 4:
                    (n,) = struct.unpack("<I", client.buf[:4])
                    if len(client.buf) - 4 < n:
                        break
                    body, client.buf = client.buf[4:4 + n], client.buf[4 + n:]
                    self.handle(client, body.split(SEP))
            self.advise_all()

    def close(self):
        for key in list(self.sel.get_map().values()):
            key.fileobj.close()
        for path in self.paths:
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass


def main():
    ap = argparse.ArgumentParser(description="Spreadsheet side of the Zelm-Curvano link")
    ap.add_argument("--service", default=os.path.basename(sys.argv[0]).removesuffix(".py"))
    ap.add_argument("--folder", default=default_folder())
    ap.add_argument("--profile")
    ap.add_argument("--visible", action="store_true")
    ap.add_argument("--make", action="append", default=[], metavar="CSV=OUT[=LOCALE]")
    ap.add_argument("document", nargs="?")
    args = ap.parse_args()
    services = args.service.split(",")
    for word in services:
        if not re.fullmatch(r"[A-Za-z0-9_-]+", word):
            ap.error("bad service word: %s" % word)
    own_profile = args.profile is None
    profile = args.profile or tempfile.mkdtemp(prefix="sheetlink-")
    stop = {"now": False}

    def on_signal(*_):
        stop["now"] = True
        if server is not None:
            server.running = False

    server = None
    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    calc = Calc(profile, args.visible)
    try:
        for made in args.make:
            parts = made.split("=")
            calc.make(parts[0], parts[1], parts[2] if len(parts) > 2 else None)
        if args.document and calc.document(args.document) is None:
            print("sheetlink: cannot open %s" % args.document, file=sys.stderr)
        if not stop["now"]:
            server = Server(services, args.folder, calc)
            print("ready", flush=True)
            server.serve()
    finally:
        if server is not None:
            server.close()
        calc.close()
        if own_profile:
            shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A SOAP 1.1 service of our own on 127.0.0.1 for the web-service tests (tests/soappeer).

Document/literal at ".asmx" paths: /Service.asmx (one service), /Two.asmx
(two services), the market-data stand-in of marketpeer.py (/xRealTime.asmx,
/xcurrencies.asmx), /files/peer.wsdl (the one-service WSDL as a static file whose
address points at /Service.asmx), /Broken.asmx (answers HTML), /Flood.asmx (the
one-service WSDL, whose every answer is 24 MB of little elements) and
/files/flood.wsdl (a description of 24 MB of the same), /Nested.asmx
(arrays of points, of arrays, and an array inside a structure), /Cut.asmx
(the one-service WSDL, whose answers stop at half the length they announce)
/Big.asmx (the one-service WSDL, whose Echo answers with a text that
makes the answer as long as the program takes, or as BIG_BYTES or the
query's bytes=N says, and whose Many answers with 150000 long items of the
same length) and /Moved.asmx (answers a request with the redirect the
query's status=N gives, 302 by default, to /Service.asmx). Requests are
validated by lxml and each raw request is logged to RUN/requests/NNN.xml.
A second port serves the same over https with the certificate in RUN.
"""
import argparse
import io
import os
import re
import ssl
import sys
import threading
import time
from socketserver import ThreadingMixIn
from wsgiref.simple_server import WSGIRequestHandler, WSGIServer, make_server

from spyne import (Application, Array, ComplexModel, Double, Float, Integer32,
                   ServiceBase, Unicode, rpc)
from spyne.model.fault import Fault
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

from marketpeer import market_apps

TNS = "urn:zelm:peer"


class Header(ComplexModel):
    __namespace__ = TNS
    Username = Unicode
    Password = Unicode
    Varivu = Unicode


SEEN_HEADERS = []


def note_header(ctx):
    h = ctx.in_header
    SEEN_HEADERS.append(None if h is None else (h.Username, h.Password, h.Varivu))


MANY = tuple("Item%02d" % i for i in range(1, 26))


class Calc(ServiceBase):
    "Arithmetic and answers of every shape for the tests."
    __in_header__ = Header

    @rpc(Integer32, Integer32, _returns=Integer32)
    def Add(ctx, a, b):
        note_header(ctx)
        return (a or 0) + (b or 0)

    @rpc(Unicode, _returns=Unicode)
    def Echo(ctx, text):
        note_header(ctx)
        return text

    @rpc(Float, Double, _returns=Double)
    def Scale(ctx, x, y):
        return (x or 0.0) * (y or 0.0)

    @rpc(Unicode, _returns=Unicode)
    def Slow(ctx, text):
        time.sleep(3)
        return text

    @rpc(Unicode)
    def Void(ctx, text):
        pass

    @rpc(_returns=Unicode)
    def Ping(ctx):
        return "pong"

    @rpc(Integer32, _returns=Array(Double))
    def Squares(ctx, n):
        return [float(k * k) for k in range(1, min(n or 0, 100) + 1)]

    @rpc(Unicode, _returns=tuple([Unicode] * 25), _out_variable_names=MANY)
    def Many(ctx, seed):
        return tuple("%s%d" % (seed or "", i) for i in range(1, 26))

    @rpc(Unicode, _returns=(Unicode, Unicode, Unicode, Unicode),
         _out_variable_names=("Outcome", "LastTrade", "Message", "Volume"))
    def Status(ctx, kind):
        if kind == "error":
            return ("Error: unknown symbol", "12.5", "try another symbol", "300")
        if kind == "recovered":
            return ("Error: late quote", "12.5", "stale", "success")
        return ("fine", "12.5", "none", "300")

    @rpc(Unicode, _returns=Unicode)
    def Fail(ctx, text):
        raise Fault(faultcode="Server", faultstring="peer refused: %s" % (text or ""))


class Point(ComplexModel):
    __namespace__ = TNS
    x = Double
    y = Double


class Sample(ComplexModel):
    __namespace__ = TNS
    name = Unicode
    mesures = Array(Double)


class Nested(ServiceBase):
    "Values below the top level of the result."

    @rpc(Unicode, _returns=Array(Point))
    def Points(ctx, tag):
        return [Point(x=1.0, y=0.327195), Point(x=2.0, y=-1.5)]

    @rpc(Unicode, _returns=Array(Array(Double)))
    def Matrix(ctx, tag):
        return [[11.0, 12.0, 13.0], [21.0, 22.0, 23.0]]

    @rpc(Unicode, _returns=Sample)
    def Measure(ctx, tag):
        return Sample(name="essai", mesures=[1.5, -2.253e-05])


class Quotes(ServiceBase):
    "A second service of the same description."

    @rpc(Unicode, _returns=Unicode)
    def Quote(ctx, symbol):
        return "12.5"


def spyne_app(services, name, tns=TNS):
    return WsgiApplication(Application(services, tns=tns, name=name,
                                       in_protocol=Soap11(validator="lxml"),
                                       out_protocol=Soap11()))


# The program's own limit on an answer: 64 MB.
CAP = 64 << 20


def flood(head, tail, size=24000000):
    """A document of `size` bytes: head, elements <b a="1" c="2"/>, tail."""
    e = b'<b a="1" c="2"/>'
    return head + e * ((size - len(head) - len(tail)) // len(e)) + tail


def big(many, size=None):
    """An answer of `size` bytes, or BIG_BYTES (the program's limit less a
    little by default): Echo's one text of "x", or Many's 150000 items of one
    length."""
    size = size or int(os.environ.get("BIG_BYTES") or CAP - 4096)
    head = (b"<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
            b"<%sResponse xmlns='urn:zelm:peer'>" % (b"Many" if many else b"Echo"))
    tail = b"</%sResponse></s:Body></s:Envelope>" % (b"Many" if many else b"Echo")
    if not many:
        open_, close = b"<EchoResult>", b"</EchoResult>"
        return head + open_ + b"x" * (size - len(head) - len(tail) - len(open_) - len(close)) + close + tail
    n = 150000
    each = (size - len(head) - len(tail)) // n - len(b"<Item000000></Item000000>")
    items = b"".join(b"<Item%06d>%s</Item%06d>" % (i, b"%09d " % i + b"v" * (each - 10), i) for i in range(n))
    return head + items + tail


class Peer:
    def __init__(self, run):
        self.run = run
        self.reqdir = os.path.join(run, "requests")
        os.makedirs(self.reqdir, exist_ok=True)
        self.count = 0
        self.lock = threading.Lock()
        self.apps = {"/Service.asmx": spyne_app([Calc], "ZelmPeer"),
                     "/Two.asmx": spyne_app([Calc, Quotes], "ZelmPair"),
                     "/Nested.asmx": spyne_app([Nested], "ZelmNested")}
        self.apps.update(market_apps(spyne_app))

    def log(self, body):
        with self.lock:
            self.count += 1
            path = os.path.join(self.reqdir, "%03d.xml" % self.count)
        with open(path + ".part", "wb") as f:
            f.write(body)
        os.rename(path + ".part", path)

    def wsdl(self, app, env, start, scheme):
        # spyne keeps the first WSDL it wrote: point its address at this port.
        env = dict(env, QUERY_STRING="wsdl")
        status = []
        body = b"".join(app(env, lambda st, hd, *a: status.append((st, hd))))
        where = "%s://127.0.0.1:%s" % (scheme, env["SERVER_PORT"])
        body = re.sub(rb'location="https?://[^/"]*', b'location="' + where.encode(), body)
        start(status[0][0], [("Content-Type", "text/xml; charset=utf-8")])
        return [body]

    def serve(self, scheme):
        return lambda env, start: self.handle(env, start, scheme)

    def handle(self, env, start, scheme):
        path = env.get("PATH_INFO", "")
        method = env.get("REQUEST_METHOD", "GET")
        if path == "/files/peer.wsdl" and method == "GET":
            return self.wsdl(self.apps["/Service.asmx"], dict(env, PATH_INFO="/Service.asmx"), start, scheme)
        if path == "/files/quote404.wsdl" and method == "GET":
            # The quote service's description with its address at a path that answers 404.
            body = self.wsdl(self.apps["/xRealTime.asmx"], dict(env, PATH_INFO="/xRealTime.asmx"), start, scheme)
            return [re.sub(rb'(location="[^"]*)/xRealTime\.asmx', rb'\1/Missing.asmx', body[0])]
        if path == "/files/flood.wsdl" and method == "GET":
            start("200 OK", [("Content-Type", "text/xml; charset=utf-8")])
            return [flood(b"<wsdl:definitions xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' "
                          b"targetNamespace='urn:zelm:flood'>", b"</wsdl:definitions>")]
        if path == "/Flood.asmx":
            if method == "GET":
                body = self.wsdl(self.apps["/Service.asmx"], dict(env, PATH_INFO="/Service.asmx"), start, scheme)
                return [re.sub(rb'(location="[^"]*)/Service\.asmx', rb'\1/Flood.asmx', body[0])]
            self.log(env["wsgi.input"].read(int(env.get("CONTENT_LENGTH") or 0)))
            start("200 OK", [("Content-Type", "text/xml; charset=utf-8")])
            return [flood(b"<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
                          b"<EchoResponse xmlns='urn:zelm:peer'><EchoResult>",
                          b"</EchoResult></EchoResponse></s:Body></s:Envelope>")]
        if path in ("/Cut.asmx", "/Big.asmx"):
            if method == "GET":
                body = self.wsdl(self.apps["/Service.asmx"], dict(env, PATH_INFO="/Service.asmx"), start, scheme)
                return [re.sub(rb'(location="[^"]*)/Service\.asmx', rb'\1' + path.encode(), body[0])]
            request = env["wsgi.input"].read(int(env.get("CONTENT_LENGTH") or 0))
            self.log(request)
            if path == "/Cut.asmx":
                # Half of what is announced, then the connection closes.
                env = dict(env, PATH_INFO="/Service.asmx", **{"wsgi.input": io.BytesIO(request)})
                whole = b"".join(self.apps["/Service.asmx"](env, lambda *a: None))
                start("200 OK", [("Content-Type", "text/xml; charset=utf-8"),
                                 ("Content-Length", str(len(whole)))])
                return [whole[:len(whole) // 2]]
            start("200 OK", [("Content-Type", "text/xml; charset=utf-8")])
            query = dict(q.split("=", 1) for q in env.get("QUERY_STRING", "").split("&") if "=" in q)
            return [big(b"ManyRequest" in request or b"Many>" in request, int(query.get("bytes", 0)))]
        if path == "/Moved.asmx":
            if method == "POST":
                self.log(env["wsgi.input"].read(int(env.get("CONTENT_LENGTH") or 0)))
            query = dict(q.split("=", 1) for q in env.get("QUERY_STRING", "").split("&") if "=" in q)
            status = int(query.get("status", 302))
            reasons = {301: "Moved Permanently", 302: "Found", 303: "See Other", 307: "Temporary Redirect",
                       308: "Permanent Redirect"}
            where = "%s://127.0.0.1:%s/Service.asmx" % (scheme, env["SERVER_PORT"])
            start("%d %s" % (status, reasons.get(status, "Redirect")),
                  [("Location", where), ("Content-Type", "text/plain")])
            return [b"moved"]
        if path == "/Broken.asmx":
            start("200 OK", [("Content-Type", "text/html")])
            return [b"<html><body>not a service</body></html>"]
        app = self.apps.get(path)
        if app is None:
            start("404 Not Found", [("Content-Type", "text/plain")])
            return [b"no such service"]
        if method == "GET":
            if env.get("QUERY_STRING", "").lower() == "wsdl":
                return self.wsdl(app, env, start, scheme)
            return app(env, start)
        length = int(env.get("CONTENT_LENGTH") or 0)
        body = env["wsgi.input"].read(length)
        self.log(body)
        env = dict(env, **{"wsgi.input": io.BytesIO(body)})
        return app(env, start)


def write_schema(peer, run):
    """RUN/schema.xsd: the WSDL's schema, against which the tests check each
    logged request body with xmllint."""
    from lxml import etree
    from wsgiref.util import setup_testing_defaults
    env = {}
    setup_testing_defaults(env)
    env.update(PATH_INFO="/Service.asmx", QUERY_STRING="wsdl", REQUEST_METHOD="GET")
    body = b"".join(peer.apps["/Service.asmx"](env, lambda *a: None))
    wsdl = etree.fromstring(body)
    schema = wsdl.find(".//{http://www.w3.org/2001/XMLSchema}schema")
    with open(os.path.join(run, "schema.xsd"), "wb") as f:
        f.write(etree.tostring(schema, xml_declaration=True, encoding="UTF-8"))


class Server(ThreadingMixIn, WSGIServer):
    daemon_threads = True


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--run", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    a = ap.parse_args()
    peer = Peer(a.run)
    http = make_server("127.0.0.1", 0, peer.serve("http"), server_class=Server, handler_class=QuietHandler)
    servers = [http]
    https_port = 0
    if a.cert:
        https = make_server("127.0.0.1", 0, peer.serve("https"), server_class=Server, handler_class=QuietHandler)
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.cert, a.key)
        https.socket = ctx.wrap_socket(https.socket, server_side=True)
        https_port = https.server_address[1]
        servers.append(https)
    write_schema(peer, a.run)
    for s in servers[1:]:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    with open(os.path.join(a.run, "ports.part"), "w") as f:
        f.write("%d %d\n" % (http.server_address[1], https_port))
    os.rename(os.path.join(a.run, "ports.part"), os.path.join(a.run, "ports"))
    sys.stdout.flush()
    http.serve_forever()


if __name__ == "__main__":
    main()

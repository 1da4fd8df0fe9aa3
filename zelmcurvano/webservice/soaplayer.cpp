// Our SOAP 1.1 layer: the WSDL reader, the HTTP connector, the serializer and
// the answer reader behind the generic call.
#include "zelmcurvano/webservice/soapcalls.h"

#include "zelmcurvano/extdata/ondemand.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <malloc.h>
#include <map>

namespace webservice {

namespace {

const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// A parsed element with the namespace declarations in scope where it stood.
// Kept small: a document of many little elements must not cost many times
// its own length (names are shared, attributes sit in a short list).
struct Node {
    QString ns, name;
    // The text of the element and all it holds: the document's characters
    // from..to, taken only when asked, so a deep document costs no more
    // than its length.
    const QString* chars = nullptr;
    qsizetype from = 0, to = 0;
    QString text() const { return chars->mid(from, to - from); }
    std::vector<std::pair<QString, QString>> attrs; // by local name (unqualified attributes)
    std::shared_ptr<QHash<QString, QString>> scope;
    std::vector<std::unique_ptr<Node>> kids;
    QString attr(const QString& local) const {
        for (const auto& [k, v] : attrs)
            if (k == local) return v;
        return QString();
    }
    bool hasattr(const QString& local) const {
        for (const auto& a : attrs)
            if (a.first == local) return true;
        return false;
    }
    const Node* child(const QString& nsuri, const QString& local) const {
        for (const auto& k : kids)
            if (k->ns == nsuri && k->name == local) return k.get();
        return nullptr;
    }
    // A QName attribute's value as {namespace, local}.
    std::pair<QString, QString> qname(const QString& attrname) const {
        QString v = attr(attrname);
        int colon = v.indexOf(QLatin1Char(':'));
        QString prefix = colon < 0 ? QString() : v.left(colon);
        return {scope->value(prefix), colon < 0 ? v : v.mid(colon + 1)};
    }
};

// The whole document as nodes, and the characters they point into.
struct Tree {
    std::unique_ptr<QString> chars = std::make_unique<QString>(); // where the nodes point, moved or not
    std::unique_ptr<Node> root;
};

enum class TreeFault { none, dtd, toomany, other };

// Reads a whole document into nodes. A DTD (and so any entity declaration)
// is refused, and so is a document of more elements and attributes than
// the limit; a document that is not well formed returns no root.
Tree readtree(const QByteArray& xml, TreeFault* fault = nullptr) {
    Tree tree;
    auto fail = [&](TreeFault f) {
        if (fault) *fault = f;
        tree.root.reset();
        return std::move(tree);
    };
    if (xml.size() > kMaxSoapBytes) return fail(TreeFault::other);
    QXmlStreamReader r(xml);
    std::vector<Node*> stack;
    auto scope = std::make_shared<QHash<QString, QString>>();
    std::vector<std::shared_ptr<QHash<QString, QString>>> scopes;
    // Names repeat: each is held once and shared by every node that has it.
    QSet<QString> names;
    auto shared = [&](QStringView v) {
        auto it = names.find(v.toString());
        if (it == names.end()) it = names.insert(v.toString());
        return *it;
    };
    qint64 nodes = 0;
    while (!r.atEnd()) {
        auto t = r.readNext();
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) return fail(TreeFault::dtd);
        if (t == QXmlStreamReader::StartElement) {
            if (stack.size() >= size_t(kMaxSoapDepth)) return fail(TreeFault::other);
            nodes += 1 + r.attributes().size();
            if (nodes > kMaxSoapNodes) return fail(TreeFault::toomany);
            scopes.push_back(scope);
            if (!r.namespaceDeclarations().isEmpty()) {
                scope = std::make_shared<QHash<QString, QString>>(*scope);
                for (const auto& d : r.namespaceDeclarations())
                    scope->insert(d.prefix().toString(), d.namespaceUri().toString());
            }
            auto n = std::make_unique<Node>();
            n->ns = shared(r.namespaceUri());
            n->name = shared(r.name());
            n->scope = scope;
            n->chars = tree.chars.get();
            n->from = n->to = tree.chars->size();
            for (const auto& a : r.attributes())
                if (a.namespaceUri().isEmpty()) n->attrs.emplace_back(shared(a.name()), a.value().toString());
            Node* raw = n.get();
            if (stack.empty())
                tree.root = std::move(n);
            else
                stack.back()->kids.push_back(std::move(n));
            stack.push_back(raw);
        } else if (t == QXmlStreamReader::EndElement) {
            stack.back()->to = tree.chars->size();
            stack.pop_back();
            scope = scopes.back();
            scopes.pop_back();
        } else if (t == QXmlStreamReader::Characters && !stack.empty()) {
            *tree.chars += r.text();
        }
    }
    if (r.hasError() || !tree.root) return fail(TreeFault::other);
    return tree;
}

QString documentation(const Node& n) {
    const Node* d = n.child(kWsdlNs, QStringLiteral("documentation"));
    return d ? d->text().trimmed() : QString();
}

struct Schema {
    QString tns;
    bool qualified = false;
    std::map<QString, const Node*> elements, types; // by "{ns}name"
};

QString key(const std::pair<QString, QString>& q) {
    return QLatin1Char('{') + q.first + QLatin1Char('}') + q.second;
}

// The sequence children of a complex type (inline or named), in order.
void sequenceparts(const Node& type, const std::vector<Schema>& schemas, const Schema& own,
                   std::vector<WsdlPart>& out) {
    for (const auto& k : type.kids) {
        if (k->ns != kXsdNs) continue;
        if (k->name == QLatin1String("sequence") || k->name == QLatin1String("all")) {
            for (const auto& e : k->kids) {
                if (e->ns != kXsdNs || e->name != QLatin1String("element")) continue;
                WsdlPart p;
                p.name = e->attr(QStringLiteral("name"));
                if (p.name.isEmpty()) p.name = e->qname(QStringLiteral("ref")).second;
                p.type = e->qname(QStringLiteral("type")).second;
                if (p.type.isEmpty()) p.type = QStringLiteral("string");
                p.ns = own.qualified ? own.tns : QString();
                p.position = static_cast<int16_t>(out.size());
                out.push_back(p);
            }
        } else if (k->name == QLatin1String("complexContent")) {
            // An extension: the base type's parts first, then its own.
            for (const auto& ext : k->kids) {
                auto base = key(ext->qname(QStringLiteral("base")));
                for (const auto& s : schemas) {
                    auto it = s.types.find(base);
                    if (it != s.types.end()) sequenceparts(*it->second, schemas, s, out);
                }
                sequenceparts(*ext, schemas, own, out);
            }
        }
    }
}

// Whether text can stand as an element's local name (no prefix): the XML
// reader itself decides.
bool xmlname(const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char(':'))) return false;
    QXmlStreamReader r(QLatin1Char('<') + text + QStringLiteral("/>"));
    while (!r.atEnd()) r.readNext();
    return !r.hasError();
}

// An operation's envelope names its body element and its parts: one whose
// description gives names that no XML element can carry cannot be called.
bool callable(const WsdlOperation& op) {
    if (!xmlname(op.inputElement)) return false;
    for (const WsdlPart& p : op.parts)
        if (!xmlname(p.name)) return false;
    return true;
}

QString toomanynodes() {
    return QStringLiteral("more than %1 elements and attributes").arg(kMaxSoapNodes);
}

} // namespace

// ---- Failures -----------------------------------------------------------------

int soapfailurecode(SoapCause cause) {
    switch (cause) {
    case SoapCause::connectRefused:
    case SoapCause::hostNotFound:
    case SoapCause::timeout:
    case SoapCause::tlsFailed:
    case SoapCause::answerCut:
    case SoapCause::redirected: return soapConnectFailed;
    case SoapCause::httpError: return soapServerFailed;
    case SoapCause::wsdlNotFound: return static_cast<int>(0x80070002u); // file not found
    case SoapCause::wsdlInvalid: return static_cast<int>(0xC00CE556u);  // not a valid description
    case SoapCause::answerInvalid: return static_cast<int>(0xC00CE558u);
    }
    return soapConnectFailed;
}

QString hexcode(int number) {
    if (number >= 0) return QString::number(number);
    return QStringLiteral("%1").arg(static_cast<uint32_t>(number), 8, 16, QLatin1Char('0')).toUpper();
}

namespace {
// The causes in the order of SoapCause. The English text is the one the
// error carries (callers tell the causes apart by it).
constexpr const char* causeTexts[][2] = {{"connection refused", "connexion refusée"},
                                         {"host not found", "hôte introuvable"},
                                         {"time-out", "délai de réponse dépassé"},
                                         {"secure connection refused", "connexion sécurisée refusée"},
                                         {"server failure", "échec du serveur"},
                                         {"WSDL not found", "WSDL introuvable"},
                                         {"not a WSDL 1.1 description", "pas une description WSDL 1.1"},
                                         {"answer not well formed", "réponse mal formée"},
                                         {"answer cut", "réponse coupée"},
                                         {"request redirected", "requête redirigée"}};

// The details the program writes itself, in French, by cause: an address
// or a number stays as it is.
const struct {
    SoapCause cause;
    const char* english;
    const char* french;
} detailTexts[] = {
    {SoapCause::answerCut, "^: (\\d+) of (\\d+) bytes$", ": \\1 sur \\2 octets"},
    {SoapCause::answerInvalid, "^: (.*) sent more than (\\d+) MB$", ": \\1 a envoyé plus de \\2 Mo"},
    {SoapCause::wsdlInvalid, "^: (.*) sent more than (\\d+) MB$", ": \\1 a envoyé plus de \\2 Mo"},
    {SoapCause::answerInvalid, "^: more than (\\d+) elements and attributes$",
     ": plus de \\1 éléments et attributs"},
    {SoapCause::wsdlInvalid, "^: more than (\\d+) elements and attributes$",
     ": plus de \\1 éléments et attributs"},
    {SoapCause::wsdlInvalid, "^: a DTD is not accepted$", ": une DTD n'est pas acceptée"},
    {SoapCause::redirected, "^: (\\d+) to (.*)$", ": \\1 vers \\2"},
};
} // namespace

QString soapfailuretext(const rt::Error& e, bool french) {
    QString d = e.description();
    if (e.number() < 0 && d.startsWith(hexcode(e.number()) + QLatin1Char(' '))) d = d.mid(9);
    // The longest text first: "secure connection refused" before "connection refused".
    int best = -1, bestlen = 0;
    for (int i = 0; i < static_cast<int>(std::size(causeTexts)); ++i) {
        const QLatin1String en(causeTexts[i][0]);
        if (d.startsWith(en) && en.size() > bestlen) best = i, bestlen = static_cast<int>(en.size());
    }
    if (best < 0) return QString();
    QString detail = d.mid(bestlen);
    if (french) {
        for (const auto& t : detailTexts) {
            if (static_cast<int>(t.cause) != best) continue;
            const QRegularExpression re(QString::fromLatin1(t.english));
            if (!re.match(detail).hasMatch()) continue;
            detail.replace(re, QString::fromUtf8(t.french));
            break;
        }
    }
    return (french ? QString::fromUtf8(causeTexts[best][1]) : QString::fromLatin1(causeTexts[best][0])) +
           detail;
}

void raisesoap(SoapCause cause, const QString& detail) {
    QString text = QString::fromLatin1(causeTexts[static_cast<int>(cause)][0]);
    int n = soapfailurecode(cause);
    if (n < 0) text = hexcode(n) + QStringLiteral(" ") + text;
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    throw rt::Error(n, text);
}

// ---- WSDL reader ----------------------------------------------------------------

Wsdl parsewsdl(const QByteArray& xml, const QString& location) {
    TreeFault fault = TreeFault::none;
    const Tree tree = readtree(xml, &fault);
    const Node* root = tree.root.get();
    if (fault == TreeFault::dtd) raisesoap(SoapCause::wsdlInvalid, QStringLiteral("a DTD is not accepted"));
    if (fault == TreeFault::toomany) raisesoap(SoapCause::wsdlInvalid, toomanynodes());
    if (!root) raisesoap(SoapCause::wsdlInvalid, location);
    if (root->ns != kWsdlNs || root->name != QLatin1String("definitions"))
        raisesoap(SoapCause::wsdlInvalid, location);
    Wsdl w;
    w.location = location;
    w.targetNamespace = root->attr(QStringLiteral("targetNamespace"));

    std::vector<Schema> schemas;
    if (const Node* types = root->child(kWsdlNs, QStringLiteral("types"))) {
        for (const auto& s : types->kids) {
            if (s->ns != kXsdNs || s->name != QLatin1String("schema")) continue;
            Schema sc;
            sc.tns = s->attr(QStringLiteral("targetNamespace"));
            sc.qualified = s->attr(QStringLiteral("elementFormDefault")) == QLatin1String("qualified");
            for (const auto& k : s->kids) {
                QString name = QLatin1Char('{') + sc.tns + QLatin1Char('}') + k->attr(QStringLiteral("name"));
                if (k->name == QLatin1String("element")) sc.elements[name] = k.get();
                if (k->name == QLatin1String("complexType")) sc.types[name] = k.get();
            }
            schemas.push_back(std::move(sc));
        }
    }
    std::map<QString, const Node*> messages, porttypes, bindings;
    for (const auto& k : root->kids) {
        if (k->ns != kWsdlNs) continue;
        QString name =
            QLatin1Char('{') + w.targetNamespace + QLatin1Char('}') + k->attr(QStringLiteral("name"));
        if (k->name == QLatin1String("message")) messages[name] = k.get();
        if (k->name == QLatin1String("portType")) porttypes[name] = k.get();
        if (k->name == QLatin1String("binding")) bindings[name] = k.get();
    }

    auto inputparts = [&](WsdlOperation& op, const Node& ptop, const QString& style, const Node* bop) {
        const Node* in = ptop.child(kWsdlNs, QStringLiteral("input"));
        if (!in) return;
        auto mit = messages.find(key(in->qname(QStringLiteral("message"))));
        if (mit == messages.end()) return;
        std::vector<const Node*> mparts;
        for (const auto& p : mit->second->kids)
            if (p->ns == kWsdlNs && p->name == QLatin1String("part")) mparts.push_back(p.get());
        if (style != QLatin1String("rpc") && mparts.size() == 1 &&
            mparts[0]->hasattr(QStringLiteral("element"))) {
            // Document/literal wrapped: the wrapper element's children are the parts.
            auto q = mparts[0]->qname(QStringLiteral("element"));
            op.inputElement = q.second;
            op.inputNs = q.first;
            op.wrapped = true;
            for (const auto& s : schemas) {
                auto eit = s.elements.find(key(q));
                if (eit == s.elements.end()) continue;
                const Node& el = *eit->second;
                if (const Node* inl = el.child(kXsdNs, QStringLiteral("complexType"))) {
                    sequenceparts(*inl, schemas, s, op.parts);
                } else {
                    auto tk = key(el.qname(QStringLiteral("type")));
                    for (const auto& s2 : schemas) {
                        auto tit = s2.types.find(tk);
                        if (tit != s2.types.end()) sequenceparts(*tit->second, schemas, s, op.parts);
                    }
                }
            }
            return;
        }
        // Rpc style (or several parts): the message parts under the operation's element.
        op.wrapped = false;
        op.inputElement = op.name;
        op.inputNs = w.targetNamespace;
        if (bop) {
            if (const Node* bin = bop->child(kWsdlNs, QStringLiteral("input")))
                if (const Node* body = bin->child(kSoapNs, QStringLiteral("body")))
                    if (body->hasattr(QStringLiteral("namespace")))
                        op.inputNs = body->attr(QStringLiteral("namespace"));
        }
        for (const Node* p : mparts) {
            WsdlPart part;
            part.name = p->attr(QStringLiteral("name"));
            part.type = p->qname(QStringLiteral("type")).second;
            if (part.type.isEmpty()) part.type = p->qname(QStringLiteral("element")).second;
            part.ns = op.inputNs;
            part.position = static_cast<int16_t>(op.parts.size());
            op.parts.push_back(part);
        }
    };

    for (const auto& s : root->kids) {
        if (s->ns != kWsdlNs || s->name != QLatin1String("service")) continue;
        WsdlService svc;
        svc.name = s->attr(QStringLiteral("name"));
        svc.documentation = documentation(*s);
        for (const auto& p : s->kids) {
            if (p->ns != kWsdlNs || p->name != QLatin1String("port")) continue;
            const Node* addr = p->child(kSoapNs, QStringLiteral("address"));
            if (!addr) continue; // not a SOAP 1.1 port
            WsdlPort port;
            port.name = p->attr(QStringLiteral("name"));
            port.documentation = documentation(*p);
            port.address = addr->attr(QStringLiteral("location"));
            auto bit = bindings.find(key(p->qname(QStringLiteral("binding"))));
            if (bit != bindings.end()) {
                const Node& b = *bit->second;
                QString style = QStringLiteral("document");
                if (const Node* sb = b.child(kSoapNs, QStringLiteral("binding")))
                    if (sb->hasattr(QStringLiteral("style"))) style = sb->attr(QStringLiteral("style"));
                auto pit = porttypes.find(key(b.qname(QStringLiteral("type"))));
                for (const auto& bop : b.kids) {
                    if (bop->ns != kWsdlNs || bop->name != QLatin1String("operation")) continue;
                    WsdlOperation op;
                    op.name = bop->attr(QStringLiteral("name"));
                    QString opstyle = style;
                    if (const Node* so = bop->child(kSoapNs, QStringLiteral("operation"))) {
                        op.soapAction = so->attr(QStringLiteral("soapAction"));
                        if (so->hasattr(QStringLiteral("style"))) opstyle = so->attr(QStringLiteral("style"));
                    }
                    // Without an input message the body element is the operation's own.
                    op.inputElement = op.name;
                    op.inputNs = w.targetNamespace;
                    if (pit != porttypes.end()) {
                        for (const auto& ptop : pit->second->kids) {
                            if (ptop->name == QLatin1String("operation") &&
                                ptop->attr(QStringLiteral("name")) == op.name) {
                                op.documentation = documentation(*ptop);
                                inputparts(op, *ptop, opstyle, bop.get());
                                break;
                            }
                        }
                    }
                    if (callable(op)) port.operations.push_back(std::move(op));
                }
            }
            svc.ports.push_back(std::move(port));
        }
        w.services.push_back(std::move(svc));
    }
    return w;
}

// ---- Connector ------------------------------------------------------------------

QString soapsetting(const QString& k, const QString& fallback) {
    // The companion library's settings file; its nine keys live in another group.
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    return store.value(QStringLiteral("webservice/") + k, fallback).toString();
}

namespace {

// One blocking HTTP exchange, through the client loaded on first use.
// Returns the body (nothing when a sink took it) and the HTTP status.
QByteArray exchange(const QUrl& url, const QByteArray* post, const QString& soapAction, int* status,
                    std::function<bool(const QByteArray&)> sink = {}) {
    if (!QCoreApplication::instance()) raisesoap(SoapCause::connectRefused, QStringLiteral("no event loop"));
    QString why;
    const extdata::ondemand::Table* client = extdata::ondemand::table(&why);
    if (!client) raisesoap(SoapCause::connectRefused, QStringLiteral("no HTTP client: ") + why);
    extdata::ondemand::HttpRequest req;
    req.url = url;
    req.post = post;
    req.soapaction = soapAction;
    if (url.scheme() == QLatin1String("https")) req.cafile = soapsetting(QStringLiteral("cafile"));
    req.timeoutms = soapsetting(QStringLiteral("timeout"), QStringLiteral("20000")).toInt();
    req.maxbytes = kMaxSoapBytes;
    req.sink = std::move(sink);
    const extdata::ondemand::HttpAnswer a = client->exchange(req);
    using End = extdata::ondemand::HttpAnswer::End;
    using Fault = extdata::ondemand::HttpAnswer::Fault;
    if (a.end == End::nocertificate)
        raisesoap(SoapCause::tlsFailed, QStringLiteral("no certificate in ") + req.cafile);
    *status = a.status;
    if (a.end == End::timedout) raisesoap(SoapCause::timeout, url.toDisplayString());
    if (a.end == End::cut)
        raisesoap(SoapCause::answerCut, QStringLiteral("%1 of %2 bytes").arg(a.received).arg(a.announced));
    // A request is not sent on where a redirect points (its credentials
    // with it): the service is not reached, and the user is told where it went.
    if (post && a.status >= 300 && a.status < 400)
        raisesoap(SoapCause::redirected, QStringLiteral("%1 to %2")
                                             .arg(a.status)
                                             .arg(a.redirect.isEmpty() ? QStringLiteral("?") : a.redirect));
    if (a.end == End::toolarge)
        raisesoap(
            post ? SoapCause::answerInvalid : SoapCause::wsdlInvalid,
            QStringLiteral("%1 sent more than %2 MB").arg(url.toDisplayString()).arg(kMaxSoapBytes >> 20));
    if (*status == 0) {
        switch (a.fault) {
        case Fault::hostnotfound: raisesoap(SoapCause::hostNotFound, a.detail);
        case Fault::tls: raisesoap(SoapCause::tlsFailed, a.detail);
        case Fault::none: break;
        case Fault::notfound: raisesoap(SoapCause::wsdlNotFound, a.detail);
        case Fault::other: raisesoap(SoapCause::connectRefused, a.detail);
        }
    }
    return a.body;
}

} // namespace

namespace {

QUrl soapurl(const QString& endpoint) {
    QUrl url(endpoint);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        raisesoap(SoapCause::hostNotFound, endpoint);
    return url;
}

} // namespace

SoapAnswer soapcall(const QString& endpoint, const QString& soapAction, const QByteArray& envelope) {
    const QUrl url = soapurl(endpoint);
    int status = 0;
    AnswerReader reader;
    exchange(url, &envelope, soapAction, &status,
             [&reader](const QByteArray& part) { return reader.feed(part); });
    if (!reader.refusal().isEmpty()) raisesoap(SoapCause::answerInvalid, reader.refusal());
    SoapAnswer a = reader.finish();
    // A fault comes with status 500; other failures carry no envelope.
    if (status >= 400 && !a.loaded) raisesoap(SoapCause::httpError, QString::number(status));
    return a;
}

QByteArray soappost(const QString& endpoint, const QString& soapAction, const QByteArray& envelope) {
    const QUrl url = soapurl(endpoint);
    int status = 0;
    QByteArray body = exchange(url, &envelope, soapAction, &status);
    checksoaplimits(body);
    // A fault comes with status 500; other failures carry no envelope.
    if (status >= 400 && !readanswer(body).loaded) raisesoap(SoapCause::httpError, QString::number(status));
    return body;
}

Wsdl loadwsdl(const QString& location) {
    // A location with a scheme is taken as written: guessing at one that
    // does not parse would put a second scheme in front of it.
    const bool remote = location.contains(QStringLiteral("://"));
    QUrl url = remote ? QUrl(location, QUrl::StrictMode) : QUrl::fromUserInput(location);
    if (remote && (!url.isValid() || (!url.isLocalFile() && url.host().isEmpty())))
        raisesoap(SoapCause::wsdlNotFound, location);
    QByteArray xml;
    if (url.isLocalFile() || !location.contains(QStringLiteral("://"))) {
        QFile f(url.isLocalFile() ? url.toLocalFile() : location);
        if (!f.open(QIODevice::ReadOnly)) raisesoap(SoapCause::wsdlNotFound, location);
        xml = f.readAll();
    } else {
        int status = 0;
        xml = exchange(url, nullptr, QString(), &status);
        if (status >= 400)
            raisesoap(SoapCause::wsdlNotFound, location + QStringLiteral(" ") + QString::number(status));
    }
    return parsewsdl(xml, location);
}

// ---- Serializer -----------------------------------------------------------------

QString xmlescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {

template <class F> QString shortest(F v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

// The first character of text that XML 1.0 cannot carry, not even as a
// character reference, or -1.
char32_t forbiddenchar(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF ||
            (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD))
            return c;
    }
    return char32_t(-1);
}

QString valuetext(const WsdlPart& part, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Float: return shortest(v.toFloat());
    case QMetaType::Double: return shortest(v.toDouble());
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    default: break;
    }
    const QString text = v.toString();
    // A binary part carries the text's bytes encoded, whatever they are.
    if (part.type == QLatin1String("base64Binary")) return QString::fromLatin1(text.toUtf8().toBase64());
    if (part.type == QLatin1String("hexBinary")) return QString::fromLatin1(text.toUtf8().toHex().toUpper());
    const char32_t bad = forbiddenchar(text);
    if (bad != char32_t(-1))
        throw rt::Error(
            rt::errInvalidCall,
            QStringLiteral("The value of the part %1 holds the character U+%2, which XML 1.0 cannot carry")
                .arg(part.name,
                     QString::number(uint(bad), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    return xmlescape(text);
}

} // namespace

QByteArray buildenvelope(const QString& rawheader, const WsdlOperation* op,
                         const std::vector<PartValue>& values) {
    QString x =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">");
    if (!rawheader.isEmpty())
        x += QStringLiteral("<SOAP-ENV:Header>") + rawheader + QStringLiteral("</SOAP-ENV:Header>");
    x += QStringLiteral("<SOAP-ENV:Body>");
    if (op) {
        // A prefix cannot be bound to no name space: then the element has none.
        const QString wrapper =
            op->inputNs.isEmpty() ? op->inputElement : QStringLiteral("SOAPSDK4:") + op->inputElement;
        x += QLatin1Char('<') + wrapper;
        if (!op->inputNs.isEmpty())
            x += QStringLiteral(" xmlns:SOAPSDK4=\"") + xmlescape(op->inputNs) + QLatin1Char('"');
        x += QLatin1Char('>');
        for (size_t i = 0; i < op->parts.size(); ++i) {
            if (i >= values.size() || !values[i]) continue;
            const WsdlPart& p = op->parts[i];
            // Qualified children take the wrapper's prefix; unqualified ones none.
            QString tag = p.ns.isEmpty() ? p.name
                          : p.ns == op->inputNs
                              ? QStringLiteral("SOAPSDK4:") + p.name
                              : p.name + QStringLiteral(" xmlns=\"") + xmlescape(p.ns) + QStringLiteral("\"");
            x += QLatin1Char('<') + tag + QLatin1Char('>') + valuetext(p, *values[i]) + QStringLiteral("</") +
                 (p.ns.isEmpty() || p.ns != op->inputNs ? p.name : QStringLiteral("SOAPSDK4:") + p.name) +
                 QLatin1Char('>');
        }
        x += QStringLiteral("</") + wrapper + QLatin1Char('>');
    }
    x += QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    return x.toUtf8();
}

// ---- Reader -----------------------------------------------------------------------

void checksoaplimits(const QByteArray& xml) {
    if (xml.size() > kMaxSoapBytes)
        raisesoap(SoapCause::answerInvalid, QStringLiteral("more than %1 MB").arg(kMaxSoapBytes >> 20));
    // Read through a device: the reader then decodes a little at a time
    // instead of the whole document at once.
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader r(&buffer);
    int depth = 0;
    qint64 nodes = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement && ++depth > kMaxSoapDepth)
            raisesoap(SoapCause::answerInvalid,
                      QStringLiteral("elements nested more than %1 deep").arg(kMaxSoapDepth));
        if (t == QXmlStreamReader::StartElement && (nodes += 1 + r.attributes().size()) > kMaxSoapNodes)
            raisesoap(SoapCause::answerInvalid, toomanynodes());
        if (t == QXmlStreamReader::EndElement) --depth;
    }
}

// What the reader keeps of an answer while it comes: the texts of the first
// body entry's elements, one after the other in one UTF-8 store, and where
// each element of the entry (and each element of its first element, should
// that be its only one) begins and ends in it. The text of an element that
// holds elements is the texts of what it holds, one blank between each; its
// own white space between its elements is layout, not text.
struct AnswerReader::Parts {
    std::unique_ptr<QXmlStreamReader> reader = std::make_unique<QXmlStreamReader>();
    QXmlStreamReader& xml = *reader;
    qint64 bytes = 0, nodes = 0;
    int depth = 0;
    QString refusal;
    bool envelope = false, notsoap = false, bodyseen = false, inbody = false, entryseen = false,
         inentry = false, fault = false;
    QString entryname;
    QByteArray store;
    struct Open {
        qsizetype from = 0;
        QByteArray blanks; // white space not yet known to be text or layout
        bool run = false;  // the last thing it holds is text, still growing
        bool kids = false;
        QString name;
    };
    std::vector<Open> open; // the entry (depth 3) and what is open inside it
    struct Kept {
        QString name;
        qsizetype from = 0, to = 0;
    };
    std::vector<Kept> l1, l2; // the entry's elements; those of its first one
    bool firstkids = false;
    Kept entry, faultstring;
    QSet<QString> names;

    // Names repeat (the items of an array): each is held once; a document
    // of ever new names is not held twice for them.
    QString shared(QStringView v) {
        QString name = v.toString();
        auto it = names.find(name);
        if (it != names.end()) return *it;
        if (names.size() < 1024) names.insert(name);
        return name;
    }
    // The text, encoded where it goes.
    void append(QStringView t) {
        const qsizetype at = store.size();
        store.resize(at + 3 * t.size());
        QStringEncoder encode(QStringEncoder::Utf8);
        char* end = encode.appendToBuffer(store.data() + at, t);
        store.truncate(end - store.constData());
    }
    // Between two texts of one element, one blank.
    void separate(const Open& o) {
        if (store.size() > o.from) store += ' ';
    }
    void refuse(const QString& why) {
        if (refusal.isEmpty()) refusal = why;
    }
    void start() {
        ++depth;
        nodes += 1 + xml.attributes().size();
        if (depth > kMaxSoapDepth)
            return refuse(QStringLiteral("elements nested more than %1 deep").arg(kMaxSoapDepth));
        if (nodes > kMaxSoapNodes) return refuse(toomanynodes());
        const QStringView ns = xml.namespaceUri(), name = xml.name();
        if (depth == 1) {
            envelope = ns == kEnvNs && name == QLatin1String("Envelope");
            notsoap = !envelope;
        } else if (depth == 2 && envelope && !bodyseen && ns == kEnvNs && name == QLatin1String("Body")) {
            bodyseen = inbody = true;
        } else if (depth == 3 && inbody && !entryseen) {
            entryseen = inentry = true;
            fault = ns == kEnvNs && name == QLatin1String("Fault");
            entryname = name.toString();
            open.push_back(Open{store.size(), {}, false, false, entryname});
        } else if (depth >= 4 && inentry) {
            Open& parent = open.back();
            parent.blanks.clear(); // layout before an element
            parent.run = false;
            parent.kids = true;
            separate(parent);
            // A second element of the entry: the first is listed by its text.
            if (depth == 4 && l1.size() == 1) l2.clear();
            open.push_back(Open{store.size(), {}, false, false, shared(name)});
        }
    }
    void end() {
        if (inentry && depth >= 3) {
            Open o = std::move(open.back());
            open.pop_back();
            // White space alone in an element that holds none is its text.
            if (!o.kids && !o.blanks.isEmpty()) store += o.blanks;
            const Kept k{o.name, o.from, store.size()};
            if (depth == 3) {
                entry = k;
                inentry = false;
            } else if (depth == 4) {
                if (l1.empty()) firstkids = o.kids;
                l1.push_back(k);
                if (fault && o.name == QLatin1String("faultstring")) faultstring = k;
            } else if (depth == 5 && l1.empty()) {
                l2.push_back(k);
            }
        }
        if (depth == 2) inbody = false;
        --depth;
    }
    void characters() {
        if (!inentry) return;
        Open& o = open.back();
        if (xml.isWhitespace() && !xml.isCDATA()) {
            o.blanks += xml.text().toUtf8();
            return;
        }
        if (!o.run) {
            if (o.kids) separate(o);
            o.run = true;
        }
        store += o.blanks;
        o.blanks.clear();
        append(xml.text());
    }
    // Reads what has come; false once nothing more needs reading.
    bool read() {
        while (refusal.isEmpty()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: start(); break;
            case QXmlStreamReader::EndElement: end(); break;
            case QXmlStreamReader::Characters: characters(); break;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: notsoap = true; return false;
            case QXmlStreamReader::Invalid:
                // More to come, or the end of what could be read.
                return xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
            case QXmlStreamReader::EndDocument: return false;
            default: break;
            }
        }
        return false;
    }
    // A text of the store, with room before it for what a line puts in
    // front of it (its element's name and " = "), so that the line is made
    // where the text lies.
    QString text(const Kept& k, qsizetype room = 0) const {
        QString s;
        s.resize(room + (k.to - k.from));
        QStringDecoder decode(QStringDecoder::Utf8);
        QChar* end =
            decode.appendToBuffer(s.data() + room, QByteArrayView(store).sliced(k.from, k.to - k.from));
        s.truncate(end - s.constData());
        s.remove(0, room);
        return s;
    }
};

AnswerReader::AnswerReader() : p_(std::make_unique<Parts>()) {}
AnswerReader::~AnswerReader() = default;

bool AnswerReader::feed(QByteArrayView bytes) {
    Parts& p = *p_;
    if (!p.refusal.isEmpty() || p.notsoap || !p.reader) return false;
    p.bytes += bytes.size();
    if (p.bytes > kMaxSoapBytes) {
        p.refuse(QStringLiteral("more than %1 MB").arg(kMaxSoapBytes >> 20));
        return false;
    }
    // What the network layer held of the bytes read so far goes back to the
    // system now and then: it comes faster than it is read, and a long
    // answer would otherwise keep a second copy of itself in the heap.
    if (p.bytes / (8 << 20) != (p.bytes - bytes.size()) / (8 << 20)) malloc_trim(0);
    // A little at a time: the reader decodes what it is given at once.
    constexpr qsizetype slice = 1 << 16;
    for (qsizetype at = 0; at < bytes.size(); at += slice) {
        p.xml.addData(QByteArray(bytes.data() + at, std::min(slice, bytes.size() - at)));
        if (!p.read()) return false;
    }
    return true;
}

const QString& AnswerReader::refusal() const {
    return p_->refusal;
}

SoapAnswer AnswerReader::finish() {
    Parts& p = *p_;
    SoapAnswer a;
    if (!p.reader) return a;
    const bool wellformed =
        p.refusal.isEmpty() && !p.notsoap && !p.xml.hasError() && p.depth == 0 && p.envelope;
    // The reader's own buffers go first: they can hold a whole long text.
    p.reader.reset();
    if (!wellformed) return a;
    a.loaded = true;
    if (!p.entryseen) return a;
    if (p.fault) {
        a.fault = true;
        a.faultstring = p.text(p.faultstring);
        return a;
    }
    a.hasresult = true;
    // A result that is itself an array or a structure (the one child holds
    // elements) is listed by its elements: its text alone would run the
    // values together.
    const bool inner = p.l1.size() == 1 && p.firstkids;
    const Parts::Kept& result = inner ? p.l1[0] : p.entry;
    const std::vector<Parts::Kept>& kept = inner ? p.l2 : p.l1;
    a.resultname = result.name;
    // The result's own text, which the one-child answer shows: most often
    // that child's very text.
    const bool own = kept.size() == 1 && (result.from != kept[0].from || result.to != kept[0].to);
    if (own) a.resulttext = p.text(result);
    // What the network held goes back to the system before the texts are made.
    malloc_trim(0);
    // The texts are made from the last, the store let go behind each one as
    // it goes: the texts and the store are not held whole together.
    a.children.resize(kept.size());
    for (size_t i = kept.size(); i-- > 0;) {
        const Parts::Kept& k = kept[i];
        a.children[i] = {k.name, p.text(k, k.name.size() + 3)};
        if (p.store.size() - k.from >= (8 << 20)) {
            p.store.truncate(k.from);
            p.store.squeeze();
        }
    }
    if (kept.size() == 1 && !own) a.resulttext = a.children[0].text;
    p.store = QByteArray();
    return a;
}

SoapAnswer readanswer(const QByteArray& xml) {
    AnswerReader r;
    r.feed(xml);
    return r.finish();
}

} // namespace webservice

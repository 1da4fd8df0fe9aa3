#include "zelmcurvano/webservice/mdheader.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace webservice {

namespace {

// Nothing of the real provider is shipped: the addresses are settings.
const QString kProvider = QStringLiteral("www.marketdata.invalid");

} // namespace

void requirehttps(const QString& address) {
    if (QUrl(address).scheme() != QLatin1String("https"))
        throw rt::Error(codeInvalidArg, QStringLiteral("not a secure (https) address: ") + address);
}

QString quotewsdl() {
    return soapsetting(QStringLiteral("quotewsdl"),
                       QStringLiteral("https://") + kProvider + QStringLiteral("/xRealTime.asmx?WSDL"));
}
QString currencywsdl() {
    return soapsetting(QStringLiteral("currencywsdl"),
                       QStringLiteral("https://") + kProvider + QStringLiteral("/xcurrencies.asmx?WSDL"));
}
QString providerdomain() {
    return soapsetting(QStringLiteral("providerdomain"), kProvider);
}
QString headernamespace() {
    return soapsetting(QStringLiteral("headerns"),
                       QStringLiteral("https://") + kProvider + QStringLiteral("/services/"));
}

QString clientheaderhandler::headertext() const {
    return QStringLiteral("<Header xmlns='") + headernamespace() + QStringLiteral("' > <Username>") +
           xmlescape(user_) + QStringLiteral("</Username><Password>") + xmlescape(password_) +
           QStringLiteral("</Password><Varivu>") + xmlescape(varivu_) + QStringLiteral("</Varivu></Header>");
}

void clientheaderhandler::WriteHeaders(SoapSerializer& serializer) const {
    serializer.writeXML(headertext());
}

int marketcode(const rt::Error& e) {
    if (e.number() == soapConnectFailed)
        return e.description().startsWith(QLatin1String("secure connection")) ? codeFail : codeInvalidArg;
    return e.number();
}

void SoapClient::mssoapinit(const QString& wsdl, const QString& service, const QString& port,
                            const QString&) {
    requirehttps(wsdl);
    port_.reset();
    const Wsdl w = loadwsdl(wsdl);
    for (const auto& s : w.services) {
        if (!service.isEmpty() && s.name != service) continue;
        for (const auto& p : s.ports) {
            if (!port.isEmpty() && p.name != port) continue;
            if (p.address.isEmpty()) continue;
            port_ = p;
            return;
        }
    }
    raisesoap(SoapCause::wsdlInvalid, QStringLiteral("no port with an address in ") + wsdl);
}

std::vector<SoapChild> SoapClient::call(const QString& operation, const std::vector<QVariant>& args) {
    if (!port_) throw rt::Error(91, QStringLiteral("the client was not initialised"));
    const WsdlOperation* op = nullptr;
    for (const auto& o : port_->operations)
        if (o.name == operation) op = &o;
    if (!op)
        throw rt::Error(5409,
                        QStringLiteral("no operation ") + operation + QStringLiteral(" in the service"));
    std::vector<PartValue> values;
    for (const auto& a : args) values.emplace_back(a);
    QString header;
    if (handler_ && handler_->willWriteHeaders()) {
        SoapSerializer s;
        handler_->WriteHeaders(s);
        header = s.raw;
    }
    requirehttps(port_->address);
    lastrequest_ = buildenvelope(header, op, values);
    return resultnodes(soappost(port_->address, op->soapAction, lastrequest_));
}

std::vector<SoapChild> resultnodes(const QByteArray& answer) {
    const SoapAnswer a = readanswer(answer);
    if (!a.loaded) raisesoap(SoapCause::answerInvalid);
    if (a.fault) throw rt::Error(soapServerFailed, a.faultstring);
    // Depth 1 the envelope, 2 the body, 3 the operation's answer, 4 its
    // result, 5 the nodes.
    std::vector<SoapChild> nodes;
    QXmlStreamReader r(answer);
    int depth = 0, bodydepth = 0, entries = 0, results = 0;
    bool inresult = false;
    while (!r.atEnd()) {
        auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) raisesoap(SoapCause::answerInvalid);
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2 && r.name() == QLatin1String("Body")) bodydepth = 2;
            if (bodydepth && depth == 3) ++entries;
            if (bodydepth && depth == 4 && entries == 1) inresult = ++results == 1;
            if (inresult && depth == 5) nodes.push_back({r.name().toString(), QString()});
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == 4) inresult = false;
            --depth;
        } else if (t == QXmlStreamReader::Characters && inresult && depth >= 5) {
            nodes.back().text += r.text();
        }
    }
    return nodes;
}

} // namespace webservice

// Fuzzes the SOAP layer's readers with any bytes: as a WSDL description and
// as an answer. Neither may crash; a description that reads must give
// envelopes that are well formed for each of its operations.
#include "zelmcurvano/webservice/soapcalls.h"

#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)webservice::readanswer(bytes);
    try {
        webservice::Wsdl w = webservice::parsewsdl(bytes);
        for (const auto& s : w.services)
            for (const auto& p : s.ports)
                for (const auto& op : p.operations) {
                    std::vector<webservice::PartValue> values(op.parts.size(),
                                                              QVariant(QStringLiteral("<&'>")));
                    QXmlStreamReader r(webservice::buildenvelope(QStringLiteral("<h/>"), &op, values));
                    while (!r.atEnd()) r.readNext();
                    if (r.hasError()) std::abort();
                }
    } catch (const rt::Error&) {}
    return 0;
}

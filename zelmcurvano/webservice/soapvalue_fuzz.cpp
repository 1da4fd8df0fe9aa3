// Fuzzes the envelope writer with any value of a part: the first byte picks
// the value's kind and the part's type, the rest is the value (a text as
// UTF-16, so that any character and any lone surrogate can come; a number
// as its bytes). The writer refuses the value with its reason, or writes an
// envelope that an XML reader reads back to the value itself: the text, its
// bytes for a binary part, the number.
#include "zelmcurvano/webservice/soapcalls.h"

#include <QXmlStreamReader>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QString readback(const QByteArray& envelope) {
    QXmlStreamReader r(envelope);
    QString text;
    bool inpart = false;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) inpart = r.name() == QLatin1String("v");
        if (t == QXmlStreamReader::EndElement) inpart = false;
        if (t == QXmlStreamReader::Characters && inpart) text += r.text();
    }
    if (r.hasError()) std::abort();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const types[] = {"string", "base64Binary", "hexBinary", "int", "double", "single"};
    const int kind = data[0] % 6;
    webservice::WsdlOperation op;
    op.inputElement = QStringLiteral("Op");
    op.inputNs = (data[0] & 0x80) ? QStringLiteral("urn:op") : QString();
    op.parts = {{QStringLiteral("v"), QLatin1String(types[kind]), op.inputNs, 0}};
    const uint8_t* p = data + 1;
    const size_t n = size - 1;
    QVariant value;
    if (kind < 3) {
        QString s(qsizetype(n / 2), Qt::Uninitialized);
        std::memcpy(s.data(), p, n / 2 * 2);
        value = s;
    } else if (kind == 3) {
        int32_t i = 0;
        std::memcpy(&i, p, std::min(n, sizeof i));
        value = i;
    } else if (kind == 4) {
        double d = 0;
        std::memcpy(&d, p, std::min(n, sizeof d));
        value = d;
    } else {
        float f = 0;
        std::memcpy(&f, p, std::min(n, sizeof f));
        value = f;
    }
    QByteArray envelope;
    try {
        envelope = webservice::buildenvelope(QString(), &op, {value});
    } catch (const rt::Error& e) {
        if (kind != 0 || e.number() != rt::errInvalidCall) std::abort();
        return 0;
    }
    const QString back = readback(envelope);
    const QString text = value.toString();
    switch (kind) {
    case 0: {
        // A reader takes each line end as one line feed.
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (back != lines) std::abort();
        break;
    }
    case 1:
        if (QByteArray::fromBase64(back.toLatin1()) != text.toUtf8()) std::abort();
        break;
    case 2:
        if (QByteArray::fromHex(back.toLatin1()) != text.toUtf8()) std::abort();
        break;
    case 3:
        if (back.toInt() != value.toInt()) std::abort();
        break;
    case 4:
    case 5: {
        const double d = value.toDouble();
        const double r = back == QLatin1String("INF")    ? INFINITY
                         : back == QLatin1String("-INF") ? -INFINITY
                                                         : back.toDouble();
        if (std::isnan(d) ? back != QLatin1String("NaN") : (kind == 4 ? r != d : float(r) != float(d)))
            std::abort();
        break;
    }
    }
    return 0;
}

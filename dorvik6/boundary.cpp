/*
 * Converts texts to and from arrays of int16_t that start with their length, reports exceptions
 * that reach an export, and supplies small power and comparison routines. The last language lives
 * in the shared state, so it has to be stored before a routine that falls back on it runs.
 * isdirectorywriteable takes the whole path: guard, decode the folder, do the work, return a plain
 * number.
 */
#include "dorvik6/boundary.h"

#include "dorvik6/exports.h"
#include "dorvik6/state.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/seams.h"

#include <QFile>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

namespace dorvik {

void tocodestr(const QString& text, int16_t* out) {
    if (!out) return;
    QByteArray codes = rt::toCp1252(text.left(codestrMax));
    int len = static_cast<int>(codes.size());
    if (len > codestrMax) len = codestrMax;
    out[0] = static_cast<int16_t>(len);
    // The cast through uint8_t keeps codes from 128 up positive: the euro sign is stored as 128,
    // not -128. Every element is written, so out needs room for codestrSize of them.
    for (int i = 1; i < codestrSize; ++i)
        out[i] = i <= len ? static_cast<int16_t>(static_cast<uint8_t>(codes[i - 1])) : 0;
}

QString fromcodestr(const int16_t* in) {
    if (!in) return QString();
    int len = static_cast<uint8_t>(in[0] & 0xFF);
    QByteArray codes(len, '\0');
    for (int i = 0; i < len; ++i) codes[i] = static_cast<char>(in[i + 1] & 0xFF);
    return rt::fromCp1252(codes);
}

bool isEnglish(int32_t langcode) {
    // "A" and "U" (American English) both speak English.
    return langcode == 65 || langcode == 97 || langcode == 85 || langcode == 117;
}

int16_t lastLang() {
    return state().lastLang;
}

void setLastLang(int16_t langcode) {
    state().lastLang = langcode;
}

QString folderFromCodes(const int16_t* dir) {
    QString d = fromcodestr(dir).trimmed();
    if (d.isEmpty()) return d;
    return rt::mapFixedPath(d);
}

void reportEscaped(const std::exception* e) {
    // With a null e the cast yields null, so a thrown object that is no std::exception ends in the
    // trace below.
    if (const auto* q = dynamic_cast<const rt::UnexpectedQuestion*>(e)) {
        rt::reportScriptFailure(QString::fromStdString(q->what()));
        return;
    }
    // Nothing may cross the boundary; keep a trace for whoever runs the program.
    std::fprintf(stderr, "dorvik6: failure inside an export: %s\n", e ? e->what() : "unknown");
}

void notBuilt(const char* exportname, int32_t langcode) {
    guardedVoid([&] {
        rt::MessageRequest r;
        r.lang = isEnglish(langcode) ? 65 : 70;
        r.text = isEnglish(langcode) ? QStringLiteral("not built yet") : QStringLiteral("pas encore réalisé");
        r.caption = QStringLiteral("Zelm-Curvano");
        r.title = QString::fromLatin1(exportname);
        r.widthHint = static_cast<int16_t>(r.text.size());
        r.style = {'a', 'd', 'a', 'a'}; // OK, information
        r.wantAnswer = true;
        rt::messageSeam().ask(r);
    });
}

int32_t intpower(int32_t a, int16_t n) {
    if (a == 0) return 0;
    if (n < 0) return 999;
    if (n == 0) return 1;
    if (n == 1) return a;
    uint32_t p = 1; // unsigned, so the wrap of the old arithmetic is defined here
    for (int k = 0; k < n; ++k) {
        // A product that wraps to anything but 0 simply goes on: 3 to the power 21 returns
        // 1870418611.
        p *= static_cast<uint32_t>(a);
        if (p == 0) return 99;
    }
    return static_cast<int32_t>(p);
}

long double realpower(double base, double exponent) {
    if (std::fabs(base) < 1e-15) base = 0;
    if (std::fabs(exponent) < 1e-15) exponent = 0;
    // The exponent is tested before the base, so 0 to the power 0 is 1 here, while intpower gives
    // 0.
    if (exponent == 0) return 1;
    if (base == 0) return 0;
    long double r = std::exp2l(static_cast<long double>(exponent) *
                               std::log2l(std::fabs(static_cast<long double>(base))));
    if (base < 0) {
        // The logarithm was taken of the magnitude, so the sign is restored here: exponent 3
        // halves to 1.5, which has a fraction, and the result turns negative; 2 halves to 1 and it
        // stays positive.
        double half = exponent * 0.5;
        if (half != std::trunc(half)) r = -r;
    }
    return r;
}

bool isevenint(int16_t a) {
    return a * 0.5 == static_cast<double>(a / 2);
}

bool nearlyequal(double a, double b) {
    return std::fabs(b - a) < 0.001;
}

} // namespace dorvik

DORVIK_API int32_t isdirectorywriteable(const int16_t* dir) {
    return dorvik::guarded<int32_t>(0, [&]() -> int32_t {
        QString folder = dorvik::folderFromCodes(dir);
        if (folder.isEmpty()) return 0;
        QTemporaryFile probe(folder + QStringLiteral("/DAXXXXXX"));
        // Auto-removal is off so that the removal below can be checked: the answer is 1 only if
        // the file could be both created and deleted.
        probe.setAutoRemove(false);
        if (!probe.open()) return 0;
        QString name = probe.fileName();
        probe.close();
        return QFile::remove(name) ? 1 : 0;
    });
}

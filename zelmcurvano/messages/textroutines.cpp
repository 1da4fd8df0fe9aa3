/*
 * Trims, compares and formats short texts; the routines keep no state of their own. trimchars
 * works in rounds, since taking off quotes can bare new blanks and the reverse, while the other
 * three need a single pass.
 */
#include "zelmcurvano/messages/textroutines.h"

#include "runtime/cp1252.h"
#include "runtime/vbstr.h"

namespace messages {

namespace {

// Spaces off both ends, then one tab off each end, until no space is left at
// either end.
QString blankStage(QString w) {
    do {
        w = rt::Trim(w);
        if (w.startsWith(u'\t')) w.remove(0, 1);
        if (w.endsWith(u'\t')) w.chop(1);
    } while (w.startsWith(u' ') || w.endsWith(u' '));
    return w;
}

} // namespace

QString trimchars(const QString& text, const QString& set) {
    QString s = text;
    bool changed = true;
    while (changed) {
        changed = false;
        QString w = blankStage(s);
        if (w != s) {
            s = w;
            changed = true;
        }
        for (QChar c : set) {
            // The minimum of two characters keeps a lone quote from being taken as its own pair.
            w = s;
            while (w.size() >= 2 && w.front() == c && w.back() == c) w = w.mid(1, w.size() - 2);
            if (w != s) {
                s = w;
                changed = true;
            }
        }
    }
    return s;
}

int16_t sametext(const QString& a, const QString& b) {
    return a.toUpper() == b.toUpper() ? 1 : 0;
}

QString fmtna(double value, const QString& text, const QString& pattern) {
    if (text == u"n/a") return text;
    return rt::Format(value, pattern);
}

QString stripnul(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (rt::ascval(c) != 0) out += c;
    // The cut comes after the NULs are gone, so blanks that stood behind a NUL at either end go
    // too.
    return rt::Trim(out);
}

} // namespace messages

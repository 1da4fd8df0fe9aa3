/*
 * Turns a bellows record into text and reads such text back into the current bellows. The writer
 * puts four "**" lines, the twelve parameters, a "**" line, one value line per fold, another "**"
 * line and one type line per fold. The reader relies on that order: it numbers parameters and
 * folds by position, whatever their labels say, and needs the fold count from parameter 6 before
 * it can bound the two fold passes. Both directions share the number helpers, so what is written
 * with one separator is read with the same one.
 */
#include "dorvik6/bellowsfile.h"

#include "dorvik6/boundary.h"
#include "dorvik6/notice.h"
#include "runtime/cp1252.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace dorvik {

namespace {

// Each label ends in its only colon, because the reader takes the value from after the first colon
// of the line.
const char* const kLabels[bellowsParamCount] = {"1 - focale :",
                                                "2 - facteur extension :",
                                                "3 - largeur corps avt :",
                                                "4 - largeur corps arr :",
                                                "5 - hauteur corps arr :",
                                                "6 - nombre de plis :",
                                                "7 - largeur inter-côtés :",
                                                "8 - largeur inter-ribs :",
                                                "9 - longueur centre side section :",
                                                "10 - longueur centre top section :",
                                                "11 - longueur sup side section :",
                                                "12 - longueur sup top section :"};

// Drops leading spaces only; tabs and trailing blanks stay in the text.
QString leftTrimmed(const QString& s) {
    int k = 0;
    while (k < s.size() && s[k] == QLatin1Char(' ')) ++k;
    return s.mid(k);
}

// The text between the first and the second colon, and the text after the
// second, of a fold line; false when the line has fewer than two colons.
bool splitFoldLine(const QString& line, QString& first, QString& second) {
    // "Rib number ; 1 : 20 : 18 **-** Cumul ..." gives first "20" and second " 18 **-** Cumul
    // ...", so the caller still has to cut the tail. Both outputs stay untouched on false.
    const int a = line.indexOf(QLatin1Char(':'));
    const int b = a < 0 ? -1 : line.indexOf(QLatin1Char(':'), a + 1);
    if (b < 0) return false;
    first = line.mid(a + 1, b - a - 1).trimmed();
    second = line.mid(b + 1);
    return true;
}

// "OK" goes on, the other button (abort) stops the reading.
bool anomalyGoesOn() {
    rt::MessageRequest r;
    r.lang = lastLang();
    r.text = QString::fromUtf8(
        "Zelm-Curvano : anomalie fichier. Vérifier le contenu du fichier : chaque paramêtre "
        "doit être précédé de \":\"");
    r.caption = QStringLiteral("Zelm-Curvano");
    r.widthHint = static_cast<int16_t>(r.text.size());
    r.style = {'b', 'c', 'a', 'a'};
    return rt::messageSeam().ask(r) == rt::btnOK;
}

} // namespace

QString bellowsParamLabel(int k) {
    return k >= 1 && k <= bellowsParamCount ? QString::fromUtf8(kLabels[k - 1]) : QString();
}

QChar systemDecimalPoint() {
    return rt::decimalSep();
}

// Changes at most one character. With "," as separator "1.5" becomes "1,5"; with "." as separator
// "1,5" becomes "1.5", while "1,234.5" is left alone and later fails as a number.
QString mendDecimal(const QString& text) {
    QString s = text;
    const QChar sep = systemDecimalPoint();
    if (sep == QLatin1Char(',') && s.contains(QLatin1Char('.'))) {
        s[s.indexOf(QLatin1Char('.'))] = QLatin1Char(',');
    } else if (s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('.'))) {
        s[s.indexOf(QLatin1Char(','))] = sep;
    }
    return s;
}

bool readSystemNumber(const QString& text, double& value) {
    QString s = mendDecimal(text.trimmed());
    const QChar sep = systemDecimalPoint();
    if (sep != QLatin1Char('.')) {
        // A "." still present after mending means a second point ("1.2.3" is now "1,2.3") or a
        // foreign separator, and turning the rest into points would hide that.
        if (s.contains(QLatin1Char('.'))) return false;
        s.replace(sep, QLatin1Char('.'));
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Fold types go through here too: 10 is written as "10", without decimals, which the reader's
// toInt accepts.
QString generalNumber(double v) {
    QString s = QString::number(v, 'g', 15);
    const QChar sep = systemDecimalPoint();
    if (sep != QLatin1Char('.')) s.replace(QLatin1Char('.'), sep);
    return s;
}

QByteArray bellowsParamsText(const BellowsRecord& r, const FoldTables& t, const ParamTexts& texts,
                             const QDateTime& when) {
    QStringList lines;
    lines << QStringLiteral("** Created by Zelm-Curvano on : ") +
                 QLocale::system().toString(when, QLocale::ShortFormat);
    lines << QStringLiteral("** Parameters of bellows");
    lines << QStringLiteral("** ") + r.name;
    lines << QStringLiteral("**");
    for (int k = 1; k <= bellowsParamCount; ++k) lines << bellowsParamLabel(k) + texts[k];
    lines << QStringLiteral("**");
    const int n = foldCount(r);
    // The first arg fills %1 with the fold number; the second call then fills the remaining places
    // in a single pass, in rising order.
    for (int k = 1; k <= n; ++k)
        lines << QStringLiteral(
                     "Rib number ; %1 : %2 : %3 **-** Cumul top/bottom : %4 **-** Cumul left/right : "
                     "%5 **-** Ecart cumulé : %6")
                     .arg(k)
                     .arg(generalNumber(r.top[k].value), generalNumber(r.side[k].value),
                          generalNumber(t.cumtop[k]), generalNumber(t.cumside[k]),
                          generalNumber(t.cumtop[k] - t.cumside[k]));
    lines << QStringLiteral("**");
    for (int k = 1; k <= n; ++k)
        lines << QStringLiteral("Rib type ; %1 : %2 : %3")
                     .arg(k)
                     .arg(generalNumber(r.top[k].type), generalNumber(r.side[k].type));
    QByteArray out;
    for (const QString& l : lines) out += rt::toCp1252(l) + "\r\n";
    return out;
}

void readBellowsParams(const QByteArray& text, const std::function<void(int, const QString&)>& setField) {
    QStringList lines = rt::fromCp1252(text).split(QLatin1Char('\n'));
    // The last CR LF leaves an empty piece after the split, which would otherwise count as a line.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    int next = 0; // the next line to read; the file may end early
    auto more = [&] { return next < lines.size(); };

    // These are references to the live bellows, so whatever was stored before a stop or an error
    // stays there.
    BellowsData& d = bellows();
    BellowsRecord& r = d.current;

    // The sixteen header lines.
    int param = 0;
    // Sixteen is the four leading "**" lines plus the twelve parameters. The "**" line after them
    // is left for the fold pass, so adding a header line to the writer means changing this count.
    for (int count = 0; count < 16 && more(); ++count) {
        const QString line = lines[next++];
        if (line.contains(QLatin1String("**"))) {
            // The name line, as written, gives the bellows its name back.
            if (count == 2 && line.startsWith(QLatin1String("** "))) r.name = line.mid(3).left(27);
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            // Abort leaves at once: no folds are read and the tables are not rebuilt. OK skips the
            // line without using up a parameter number.
            if (!anomalyGoesOn()) return;
            continue;
        }
        // With fewer than four "**" lines, more than twelve value lines can fall within the
        // sixteen; the surplus is dropped.
        if (++param > bellowsParamCount) continue;
        const QString value = leftTrimmed(line.mid(colon + 1));
        // The field gets the raw text even when it is no number; the record is changed only after
        // the text has been parsed.
        setField(param, value);
        double v = 0;
        if (!readSystemNumber(value, v)) continue;
        switch (param) {
        case 6:
            // A fraction or a negative count is ignored and the former count stays; a larger count
            // is cut to maxFolds, which also bounds the fold indexes below.
            if (v == std::trunc(v) && v >= 0) r.folds = static_cast<int32_t>(std::min<double>(v, maxFolds));
            break;
        case 8: r.gap = static_cast<float>(v); break;
        case 9: r.censide = static_cast<float>(v); break;
        case 10: r.centop = static_cast<float>(v); break;
        case 11: r.extraside = static_cast<float>(v); break;
        case 12: r.extratop = static_cast<float>(v); break;
        default: break;
        }
    }

    const int n = foldCount(r);
    if (n > 0) {
        d.tables.toptotal = 0;
        d.tables.sidetotal = 0;
        bool folds = true;
        // The fold values: n + 1 reads, a comment line using one of them.
        for (int count = 0, k = 0; count <= n && more(); ++count) {
            const QString line = lines[next++];
            // Only the start is tested here, unlike in the header, because every written value
            // line has "**-**" in its middle.
            if (line.startsWith(QLatin1String("**"))) continue;
            if (++k > n) break;
            QString topText, rest;
            double top = 0, side = 0;
            // The side value is read whole, up to its first blank.
            const bool split = splitFoldLine(line, topText, rest);
            const QString sideText = leftTrimmed(rest).section(QLatin1Char(' '), 0, 0);
            if (!split || !readSystemNumber(topText, top) || !readSystemNumber(sideText, side)) {
                notice(
                    QStringLiteral("An error in parsing the folds has been encountered, check the entry file "
                                   "please"));
                // A bad value line leaves the place in the file uncertain, so the type pass is
                // skipped as well.
                folds = false;
                break;
            }
            r.top[k].value = static_cast<float>(top);
            r.side[k].value = static_cast<float>(side);
            // Gaps lie between folds, so the last fold adds none: values 20, 21 and 22 with a gap
            // of 2 total 20 + 2 + 21 + 2 + 22 = 67.
            const float g = k < n ? r.gap : 0.0f;
            d.tables.toptotal += r.top[k].value + g;
            d.tables.sidetotal += r.side[k].value + g;
        }
        // The fold types, numbered again from 1.
        for (int count = 0, k = 0; folds && count <= n && more(); ++count) {
            const QString line = lines[next++];
            if (line.startsWith(QLatin1String("**"))) continue;
            if (++k > n) break;
            QString topText, rest;
            // The fold number has already advanced, so a spoiled line costs only its own fold and
            // later lines keep their numbers.
            if (!splitFoldLine(line, topText, rest)) {
                notice(QStringLiteral("Erreur de conversion numérique : ") + line);
                continue;
            }
            const QString sideText = rest.trimmed();
            auto store = [](const QString& t, Fold& f) {
                bool ok = false;
                // toInt rejects "1,5" or trailing text; a rejected type leaves the fold's former
                // one in place, and top and side are judged separately.
                const int v = t.toInt(&ok);
                // 0 (not defined) is what the application writes for an unset fold.
                if (ok && (v == 0 || v == 1 || v == 2 || v == 10 || v == 11)) {
                    f.type = static_cast<float>(v);
                    return;
                }
                notice(QStringLiteral("Erreur de conversion numérique : ") + t);
            };
            store(topText, r.top[k]);
            store(sideText, r.side[k]);
        }
    }
    // Saved first because recalcfolds rebuilds the totals in the same tables. Without folds
    // nothing was summed, and the rebuilt totals stand.
    const float toptotal = d.tables.toptotal, sidetotal = d.tables.sidetotal;
    recalcfolds(r, d.tables);
    if (n > 0) {
        // The totals are the sums just read (equal to the rebuilt ones when
        // every fold was read).
        d.tables.toptotal = toptotal;
        d.tables.sidetotal = sidetotal;
    }
}

} // namespace dorvik

/*
 * Converts between RTF bytes and a QTextDocument. The reader makes one pass, keeps the current
 * format in a RunState that braces save and restore, and gathers text in pending until the format
 * or the paragraph changes. Damage is reported but reading goes on; only a missing header stops
 * it. The writer puts each fragment in a group of its own with its whole format, using control
 * words that the reader knows.
 */
#include "dorvik6/richtext.h"

#include "runtime/cp1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cctype>
#include <vector>

namespace dorvik {

namespace {

// Copied whole onto the stack at each "{", so a change made inside a group ends with it. The
// default of 24 half points is 12 points.
struct RunState {
    bool bold = false, italic = false, underline = false;
    int halfPoints = 24;
    bool skip = false; // inside a destination that holds no text
    int ucSkip = 1;    // characters that stand in for a \uN
};

// Sizes beyond this (1000 points) are taken as damage and capped.
constexpr int maxHalfPoints = 2000;

QTextCharFormat formatOf(const RunState& s) {
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontPointSize(s.halfPoints / 2.0);
    return f;
}

bool isSkippedDestination(const QByteArray& word) {
    static const char* const names[] = {"fonttbl", "colortbl", "stylesheet", "info",
                                        "pict",    "header",   "footer",     "generator"};
    for (const char* n : names)
        if (word == n) return true;
    return false;
}

} // namespace

// Returns false only when the header is missing, and doc has been emptied by then. True can still
// come with damage set, so a caller that cares must look at both.
bool readRichText(const QByteArray& rtf, QTextDocument& doc, QString* damage) {
    doc.clear();
    if (damage) damage->clear();
    auto damaged = [&](const char* what, int at) {
        // Only the first damage is kept, since later ones often follow from it.
        if (damage && damage->isEmpty())
            *damage = QString::fromLatin1(what) + QStringLiteral(" (byte %1)").arg(at);
    };
    if (!rtf.startsWith("{\\rtf")) {
        damaged("not rich text", 0);
        return false;
    }
    QTextCursor cur(&doc);
    std::vector<RunState> stack;
    RunState st;
    QString pending; // text waiting for the current format
    // Must run before st changes, because the waiting text is inserted with the format st holds
    // now. In "a\b b" the "a" goes in plain before bold is set.
    auto flush = [&] {
        if (pending.isEmpty()) return;
        cur.insertText(pending, formatOf(st));
        pending.clear();
    };
    auto emitChar = [&](QChar c) {
        if (!st.skip) pending += c;
    };
    int skipChars = 0; // replacement characters still to drop after a \uN
    const int n = rtf.size();
    for (int i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            flush();
            stack.push_back(st);
            ++i;
            continue;
        }
        if (c == '}') {
            flush();
            if (!stack.empty()) {
                st = stack.back();
                stack.pop_back();
            } else {
                damaged("unmatched }", i);
            }
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipChars > 0)
                --skipChars;
            else
                emitChar(rt::fromCp1252(QByteArray(1, c)).at(0));
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        if (i >= n) break;
        const char s = rtf[i];
        if (s == '\\' || s == '{' || s == '}') {
            emitChar(QLatin1Char(s));
            ++i;
            continue;
        }
        if (s == '\'') {
            // Exactly two hex digits; anything else is damage and is dropped.
            const QByteArray hex = rtf.mid(i + 1, 2);
            const bool ok = hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
                            std::isxdigit(static_cast<unsigned char>(hex[1]));
            if (!ok) damaged("bad character code", i - 1);
            // i stands on the quote: a good code skips it and two digits, a bad one the quote
            // alone, so what follows is read as ordinary text.
            i += ok ? 3 : 1;
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (ok) emitChar(rt::chrval(hex.toInt(nullptr, 16)));
            continue;
        }
        // Marks an optional destination: the rest of the group yields no text, until its "}"
        // restores the saved state.
        if (s == '*') {
            st.skip = true;
            ++i;
            continue;
        }
        if (s == '~') {
            emitChar(QChar(0xA0));
            ++i;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i; // other control symbols (\-, \_, \|) carry nothing here
            continue;
        }
        int j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray word = rtf.mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        int k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            int e = k + 1;
            while (e < n && std::isdigit(static_cast<unsigned char>(rtf[e]))) ++e;
            // A lone "-" or a number too big for int leaves hasParam false, so the word acts as if
            // it had no parameter.
            param = rtf.mid(k, e - k).toInt(&hasParam);
            k = e;
        }
        if (k < n && rtf[k] == ' ') ++k; // the delimiter belongs to the word
        i = k;
        if (isSkippedDestination(word)) {
            st.skip = true;
            continue;
        }
        if (st.skip) continue;
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !hasParam || param != 0;
        if (word == "par" || word == "sect" || word == "page") {
            flush();
            cur.insertBlock();
        } else if (word == "line") {
            emitChar(QChar::LineSeparator);
        } else if (word == "tab") {
            emitChar(QLatin1Char('\t'));
        } else if (word == "b") {
            flush();
            st.bold = on;
        } else if (word == "i") {
            flush();
            st.italic = on;
        } else if (word == "ul") {
            flush();
            st.underline = on;
        } else if (word == "ulnone") {
            flush();
            st.underline = false;
        } else if (word == "fs" && hasParam && param > 0) {
            flush();
            st.halfPoints = std::min(param, maxHalfPoints);
        } else if (word == "plain") {
            flush();
            const bool skip = st.skip;
            const int uc = st.ucSkip;
            st = RunState{};
            st.skip = skip;
            st.ucSkip = uc;
        } else if (word == "uc" && hasParam) {
            st.ucSkip = std::max(0, param);
        } else if (word == "u" && hasParam) {
            emitChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            skipChars = st.ucSkip;
        }
    }
    flush();
    if (!stack.empty()) damaged("unexpected end", n);
    doc.setModified(false);
    return true;
}

namespace {

QByteArray escaped(const QString& text) {
    QByteArray out;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == QChar::LineSeparator) {
            // The blank ends the control word and is swallowed by the reader; without it, "\line"
            // and a following "a" would read as "\linea".
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 32 && u < 128) {
            out += static_cast<char>(u);
        } else if (u < 32) {
            continue;
        } else {
            const int code = rt::ascval(ch);
            if (code != 63 || ch == QLatin1Char('?'))
                out += "\\'" + QByteArray::number(code, 16).rightJustified(2, '0');
            else
                out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + "?";
        }
    }
    return out;
}

} // namespace

QByteArray writeRichText(const QTextDocument& doc) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    bool firstBlock = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Written between blocks only: three paragraphs give two \par, which fits the single block
        // the reader's document starts with.
        if (!firstBlock) out += "\\par\n";
        firstBlock = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            out += "{\\plain";
            if (cf.fontWeight() >= QFont::Bold) out += "\\b";
            if (cf.fontItalic()) out += "\\i";
            if (cf.fontUnderline()) out += "\\ul";
            const double pt = cf.fontPointSize();
            // RTF counts in half points, so 10.5 points become \fs21. A fragment without a size
            // gets no \fs and is read back as 12 points.
            if (pt > 0) out += "\\fs" + QByteArray::number(qRound(pt * 2));
            out += ' ';
            out += escaped(f.text());
            out += '}';
        }
    }
    out += "\n}\n";
    return out;
}

} // namespace dorvik

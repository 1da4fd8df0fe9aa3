#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Quoted {
    int number;
    QString lang;
    QString text;
    QString note;
};

QString unescape(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            out += c == u'r' ? QChar(u'\r') : c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<Quoted> quotedTexts() {
    QFile f(QStringLiteral(ZELM_CORE_DIR "/msgtexts_quoted.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<Quoted> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 4) {
            ADD_FAILURE() << "bad row: " << line.toStdString();
            continue;
        }
        rows.push_back({cells[0].toInt(), cells[1], unescape(cells[2]), cells[3]});
    }
    return rows;
}

// The text as the user reads it: without the box's colour marks (177 and
// 178 around a span, 179 ... 180 colour 180 around a marked note).
QString shown(QString t) {
    static const QRegularExpression colour(QStringLiteral("\u00b4\\d+\u00b4"));
    t.remove(colour);
    t.remove(QChar(177));
    t.remove(QChar(178));
    t.remove(QChar(179));
    return t;
}

} // namespace

TEST(QuotedCatalogue, EveryQuotedTextIsTheCatalogueText) {
    core::StateGuard guard;
    const std::vector<Quoted> rows = quotedTexts();
    ASSERT_GT(rows.size(), 1000u);
    int checked = 0;
    for (const Quoted& q : rows) {
        core::state().lang = q.lang == u"F" ? QStringLiteral("F") : QStringLiteral("A");
        const QString got = shown(core::getmsg(int16_t(q.number), 1));
        EXPECT_FALSE(got.isEmpty()) << "no text for " << q.number;
        if (!q.note.isEmpty()) continue;
        ++checked;
        if (q.text.endsWith(QChar(0x2026)))
            EXPECT_TRUE(got.startsWith(q.text.chopped(1)))
                << q.number << ' ' << q.lang.toStdString() << "\n quoted: " << q.text.toStdString()
                << "\n shown:  " << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), q.text.toStdString()) << q.number << ' ' << q.lang.toStdString();
    }
    EXPECT_GT(checked, 1000);
}

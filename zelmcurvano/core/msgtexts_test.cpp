/*
 * Checks the message catalogue, as core::getmsg returns it, against wording held outside it. One
 * test reads tab-separated rows from a file in ZELM_CORE_DIR, the other uses a small table of
 * texts that contain folder paths. Both set the language in core::state() before each lookup and
 * strip the colour marks from the result before comparing.
 */
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One row of the file. The fields follow the column order, because quotedTexts fills them by
// position.
struct Quoted {
    int number;
    QString lang;
    QString text;
    // When not empty, the row's wording is not compared; the number must still have a text.
    QString note;
};

QString unescape(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // A single pass, so an escaped backslash followed by n gives a backslash and an n, not a
        // line break. A backslash that ends the string is kept as it is.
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
    // An unreadable file gives no rows, which the row count check in the test turns into a
    // failure.
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<Quoted> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Cells are split before unescaping, so a tab written as \t inside a text does not start a
        // new cell.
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
    // Takes the digits out together with the two marks around them; removing the marks alone would
    // leave the colour number in the text.
    static const QRegularExpression colour(QStringLiteral("\u00b4\\d+\u00b4"));
    t.remove(colour);
    t.remove(QChar(177));
    t.remove(QChar(178));
    t.remove(QChar(179));
    return t;
}

} // namespace

using QuotedCatalogue = testsupport::StateTest;

TEST_F(QuotedCatalogue, EveryQuotedTextIsTheCatalogueText) {
    const std::vector<Quoted> rows = quotedTexts();
    ASSERT_GT(rows.size(), 1000u);
    int checked = 0;
    for (const Quoted& q : rows) {
        core::state().lang = q.lang == u"F" ? QStringLiteral("F") : QStringLiteral("A");
        const QString got = shown(core::getmsg(int16_t(q.number), 1));
        EXPECT_FALSE(got.isEmpty()) << "no text for " << q.number;
        if (!q.note.isEmpty()) continue;
        ++checked;
        // A quotation ending in an ellipsis is cut short: "Error conc…" loses its last character
        // and matches any text starting with "Error conc".
        if (q.text.endsWith(QChar(0x2026)))
            EXPECT_TRUE(got.startsWith(q.text.chopped(1)))
                << q.number << ' ' << q.lang.toStdString() << "\n quoted: " << q.text.toStdString()
                << "\n shown:  " << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), q.text.toStdString()) << q.number << ' ' << q.lang.toStdString();
    }
    // Rows with a note pass the first count, so this one makes sure enough wordings were really
    // compared.
    EXPECT_GT(checked, 1000);
}

// Texts that name a folder of the user's, read as their descriptions give
// them with the folder in its place.
TEST_F(QuotedCatalogue, TextsNamingAFolderReadAsDescribed) {
    core::state().tempdir = QStringLiteral("/home/u/.cache/zelmcurvano/temp");
    core::state().sysdir = QStringLiteral("/opt/zelm/lib");
    const struct {
        int number;
        const char* lang;
        const char* text; // %1 the work folder, %2 the system folder
    } rows[] = {
        {1054, "E",
         "The number of files created in %1 whose names begin with 'mdl' (mdl?.bmp and mdl?.txt) is beyond "
         "the "
         "limit, please delete or move the useless files"},
        {1054, "F",
         "Le nombre de fichiers créés  dans %1 dont les noms commencent par 'mdl' (mdl?.bmp et mdl?.txt) "
         "dépasse la limite autorisée, veuillez supprimer ou déplacer les fichiers inutiles"},
        {1102, "E",
         "The file pivrelb.dll was not found in the system directory : %2, please correct this anomaly (for "
         "example by reinstalling the program) or uncheck the option 'display by bitmap' of the "
         "'tools/environment/miscellaneous' sub menu"},
        {1157, "E",
         "Error concerning selection and use of files in  : %1. To resolve this error it is recommended to "
         "restart the computer."},
        {1157, "F",
         "Erreur affectant la sélection et l'utilisation des fichiers dans : %1. Pour résoudre cette erreur "
         "il "
         "est conseillé de redémarrer l'ordinateur"},
    };
    for (const auto& r : rows) {
        core::state().lang = QLatin1String(*r.lang == 'F' ? "F" : "A");
        // Replaced by name rather than with arg(), which fills the lowest marker present: in 1102,
        // which has only %2, it would insert the work folder.
        const QString want = QString::fromUtf8(r.text)
                                 .replace(QStringLiteral("%1"), core::state().tempdir)
                                 .replace(QStringLiteral("%2"), core::state().sysdir);
        EXPECT_EQ(shown(core::getmsg(int16_t(r.number), 1)).toStdString(), want.toStdString())
            << r.number << ' ' << r.lang;
    }
}

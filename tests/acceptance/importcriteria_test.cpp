// The import of a dBase table through the database browser's real window:
// one x/y pair with a criterion on its ordinate, the end of selection, the
// transfer's questions; after Quit the set holds the matching records once.
#include "tests/acceptance/driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A dBase III table written by python3-dbf, fields X and Y, no key named.
const std::vector<std::pair<int, double>> rows = {{1, 10}, {2, 20}, {3, 12.5}, {4, 30}, {5, 15}, {6, 16.25}};

bool writetable(const QString& path) {
    QString py = QStringLiteral("import dbf, sys\n"
                                "t = dbf.Table(sys.argv[1], 'X N(6,0); Y N(8,2)', dbf_type='db3')\n"
                                "t.open(dbf.READ_WRITE)\n");
    for (const auto& [x, y] : rows) py += QStringLiteral("t.append((%1, %2))\n").arg(x).arg(y);
    py += QStringLiteral("t.close()\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), py, path});
    return p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists(path + QStringLiteral(".dbf"));
}

// The curves of a set as its file lays them out: (x, y) per curve.
std::vector<std::vector<std::pair<double, double>>> readset(const QByteArray& d) {
    std::vector<std::vector<std::pair<double, double>>> out;
    if (d.size() < 110) return out;
    const int n = qFromLittleEndian<qint16>(d.constData() + 5);
    std::vector<int> counts;
    for (int c = 0; c < n; ++c) counts.push_back(qFromLittleEndian<qint32>(d.constData() + 103 + 62 * c));
    qsizetype pos = 105 + 62 * n;
    for (int c = 0; c < n; ++c) {
        out.emplace_back();
        for (int k = 0; k < counts[size_t(c)] && pos + 30 <= d.size(); ++k, pos += 30)
            out.back().push_back({qFromLittleEndian<double>(d.constData() + pos),
                                  qFromLittleEndian<double>(d.constData() + pos + 8)});
    }
    return out;
}

// The browser's answer box: text typed, then its ok.
void reply(acc::Script& s, const QString& shows, const QString& text) {
    s.on(shows, [text](QWidget& w) { acc::replyIn(w, text); });
}

} // namespace

TEST(ImportCriteria, DbaseCriterionOnTheOrdinateGivesItsRecordsOnce) {
    acc::SetsFolder f;
    QDir().mkpath(f.path);
    const QString base = QDir::homePath() + QStringLiteral("/tables");
    QDir().mkpath(base);
    ASSERT_TRUE(writetable(base + QStringLiteral("/mesures")));
    QStringList asked;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Importer", "Import")});
    acc::onButton(s, acc::tr("accès aux données", "data access"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille4"), [](QWidget& w) { acc::replyIn(w, QStringLiteral("4")); });
    acc::chooseFile(s, base + QStringLiteral("/mesures.dbf"));
    s.on(QStringLiteral("mesures"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    // X, the field shown first, as the abscissa of the whole table.
    s.on(acc::tr("effectuez un tri", "sort"),
         [](QWidget& w) { acc::clickButton(&w, acc::tr("sélect", "select")); });
    s.on(acc::tr("entrez le début", "enter the beginning"),
         [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.on(acc::tr("entrez la fin", "enter the end"),
         [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    reply(s, acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis"), QStringLiteral("x"));
    // Y, the next field, as its ordinate, with the criterion Y > 15.
    s.on(acc::tr("définir un critère", "define a criterium"),
         [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("Feuille4"), [](QWidget& w) { acc::clickButton(&w, acc::tr("sélect", "select")); });
    reply(s, acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis"), QStringLiteral("y"));
    s.on(acc::tr("effectué 2 sélections", "2 selections"),
         [](QWidget& w) { acc::clickButton(&w, acc::tr("critère", "criteria")); });
    reply(s, acc::tr("entrez un opérateur", "enter an operator"), QStringLiteral("2"));
    reply(s, acc::tr("entrez un terme", "enter a term"), QStringLiteral("15"));
    reply(s, acc::tr("un autre critère", "another criterium"), QStringLiteral("n"));
    s.on(acc::tr("critère : Y>15", "Y>15"),
         [](QWidget& w) { acc::clickButton(&w, acc::tr("fin sél.", "end sel.")); });
    // The transfer: the set's folder, then its layout.
    s.on(QStringLiteral("feuille13"), [&f](QWidget& w) { acc::replyIn(w, f.path); });
    acc::onButton(s, acc::tr("attendez la prochaine", "wait"), QStringLiteral("ok"));
    // Default changes of variable, 5 figures each way, 80 columns, 25 lines,
    // the proposed title, no weighting, the curve's name.
    for (const char* a : {"n", "n", "5", "5", "80", "25", "", "n", "au-dessus"}) {
        const QString text = QString::fromUtf8(a);
        s.on(QStringLiteral("Feuille4"), [text, &asked](QWidget& w) {
            asked << acc::texts(&w).join(QLatin1Char('|'));
            if (text.isEmpty())
                acc::clickButton(&w, QStringLiteral("ok"));
            else
                acc::replyIn(w, text);
        });
    }
    s.pause(std::chrono::milliseconds(500));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // One curve was asked for, by its name, and the set holds it once: the
    // records whose Y is above 15, in the table's order.
    ASSERT_EQ(asked.size(), 9);
    EXPECT_TRUE(asked.last().contains(acc::tr("nom de la courbe 1", "name of the curve : 1")))
        << asked.last().toStdString();
    const auto curves = readset(acc::SetsFolder::bytes(f.file(QStringLiteral("mesures.xy"))));
    std::vector<std::pair<double, double>> want;
    for (const auto& [x, y] : rows)
        if (y > 15) want.push_back({double(x), y});
    ASSERT_EQ(want.size(), 3u);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0], want);
}

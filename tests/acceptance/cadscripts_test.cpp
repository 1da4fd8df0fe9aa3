// "Script de tracé cas général" and "… cas soufflet" with a set open,
// through the real windows: "oui" or "non" to going on with the set, a lines file and its
// link points chosen, the two CAD scripts written. Both scripts then run in
// node against recording stand-ins of the CAD program, and what they draw is
// held against the lines the files give.
#include "tests/acceptance/cadfiles.h"
#include "tests/acceptance/driver.h"
#include "tests/acceptance/textcheck.h"

#include "forms/canvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

struct Drawing {
    const char* name;
    bool bellows;         // "Script de tracé cas soufflet" on a compact pattern
    bool keep;            // "oui" at "Voulez-vous continuer avec le fichier en cours"
    bool nolinks = false; // a link file of comments only
};

void PrintTo(const Drawing& r, std::ostream* os) {
    *os << r.name;
}

using Segment = std::array<double, 4>;

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.simplified().contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// The segments of a lines file's records "x1:y1&x2:y2 <tags>", as the
// program keeps them: in single precision.
std::vector<Segment> segmentsof(const QString& path) {
    std::vector<Segment> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    static const QRegularExpression rec(
        QStringLiteral("^\\s*(-?[0-9.]+):(-?[0-9.]+)&(-?[0-9.]+):(-?[0-9.]+)"));
    bool body = false;
    int marks = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line == QLatin1String("**") && ++marks == 3) body = true;
        if (!body) continue;
        const QRegularExpressionMatch m = rec.match(line);
        if (!m.hasMatch()) continue;
        Segment s;
        for (int k = 0; k < 4; ++k) s[size_t(k)] = double(m.captured(k + 1).toFloat());
        out.push_back(s);
    }
    return out;
}

std::vector<Segment> segmentsin(const QJsonArray& layer) {
    std::vector<Segment> out;
    for (const QJsonValue& v : layer) {
        const QJsonArray a = v.toArray();
        out.push_back({a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble()});
    }
    return out;
}

void expectsame(const std::vector<Segment>& got, const std::vector<Segment>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(got[i][k], want[i][k], 1e-4) << what << " segment " << i + 1 << " coordinate " << k;
}

// The set's private folders beside it, each with the companions it holds
// (of 2, 3, 4, 5 and 7).
std::map<QString, QStringList> privatefolders(const acc::SetsFolder& f) {
    std::map<QString, QStringList> out;
    for (const QString& e : f.entries()) {
        if (!e.startsWith(QLatin1String(".ventes.xy.zc-"))) continue;
        QStringList held;
        for (const char* m : {"2", "3", "4", "5", "7"})
            if (QFile::exists(f.file(e) + QLatin1Char('/') + QLatin1String(m))) held << QLatin1String(m);
        out[e] = held;
    }
    return out;
}

// What of the equations on the graph window's picture a person cannot read:
// one not printed, ink under the ok button, or ink in the picture's last rows
// (a line cut by its bottom edge, the lines after it out of sight).
QStringList hiddenequations(QWidget& graph, int count) {
    QStringList out;
    auto* pic = graph.findChild<QWidget*>(QStringLiteral("Image1"));
    auto* canvas = dynamic_cast<forms::Canvas*>(pic);
    auto* ok = graph.findChild<QWidget*>(QStringLiteral("commande1"));
    if (!canvas || !ok) return {QStringLiteral("no picture or no ok button")};
    // Reading the picture first draws what the surface still holds back.
    const QImage& image = canvas->image();
    const QStringList drawn = canvas->drawnTexts();
    for (int i = 1; i <= count; ++i)
        if (drawn.indexOf(QRegularExpression(QStringLiteral("equation %1 : .*").arg(i))) < 0)
            out << QStringLiteral("equation %1 not printed").arg(i);
    auto inkin = [&image](const QRect& area) {
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    if (ok->isVisible() && inkin(QRect(pic->mapFrom(&graph, ok->mapTo(&graph, QPoint(0, 0))), ok->size())))
        out << QStringLiteral("text under the ok button");
    if (inkin(QRect(0, pic->height() - 3, pic->width(), image.height())))
        out << QStringLiteral("text cut at the picture's bottom");
    return out;
}

class CadScripts : public ::testing::TestWithParam<Drawing> {};

TEST_P(CadScripts, ScriptsWrittenThroughTheWindowsDrawTheLinesOfTheFiles) {
    const Drawing& r = GetParam();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) GTEST_SKIP() << "node is missing";
    acc::SetsFolder sets;
    const QString set = QStringLiteral("ventes.xy");
    const QString work = QDir::homePath() + QStringLiteral("/drawings");
    QString lines;
    if (r.bellows) {
        lines = work + QStringLiteral("/bellows_lines/compact.txt");
        QDir().mkpath(work + QStringLiteral("/bellows_lines"));
        QFile::copy(QStringLiteral(ZELM_SOURCE_DIR "/zelmcurvano/bellows/testdata/compact.txt"), lines);
    } else {
        lines = acc::threelines(work + QStringLiteral("/other_lines/three.txt"));
    }
    // Two link points of lines 1 and 2; the general case has one more of
    // lines 2 and 3, on its own line numbers.
    QStringList links{QStringLiteral("* no link point yet")};
    // The bellows' second link point lies one inter-rib width (1.5) after
    // the first on both lines, the third does not.
    if (!r.nolinks) links << QStringLiteral("[1:2]") << QStringLiteral("0.3");
    if (r.bellows && !r.nolinks) links << QStringLiteral("0.3148");
    if (!r.nolinks) links << QStringLiteral("0.4-0.6");
    if (!r.bellows && !r.nolinks) links << QStringLiteral("0.5:2:3");
    const QString pct =
        acc::linkpoints(work + QStringLiteral("/pct_files/links.pct"),
                        r.bellows ? QStringLiteral("compact") : QStringLiteral("develop"), links);
    const QString script = work + QStringLiteral("/dao_scripts/out.qs");
    const QString v3 = work + QStringLiteral("/dao_scripts/out_v3.qs");
    QDir().mkpath(work + QStringLiteral("/dao_scripts"));

    QStringList seen, faults, equationfaults{QStringLiteral("the equations were never shown")};
    std::map<QString, QStringList> opened, beforeanswer, whileasked;
    QStringList afteranswer;
    bool answered = false;
    int files = 0;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, set);
    s.pause(std::chrono::milliseconds(300)).then([&] { opened = privatefolders(sets); });
    const QString entry = r.bellows ? acc::tr("Script de tracé cas soufflet", "Script for a $bellows")
                                    : acc::tr("Script de tracé cas général", "Script general case");
    acc::menu(s, QStringList{acc::tr("Fichier", "File"), acc::tr("Equations", "Equation"),
                             acc::tr("Calculer(points->fonction)", "Reckoning (points->function)"), entry});
    for (int i = 0; i < 30; ++i)
        s.within(std::chrono::milliseconds(20000))
            .when(
                QStringLiteral("a window of the command"),
                []() -> QWidget* {
                    QWidget* m = QApplication::activeModalWidget();
                    return m && m->isVisible() ? m : nullptr;
                },
                [&](QWidget& w) {
                    // The main window again: the command is over.
                    if (w.objectName() == QLatin1String("Feuille2")) return;
                    const QString t = acc::texts(&w).join(QLatin1Char('\n'));
                    seen << w.objectName() + QStringLiteral(": ") + t;
                    // Every text of every window whole, apart and in the run's language.
                    if (w.objectName() != QLatin1String("filedialog"))
                        for (const QString& f : acc::textfaults(&w, {QStringLiteral("ok")}))
                            if (!faults.contains(w.objectName() + QStringLiteral(": ") + f))
                                faults << w.objectName() + QStringLiteral(": ") + f;
                    if (w.objectName() == QLatin1String("filedialog")) {
                        // The lines, the link points, then the script.
                        const QString paths[] = {lines, pct, script};
                        acc::chooseIn(w, paths[std::min(files++, 2)]);
                    } else if (has(t, "continuer avec le fichier", "continue with the file")) {
                        beforeanswer = privatefolders(sets);
                        acc::clickButton(&w, r.keep ? acc::tr("oui", "yes") : acc::tr("non", "no"));
                    } else if (w.objectName() == QLatin1String("Feuille3")) {
                        if (!answered) {
                            // The first question: the set's answer is taken by now.
                            answered = true;
                            // The introduction on the graph window: no line runs
                            // into its right edge.
                            if (QWidget* graph = acc::findWindow(QStringLiteral("Feuille1"))) {
                                const QImage pic = acc::picture(graph);
                                for (int y = 0; y < pic.height() / 2; ++y)
                                    if (qGray(pic.pixel(pic.width() - 2, y)) < 128) {
                                        ADD_FAILURE()
                                            << "the introduction is cut at the graph window's edge, row "
                                            << y;
                                        break;
                                    }
                            }
                            whileasked = privatefolders(sets);
                            afteranswer = sets.entries();
                        }
                        if (has(t, "nombre de droites", "number of lines"))
                            acc::replyIn(w, QStringLiteral("0"));
                        else if (has(t, "à la main ('s')", "by hands ('s')"))
                            acc::replyIn(w, QStringLiteral("l"));
                        else if (has(t, "ajouter un bord", "add an edge"))
                            acc::replyIn(w, QStringLiteral("0"));
                        else if (has(t, "points de liaison et leurs numéros", "link points and their line")) {
                            // The equations are on the picture by now: each one whole,
                            // none under the ok button or past the picture's bottom.
                            if (QWidget* graph = acc::findWindow(QStringLiteral("Feuille1"))) {
                                acc::picture(graph).save(acc::testout(QStringLiteral("cadscripts")) +
                                                         QStringLiteral("/equations_") +
                                                         QLatin1String(r.name) +
                                                         (acc::french() ? "_fr.png" : "_en.png"));
                                equationfaults = hiddenequations(*graph, r.bellows ? 26 : 3);
                            }
                            acc::replyIn(w, acc::tr("o", "y"));
                        } else if (has(t, "lignes de liaison trouvées", "link lines found"))
                            acc::replyIn(w, QStringLiteral("n"));
                        else if (has(t, "créer un fichier de données .xy", "create a data file .xy"))
                            acc::replyIn(w, QStringLiteral("n"));
                        else
                            acc::replyIn(w, QString());
                    } else {
                        acc::clickButton(&w, QStringLiteral("ok"));
                    }
                });
    s.within(std::chrono::milliseconds(20000)).on(QStringLiteral("Feuille2"), [&](QWidget& main) {
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const std::string all = seen.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(files, 3) << all;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(equationfaults.isEmpty()) << equationfaults.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QString::fromStdString(all).contains(acc::tr("Fichier introuvable", "File not found")))
        << all;

    // The set in use has its private folder, with the curves, parameters
    // and comments of the open, and still so at the question; either answer
    // lets the set go before the command builds its own, the folder and the
    // lock with it, never a folder short of its members.
    ASSERT_TRUE(answered) << all;
    ASSERT_EQ(opened.size(), 1u) << all;
    const QStringList members = opened.begin()->second;
    for (const char* m : {"2", "3", "4"}) EXPECT_TRUE(members.contains(QLatin1String(m))) << m;
    EXPECT_EQ(beforeanswer, opened);
    EXPECT_TRUE(whileasked.empty()) << afteranswer.join(' ').toStdString();
    EXPECT_FALSE(afteranswer.contains(QStringLiteral("ventes0"))) << afteranswer.join(' ').toStdString();
    EXPECT_EQ(sets.entries(), acc::demoSets);
    EXPECT_EQ(acc::SetsFolder::bytes(sets.file(set)).mid(5), acc::SetsFolder::demo(set).mid(5));

    QProcess p;
    p.start(node, {QStringLiteral(ZELM_SOURCE_DIR "/tests/cadcheck/cadcheck.js"), script, v3});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << all;
    const QJsonObject drawn = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject layers = drawn.value(QStringLiteral("layers")).toObject();

    // The lines, in the file's order, over the layers of their colours.
    std::vector<Segment> edges;
    for (const QJsonValue& name : drawn.value(QStringLiteral("order")).toArray())
        if (name.toString().startsWith(QLatin1String("edges"))) {
            const auto part = segmentsin(layers.value(name.toString()).toArray());
            edges.insert(edges.end(), part.begin(), part.end());
        }
    const std::vector<Segment> want = segmentsof(lines);
    ASSERT_EQ(want.size(), r.bellows ? 26u : 3u);
    expectsame(edges, want, "lines");

    if (r.nolinks) {
        // The link layer the script calls is there, empty.
        ASSERT_TRUE(layers.contains(QStringLiteral("liaisons"))) << all;
        EXPECT_TRUE(layers.value(QStringLiteral("liaisons")).toArray().isEmpty());
    } else if (r.bellows) {
        // The header's diagonal gives edges; each link point a link line;
        // the diagonals are the two segments, one inter-rib width long, from
        // the first link point to the second, and nothing of the third.
        EXPECT_FALSE(layers.value(QStringLiteral("borders")).toArray().isEmpty());
        EXPECT_EQ(layers.value(QStringLiteral("liaisons")).toArray().size(), 3);
        const std::vector<Segment> diags = segmentsin(layers.value(QStringLiteral("diagonals")).toArray());
        ASSERT_EQ(diags.size(), 2u) << all;
        const std::vector<Segment> lk = segmentsin(layers.value(QStringLiteral("liaisons")).toArray());
        for (size_t j = 0; j < diags.size(); ++j) {
            const Segment& d = diags[j];
            EXPECT_NEAR(std::hypot(d[2] - d[0], d[3] - d[1]), 1.5, 0.03) << "diagonal " << j + 1;
            // From link point 1 to link point 2, on the first line, then the second.
            const size_t at = j == 0 ? 0 : 2;
            EXPECT_NEAR(d[0], lk[0][at], 1e-3) << "diagonal " << j + 1;
            EXPECT_NEAR(d[1], lk[0][at + 1], 1e-3) << "diagonal " << j + 1;
            EXPECT_NEAR(d[2], lk[1][at], 1e-3) << "diagonal " << j + 1;
            EXPECT_NEAR(d[3], lk[1][at + 1], 1e-3) << "diagonal " << j + 1;
        }
    } else {
        // A link at fraction f of line a and g of line b joins the points
        // there: 0.3 of lines 1 and 2, 0.4 to 0.6 of them, 0.5 of lines 2 and 3.
        std::vector<Segment> got;
        for (const QJsonValue& name : drawn.value(QStringLiteral("order")).toArray()) {
            const QString n = name.toString();
            if (n == QLatin1String("signature") || n.startsWith(QLatin1String("edges"))) continue;
            const auto part = segmentsin(layers.value(n).toArray());
            got.insert(got.end(), part.begin(), part.end());
        }
        auto at = [&want](size_t line, double f) {
            const Segment& l = want[line - 1];
            return std::pair{l[0] + f * (l[2] - l[0]), l[1] + f * (l[3] - l[1])};
        };
        std::vector<Segment> links;
        for (const auto& [a, f, b, g] : {std::tuple{1, 0.3, 2, 0.3}, {1, 0.4, 2, 0.6}, {2, 0.5, 3, 0.5}}) {
            const auto [x1, y1] = at(size_t(a), f);
            const auto [x2, y2] = at(size_t(b), g);
            links.push_back({x1, y1, x2, y2});
        }
        expectsame(got, links, "links");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, CadScripts,
    ::testing::Values(Drawing{"general_kept", false, true}, Drawing{"general_letgo", false, false},
                      Drawing{"bellows_kept", true, true}, Drawing{"bellows_letgo", true, false},
                      Drawing{"general_nolinks", false, true, true}),
    [](const ::testing::TestParamInfo<Drawing>& i) { return std::string(i.param.name); });

} // namespace

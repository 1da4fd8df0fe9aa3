#include "zelmcurvano/bellows/cadscript.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/drawing.h"
#include "zelmcurvano/bellows/linkparse.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

using bellows::LineRec;

struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

LineRec seg(double x1, double y1, double x2, double y2, int16_t flag = 0) {
    LineRec l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.mainflag = flag;
    l.length = std::hypot(x2 - x1, y2 - y1);
    return l;
}

LineRec shifted(const LineRec& l, double dy) {
    return seg(l.x1, l.y1 + dy, l.x2, l.y2 + dy, l.mainflag);
}

struct Case {
    const char* name;
    bool colours = false;
    float width = 0;
    int16_t bordermode = 2;
    std::vector<int16_t> flags{1, 1, 0, 1};
    QString linkmode{};       // "atr", "%" or "" (one layer)
    QStringList links{};      // link texts for the line-to-CAD tool
    bool drawing = false;     // links placed by the bellows drawing, with diagonals
    QString camera = "cam-1"; // the lines file's camera text
    QStringList layernames{}; // slots 1..
};

// Sets the state as a CAD main leaves it after reading its lines and links,
// builds every statement and writes both scripts. Returns the expected
// segments by layer (control characters dropped from the names).
QJsonObject build(const Case& c, const QString& folder) {
    auto& s = bellows::state();
    s = bellows::State{};
    const int16_t n = 4;
    s.linetab = {LineRec{}, seg(0, 0, 100, 0), seg(0, 10.5, 100, 12.25), seg(0, 20, 100, 20),
                 seg(0.1, 30, 50.3, 40.7)};
    for (int i = 1; i <= n; ++i) s.linetab[size_t(i)].mainflag = c.flags[size_t(i - 1)];
    s.lineeqtext = {QString(), "y=0* x + 0", "y=0.0175* x + 10.5", "y=0* x + 20",
                    "y=0.2131474* x + 29.97869"};
    s.srcfiles[1] = "/data/bellows_lines/cam.txt";
    s.srcfiles[2] = c.links.isEmpty() && !c.drawing ? QString() : "/data/pct_files/cam.pct";
    s.cameraname = c.camera;
    s.bordermode = c.bordermode;
    s.linklayermode = c.linkmode;
    for (int k = 0; k < c.layernames.size(); ++k) s.layernames[size_t(k + 1)] = c.layernames[k];
    if (c.colours) {
        s.colourflag = 1;
        s.colournames = {QString(), "red", "blue", "green"};
        const char* cols[] = {"red", "green", "red", "blue"};
        for (int i = 1; i <= n; ++i) s.linetab[size_t(i)].colour = cols[i - 1];
    }
    s.border1tab.assign(n + 1, {});
    s.border2tab.assign(n + 1, {});
    s.mediantab.assign(n + 1, {});
    for (int i = 1; i <= n; ++i) {
        s.border1tab[size_t(i)] = shifted(s.linetab[size_t(i)], -1);
        s.border2tab[size_t(i)] = shifted(s.linetab[size_t(i)], 1.5);
        if (i >= 2) s.mediantab[size_t(i)] = shifted(s.linetab[size_t(i)], -5);
    }

    const int16_t nlinks = int16_t(c.links.size());
    s.linkrecs.assign(size_t(nlinks) + 1, {});
    s.linklines.assign(size_t(nlinks) + 1, {});
    s.diaglines1.assign(size_t(nlinks) + 1, {});
    s.diaglines2.assign(size_t(nlinks) + 1, {});
    if (c.drawing) {
        s.ribshaped = 1;
        s.linesmodel = "compact";
        s.interrib = 1.5f;
        bellows::drawreset();
    }
    // The attributes of the link file, collected by the record parser.
    QString section;
    int16_t l1 = 0, l2 = 0, attrflag = 0;
    for (int i = 0; i < nlinks; ++i)
        bellows::linkrecordparse(i == 0 ? 1 : 0, c.links[i], n, section, l1, l2, attrflag);
    bellows::qssizelists(n, nlinks, 1);
    QJsonObject expect;
    auto clean = [](QString name) {
        return name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    };
    auto add = [&](const QString& layer, const LineRec& l) {
        const QString name = clean(layer);
        QJsonArray list = expect.value(name).toArray();
        list.append(QJsonArray{l.x1, l.y1, l.x2, l.y2});
        expect[name] = list;
    };
    for (int16_t i = 1; i <= n; ++i) {
        bellows::qsobjline(i);
        bellows::qsv3line(i);
        if (c.width > 0 && s.linetab[size_t(i)].mainflag >= 1) {
            bellows::qsobjborders(i, n, n);
            bellows::qsv3borders(i, n, n);
        }
    }
    // The segments each layer must show, from the tables.
    if (c.colours) {
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= n; ++i)
                if (s.linetab[size_t(i)].colour == s.colournames[size_t(j)])
                    add("edges_c" + QString::number(j), s.linetab[size_t(i)]);
    } else {
        for (int i = 1; i <= n; ++i) add("edges", s.linetab[size_t(i)]);
    }
    if (c.width > 0) {
        for (int i = 1; i <= n; ++i) {
            const int16_t f = s.linetab[size_t(i)].mainflag;
            if (f < 1) continue;
            const bool m2 = s.bordermode == 2;
            if ((i != 1 && m2) || (s.bordermode == 1 && f != 2)) add("borders", s.border1tab[size_t(i)]);
            if ((i != 1 && m2) || (s.bordermode == 1 && f != 3)) add("borders", s.border2tab[size_t(i)]);
            if (m2 && i >= 2) add("borders", s.mediantab[size_t(i)]);
        }
    }
    int16_t layers = 0;
    std::map<int, std::vector<int>> bylayer;
    for (int16_t i = 1; i <= nlinks; ++i) {
        const int16_t k = c.drawing ? bellows::bellowsdraw(c.links[i - 1], i, 0)
                                    : bellows::linkattrparse(c.links[i - 1], i, 0);
        if (k < 1) continue;
        if (k > layers) {
            bellows::qsgrowlayers(k);
            layers = k;
        }
        bellows::qsobjlinks(i, k, n);
        bellows::qsv3links(i, k);
        bylayer[k].push_back(i);
    }
    const bool split = c.linkmode == "atr" || c.linkmode == "%";
    for (int k = 1; k <= layers; ++k) {
        if (!split && k > 1) break;
        for (int i : bylayer[k])
            add(split ? s.layernames[size_t(k)] : QStringLiteral("liaisons"), s.linklines[size_t(i)]);
    }
    // The diagonals are listed link by link for each diagonal in turn.
    if (c.drawing) {
        QJsonArray d;
        for (int j = 1; j <= 2; ++j)
            for (int i = 2; i <= nlinks; ++i) {
                bool drawn = false;
                for (const auto& [k, ids] : bylayer)
                    drawn = drawn || std::find(ids.begin(), ids.end(), i) != ids.end();
                if (!drawn) continue;
                // A segment the selectors did not keep holds zeros: no line.
                const LineRec& l = (j == 1 ? s.diaglines1 : s.diaglines2)[size_t(i)];
                if (l.x1 == l.x2 && l.y1 == l.y2) continue;
                d.append(QJsonArray{l.x1, l.y1, l.x2, l.y2});
            }
        expect["diagonals"] = d;
    }
    const int16_t m = split ? layers : (layers > 0 ? 1 : 0);
    // Every layer the script opens, drawn into or not.
    auto layer = [&](const QString& name) {
        if (!expect.contains(clean(name))) expect[clean(name)] = QJsonArray{};
    };
    if (c.width > 0) layer("borders");
    for (int k = 1; k <= m; ++k) layer(split ? s.layernames[size_t(k)] : QStringLiteral("liaisons"));
    if (c.drawing && m > 0) layer("diagonals");

    const QString path = folder + "/" + c.name + ".qs";
    s.scriptno = 1, s.v3no = 2;
    rt::fileOpen(1, path, rt::OpenMode::Output);
    rt::fileOpen(2, folder + "/" + c.name + "_v3.qs", rt::OpenMode::Output);
    bellows::qsscript(n, layers > 0 ? nlinks : 0, m, c.width, c.drawing);
    rt::fileClose(1);
    rt::fileClose(2);
    QJsonObject all;
    all["layers"] = expect;
    return all;
}

QByteArray readall(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString golden(const QString& name) {
    return qEnvironmentVariable("ZELM_SOURCE_DIR") + "/zelmcurvano/bellows/testdata/scripts/" + name;
}

// Compares a generated file with its golden copy byte for byte, or writes
// the golden copy when ZELM_UPDATE_GOLDEN is set.
void samebytes(const QString& made, const QString& name) {
    const QByteArray got = readall(made);
    if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
        QDir().mkpath(golden(QString()));
        QFile f(golden(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(got);
        return;
    }
    EXPECT_EQ(got.toStdString(), readall(golden(name)).toStdString()) << name.toStdString();
}

struct CadScript : testsupport::StateTest {
    QTemporaryDir dir;
    void SetUp() override {
        testsupport::freshstate();
        core::state().lang = QStringLiteral("A");
        core::state().worknames[9] = dir.filePath("bellows.doc");
        bellows::clocktexts() = [] {
            return std::pair{QStringLiteral("16/12/2026"), QStringLiteral("02:30:00")};
        };
    }
    void TearDown() override {
        rt::fileCloseAll();
        bellows::clocktexts() = {};
    }
};

std::vector<Case> cases() {
    std::vector<Case> v;
    v.push_back({.name = "plain"});
    v.push_back({.name = "colours", .colours = true});
    v.push_back({.name = "borders1", .width = 2, .bordermode = 1, .flags = {1, 2, 0, 3}});
    v.push_back({.name = "borders2", .width = 2, .bordermode = 2});
    v.push_back({.name = "linksatr",
                 .linkmode = "atr",
                 .links = {"<sommet>0.25:1-0.75:2", "0.5:2:4", "<creux>0.4:1:2", "<lost>0.5:1:2",
                           "<creux>0,6:2-0.1:4"},
                 .layernames = {"liens", "sommet", "creux"}});
    v.push_back({.name = "linkspct",
                 .linkmode = "%",
                 .links = {"0.2:1-0.8:2", "0.6:1-0.8:2", "0.6:2:4"},
                 .layernames = {"nomatch", "<0.5"}});
    v.push_back({.name = "drawing",
                 .width = 2,
                 .linkmode = "atr",
                 .links = {"<sommet>0.25:1-0.75:2", "<sommet>0.28:1-0.78:2", "<creux>0.3:1-0.8:2",
                           "<creux>0.315:1-0.815:2", "0.5:2:4"},
                 .drawing = true,
                 .layernames = {"liens", "sommet", "creux"}});
    v.push_back({.name = "hostile",
                 .linkmode = "atr",
                 .links = {"<a'b\"c\\d>0.25:1-0.75:2", "<x');evil('>0.5:2:4"},
                 .camera = "0.5');evil('\"\r\n*/",
                 .layernames = {"liens", "a'b\"c\\d\ne", "x');evil('"}});
    return v;
}

TEST_F(CadScript, ScriptsByteForByte) {
    Sep guard(QLatin1Char('.'));
    const QString out = qEnvironmentVariable("ZELM_CADCHECK_OUT");
    const QString folder = out.isEmpty() ? dir.path() : out;
    QDir().mkpath(folder);
    for (const Case& c : cases()) {
        QJsonObject expect = build(c, folder);
        const QString name = c.name;
        QFile e(folder + "/" + name + ".json");
        ASSERT_TRUE(e.open(QIODevice::WriteOnly | QIODevice::Truncate));
        e.write(QJsonDocument(expect).toJson());
        e.close();
        samebytes(folder + "/" + name + ".qs", name + ".qs");
        samebytes(folder + "/" + name + "_v3.qs", name + "_v3.qs");
        samebytes(folder + "/" + name + ".json", name + ".json");
    }
}

TEST_F(CadScript, CoordinatesKeepAPointUnderADecimalComma) {
    Sep guard(QLatin1Char(','));
    const Case c{.name = "borders2", .width = 2, .bordermode = 2};
    build(c, dir.path());
    for (const QString& f : {QStringLiteral("borders2.qs"), QStringLiteral("borders2_v3.qs")}) {
        const QByteArray got = readall(dir.filePath(f));
        const QByteArray want = readall(golden(f));
        ASSERT_FALSE(want.isEmpty());
        // The header lengths follow the settings; the code after it does not.
        const qsizetype a = got.indexOf("*/"), b = want.indexOf("*/");
        EXPECT_EQ(got.mid(a).toStdString(), want.mid(b).toStdString()) << f.toStdString();
        EXPECT_TRUE(got.left(a).contains("length = 100,015311327816")) << f.toStdString();
    }
}

TEST_F(CadScript, EscapeKeepsTextsInsideTheirLiterals) {
    struct E {
        const char* in;
        const char* out;
    };
    const E cases[] = {
        {"plain", "plain"},
        {"a'b", "a\\'b"},
        {"a\"b", "a\\\"b"},
        {"a\\b", "a\\\\b"},
        {"0.5');evil('", "0.5\\');evil(\\'"},
        {"line\r\nbreak\t", "linebreak"},
        {"end */ here", "end *\\/ here"},
        {"", ""},
    };
    for (const E& e : cases)
        EXPECT_EQ(bellows::qsescape(QString::fromLatin1(e.in)), QString::fromLatin1(e.out)) << e.in;
}

TEST_F(CadScript, EmptyStatementWritesNothingAndTypedLinesHeader) {
    const QString path = dir.filePath("typed.txt");
    rt::fileOpen(3, path, rt::OpenMode::Output);
    bellows::qsputline(3, QString());
    bellows::typedlinesheader(3);
    bellows::qsputline(3, QString());
    rt::fileClose(3);
    const QByteArray want = "**\r\n* From : Zelm-Curvano\r\n* created on 16/12/2026\r\n"
                            "* (ne pas modifier ce fichier/do not edit this file)\r\n"
                            "* (s\xe9parateur de points = & )\r\n"
                            "* (s\xe9parateur de coordonn\xe9\x65s x,y = : )\r\n*\r\n**\r\n\r\n\r\n";
    EXPECT_EQ(readall(path).toStdString(), want.toStdString());
}

TEST_F(CadScript, HeaderWithNoLines) {
    auto& s = bellows::state();
    s = bellows::State{};
    const QString path = dir.filePath("none.qs");
    rt::fileOpen(3, path, rt::OpenMode::Output);
    bellows::qsheaderv3(3, 0, 0, 0);
    rt::fileClose(3);
    const QString text = QString::fromLatin1(readall(path));
    const QStringList l = text.split("\r\n");
    ASSERT_GE(l.size(), 16);
    const QStringList tail = {"*",
                              "* longueur lignes principales et leurs bordures",
                              "*",
                              "*",
                              "* longueur lignes secondaires",
                              "*",
                              "*",
                              "*/"};
    EXPECT_EQ(l.mid(8, 8), tail);
    EXPECT_EQ(l[6], "* Donn\u00e9es provenant de bordures de largeur : 0");
}

} // namespace

namespace {

// The 100th attribute gives link layer 101: its opener has a name to write.
TEST_F(CadScript, LayerOfTheHundredthAttributeOpens) {
    auto& s = bellows::state();
    s = bellows::State{};
    s.layernames[101] = "last";
    s.scriptno = 3, s.v3no = 4;
    rt::fileOpen(3, dir.filePath("a.qs"), rt::OpenMode::Output);
    rt::fileOpen(4, dir.filePath("a_v3.qs"), rt::OpenMode::Output);
    bellows::qsattrlayer(101);
    rt::fileClose(3);
    rt::fileClose(4);
    EXPECT_EQ(readall(dir.filePath("a.qs")).toStdString(),
              "\r\nfunction output_l102() {\r\ndoc.addLayer('last',greenpen2);\r\n"
              "doc.setActiveLayer('last');\r\n");
    EXPECT_EQ(readall(dir.filePath("a_v3.qs")).toStdString(),
              "\r\naddLayer('last','green','CONTINUOUS',RLineweight.Weight025);\r\n"
              "setCurrentLayer('last');\r\n");
}

} // namespace

#include "zelmcurvano/bellows/cadscript.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/userfiles.h"

namespace bellows {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString quote(const QString& text) {
    return QLatin1Char('\'') + qsescape(text) + QLatin1Char('\'');
}

QString today() {
    return headerfigures().datetext;
}

QString signaturetext() {
    return QLatin1Char('"') + QStringLiteral("from Zelm-Curvano ") + core::versiontag +
           QStringLiteral(" : ") + today() + QStringLiteral(" ; ") + qsescape(state().cameraname) +
           QLatin1Char('"');
}

template <class T> T& slot(std::vector<T>& list, int i) {
    if (i < 0 || size_t(i) >= list.size()) rt::raise(9);
    return list[size_t(i)];
}

const LineRec& lineat(const std::vector<LineRec>& table, int i) {
    if (i < 0 || size_t(i) >= table.size()) rt::raise(9);
    return table[size_t(i)];
}

// Object names of one segment: points, line.
struct Family {
    const char* a;
    const char* b;
    const char* line;
};
constexpr Family plain{"pta", "ptb", "lin"};
constexpr Family firstdiag{"ptia", "ptib", "ilin"};
constexpr Family seconddiag{"ptja", "ptjb", "jlin"};

int16_t objectnumber(int value) {
    if (value > 32767 || value < -32768) rt::raise(6);
    return int16_t(value);
}

struct ObjStatements {
    QString vec, line, add;
};

ObjStatements objstatements(const LineRec& l, int16_t k, const Family& f) {
    const QString n = QString::number(k);
    const QString a = QLatin1String(f.a) + n, b = QLatin1String(f.b) + n;
    const QString lin = QLatin1String(f.line) + n;
    ObjStatements s;
    s.vec = QStringLiteral("var ") + a + QStringLiteral(", ") + b + QLatin1Char(';') + crlf + a +
            QStringLiteral("= new Vector(") + dotnumber(l.x1) + QLatin1Char(',') + dotnumber(l.y1) +
            QStringLiteral(")") + QStringLiteral(";") + crlf + b + QStringLiteral("=new Vector(") +
            dotnumber(l.x2) + QLatin1Char(',') + dotnumber(l.y2) + QStringLiteral(");");
    s.line = QStringLiteral("var ") + lin + QLatin1Char(';') + crlf + lin +
             QStringLiteral("= new Line(doc,") + a + QLatin1Char(',') + b + QStringLiteral(");");
    s.add = QStringLiteral("doc.addEntity(") + lin + QStringLiteral(");");
    return s;
}

QString v3statement(const LineRec& l) {
    return QStringLiteral("addLine(") + dotnumber(l.x1) + QLatin1Char(',') + dotnumber(l.y1) +
           QLatin1Char(',') + dotnumber(l.x2) + QLatin1Char(',') + dotnumber(l.y2) + QStringLiteral(");");
}

void putobj(std::vector<QString>& vec, std::vector<QString>& line, std::vector<QString>& add, int i,
            const LineRec& l, int16_t k, const Family& f) {
    const ObjStatements s = objstatements(l, k, f);
    slot(vec, i) = s.vec;
    slot(line, i) = s.line;
    slot(add, i) = s.add;
}

void putobj2(std::vector<std::vector<QString>>& vec, std::vector<std::vector<QString>>& line,
             std::vector<std::vector<QString>>& add, int i, int k, const LineRec& l, int16_t num,
             const Family& f) {
    const ObjStatements s = objstatements(l, num, f);
    slot(slot(vec, i), k) = s.vec;
    slot(slot(line, i), k) = s.line;
    slot(slot(add, i), k) = s.add;
}

// A line of some length: the diagonal tables hold zeros where no segment was kept.
bool drawn(const LineRec& l) {
    return l.x1 != l.x2 || l.y1 != l.y2;
}

bool border1wanted(int16_t i) {
    const State& s = state();
    return (i != 1 && s.bordermode == 2) || (s.bordermode == 1 && lineat(s.linetab, i).mainflag != 2);
}

bool border2wanted(int16_t i) {
    const State& s = state();
    return (i != 1 && s.bordermode == 2) || (s.bordermode == 1 && lineat(s.linetab, i).mainflag != 3);
}

void writeobj(int16_t i, const std::vector<QString>& vec, const std::vector<QString>& line,
              const std::vector<QString>& add) {
    const State& s = state();
    const size_t at = size_t(i);
    if (at >= vec.size()) rt::raise(9);
    qsputline(s.scriptno, vec[at]);
    qsputline(s.scriptno, line[at]);
    qsputline(s.scriptno, add[at]);
}

void writelinkslot(int i, int k) {
    const State& s = state();
    auto get = [&](const std::vector<std::vector<QString>>& list) -> QString {
        if (size_t(i) >= list.size() || size_t(k) >= list[size_t(i)].size()) return {};
        return list[size_t(i)][size_t(k)];
    };
    qsputline(s.scriptno, get(s.lkobjvec));
    qsputline(s.scriptno, get(s.lkobjline));
    qsputline(s.scriptno, get(s.lkobjadd));
    qsputline(s.v3no, get(s.lkv3));
}

// One opener: function line, layer and pen in the object dialect, layer,
// colour, line type and weight in the version-3 dialect.
void opener(const QString& function, const QString& layer, const QString& pen, const QString& colour,
            bool colouropener = false) {
    const State& s = state();
    rt::filePrint(s.scriptno, colouropener ? QStringLiteral("}") : QString());
    rt::filePrint(s.scriptno, function);
    rt::filePrint(s.scriptno, QStringLiteral("doc.addLayer(") + quote(layer) + QLatin1Char(',') + pen +
                                  QStringLiteral(");"));
    rt::filePrint(s.scriptno, QStringLiteral("doc.setActiveLayer(") + quote(layer) + QStringLiteral(");"));
    if (!colouropener) rt::filePrint(s.v3no, QString());
    rt::filePrint(s.v3no, QStringLiteral("addLayer(") + quote(layer) + QLatin1Char(',') + quote(colour) +
                              QLatin1Char(',') + QStringLiteral("'CONTINUOUS',RLineweight.Weight025);"));
    rt::filePrint(s.v3no, QStringLiteral("setCurrentLayer(") + quote(layer) + QStringLiteral(");"));
}

QString layername(int k) {
    const State& s = state();
    if (k < 0 || size_t(k) >= s.layernames.size()) rt::raise(9);
    return s.layernames[size_t(k)];
}

void commentblock(int16_t n, float width) {
    const State& s = state();
    const QString tab = QStringLiteral("\t");
    int slotno = 0;
    auto add = [&](const QString& text) { qshdrline(int16_t(++slotno), text); };
    add(QStringLiteral("/**"));
    add(QStringLiteral("* From : Zelm-Curvano"));
    add(QStringLiteral("* created on ") + today());
    add(QStringLiteral("*"));
    add(QStringLiteral("* Données provenant de (formes) : ") + qsescape(s.srcfiles[1]));
    add(QStringLiteral("* Données provenant de (liaisons) : ") + qsescape(s.srcfiles[2]));
    add(QStringLiteral("* Données provenant de bordures de largeur : ") + rt::CStrSingle(width));
    add(QStringLiteral("*"));
    auto eq = [&](int i) {
        return size_t(i) < s.lineeqtext.size() ? qsescape(s.lineeqtext[size_t(i)]) : QString();
    };
    for (int i = 1; i <= n; ++i) {
        add(QStringLiteral("*  ") + QString::number(i) + QLatin1Char(' ') + eq(i) + tab +
            (lineat(s.linetab, i).mainflag >= 1 ? QStringLiteral(" : main")
                                                : QStringLiteral(" : secondary")));
    }
    add(QStringLiteral("*"));
    add(QStringLiteral("* longueur lignes principales et leurs bordures"));
    add(QStringLiteral("*"));
    auto lengthline = [&](int i, double length, const char* tag) {
        add(QStringLiteral("*  ") + QString::number(i) + QStringLiteral(" length = ") + rt::CStr(length) +
            tab + QLatin1String(tag));
    };
    for (int i = 1; i <= n; ++i) {
        if (lineat(s.linetab, i).mainflag < 1) continue;
        lengthline(i, lineat(s.linetab, i).length, " ; main");
        if (width > 0) {
            lengthline(i, lineat(s.border1tab, i).length, " ; border 1");
            lengthline(i, lineat(s.border2tab, i).length, " ; border 2");
            if (s.bordermode == 2 && i >= 2) lengthline(i, lineat(s.mediantab, i).length, " ; median");
        }
    }
    add(QStringLiteral("*"));
    add(QStringLiteral("* longueur lignes secondaires"));
    add(QStringLiteral("*"));
    for (int i = 1; i <= n; ++i) {
        if (lineat(s.linetab, i).mainflag == 0) lengthline(i, lineat(s.linetab, i).length, " ; secondary");
    }
    add(QStringLiteral("*"));
    add(QStringLiteral("*/"));
}

// Sizes both work lists for a header of n lines and codeslots code lines.
void startlists(int16_t n, int codeslots) {
    State& s = state();
    const int hdr = int(n) * 6 + 20;
    if (hdr > 32767) rt::raise(6);
    s.qshdrlines.assign(size_t(hdr) + 1, QString());
    s.qscodelines.assign(size_t(codeslots) + 1, QString());
}

void writelists(int16_t fileno, int lastcode) {
    State& s = state();
    int last = 0;
    for (int i = 1; i < int(s.qshdrlines.size()); ++i)
        if (!s.qshdrlines[size_t(i)].isNull()) last = i;
    for (int i = 1; i <= last; ++i) rt::filePrint(fileno, s.qshdrlines[size_t(i)]);
    for (int i = 1; i <= lastcode; ++i) rt::filePrint(fileno, s.qscodelines[size_t(i)]);
}

QString edgesname() {
    return state().colourflag == 1 ? QStringLiteral("edges_c1") : QStringLiteral("edges");
}

} // namespace

QString qsescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7f) continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    out.replace(QStringLiteral("*/"), QStringLiteral("*\\/"));
    return out;
}

void qsputline(int16_t fileno, const QString& text) {
    if (!text.isEmpty()) rt::filePrint(fileno, text);
}

void qshdrline(int16_t slotno, const QString& text) {
    QString& entry = slot(state().qshdrlines, slotno);
    entry = text.isNull() ? QStringLiteral("") : text;
}

void qsheader(int16_t fileno, int16_t n, int16_t m, float width, bool diagonals) {
    State& s = state();
    startlists(n, int(m) + 40);
    commentblock(n, width);
    QStringList code = {
        QStringLiteral("var doc;       // current document"),
        QStringLiteral("var view;      // current document view"),
        QStringLiteral("var redpen;"),
        QStringLiteral("var bluepen;"),
        QStringLiteral("var greenpen;"),
        QStringLiteral("redpen=new Pen(255,0,0);"),
        QStringLiteral("bluepen=new Pen(0,0,255);"),
        QStringLiteral("greypen1=new Pen(100,100,100);"),
        QStringLiteral("greypen2=new Pen(200,200,200);"),
        QStringLiteral("blackpen1=new Pen(0,0,0);"),
        QStringLiteral("greenpen1=new Pen(0,255,0);"),
        QStringLiteral("greenpen2=new Pen(0,125,0);"),
        QString(),
        QString(),
        QStringLiteral("var sidepen;"),
        QStringLiteral("var toppen;"),
        QStringLiteral("sidepen =new Pen(255,255,0);"),
        QStringLiteral("toppen=new Pen(255,0,255);"),
        QStringLiteral("function main(){"),
        QStringLiteral("doc = new Document;"),
        QStringLiteral("view = new View;"),
    };
    QStringList items;
    if (s.linklayermode == QLatin1String("atr") || s.linklayermode == QLatin1String("%")) {
        items << QStringLiteral("edges");
        for (int k = 1; k <= 10; ++k)
            if (!s.layernames[size_t(k)].isEmpty()) items << qsescape(s.layernames[size_t(k)]);
    } else {
        items << QStringLiteral("signature") << QStringLiteral("edges") << QStringLiteral("links")
              << QStringLiteral("right") << QStringLiteral("left") << QStringLiteral("top")
              << QStringLiteral("bottom") << QStringLiteral("diagonals") << qsescape(s.layernames[1]);
    }
    code << QStringLiteral("var layers=['") + items.join(QStringLiteral("', '")) + QStringLiteral("'];");
    QString calls;
    if (s.colourflag == 1) {
        for (size_t j = 1; j < s.colournames.size(); ++j)
            calls += QStringLiteral("output_l1_c") + QString::number(j) + QStringLiteral("();");
    } else {
        calls = QStringLiteral("output_l1();");
    }
    code << calls;
    code << (width > 0 ? QStringLiteral("output_l0();") : QString());
    code << (diagonals ? QStringLiteral("diagonals();") : QString());
    for (int j = 1; j <= m; ++j)
        code << QStringLiteral("output_l") + QString::number(j + 1) + QStringLiteral("();");
    code << QString() << QStringLiteral("fsignature()") << QStringLiteral("}");
    code << QStringLiteral("function fsignature() {") << QStringLiteral("doc.addLayer('signature',bluepen);")
         << QStringLiteral("doc.setActiveLayer('signature');") << QStringLiteral("var text;");
    code << QStringLiteral("text = new Text(doc,") + signaturetext() +
                QStringLiteral(",'standard',0.0,-5.0,3.0,0.0,1.0,'Top','Left');") + crlf +
                QStringLiteral("doc.addEntity(text);}");
    code << QString() << QString();
    code << (s.colourflag == 1 ? QStringLiteral("function output_l1_c1() {")
                               : QStringLiteral("function output_l1() {"))
         << QStringLiteral("doc.addLayer(") + quote(edgesname()) + QStringLiteral(",bluepen);")
         << QStringLiteral("doc.setActiveLayer(") + quote(edgesname()) + QStringLiteral(");");
    code << QString() << QString();
    for (int i = 0; i < code.size(); ++i) slot(s.qscodelines, i + 1) = code[i];
    writelists(fileno, int(m) + 40);
}

void qsheaderv3(int16_t fileno, int16_t n, int16_t m, float width) {
    State& s = state();
    startlists(n, int(m) + 10);
    commentblock(n, width);
    const QStringList code = {
        QString(),
        QStringLiteral("addLayer('signature','black','CONTINUOUS',RLineweight.Weight025);") + crlf +
            QStringLiteral("setCurrentLayer('signature');") + crlf + QStringLiteral("addSimpleText(") +
            signaturetext() +
            QStringLiteral(",0.0,-5.0,3.0,0.0,'standard',RS.VAlignTop,RS.HAlignLeft,false,false);"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("addLayer(") + quote(edgesname()) +
            QStringLiteral(",'blue','CONTINUOUS',RLineweight.Weight025);"),
        QStringLiteral("setCurrentLayer(") + quote(edgesname()) + QStringLiteral(");"),
        QString(),
    };
    for (int i = 0; i < code.size(); ++i) slot(s.qscodelines, i + 1) = code[i];
    writelists(fileno, 8);
}

void qssizelists(int16_t n, int16_t nlinks, int16_t layers) {
    State& s = state();
    const size_t lines = size_t(std::max<int>(n, 0)) + 1;
    for (auto* list : {&s.lineobjvec, &s.lineobjline, &s.lineobjadd, &s.linev3, &s.b1objvec, &s.b1objline,
                       &s.b1objadd, &s.b1v3, &s.b2objvec, &s.b2objline, &s.b2objadd, &s.b2v3, &s.medobjvec,
                       &s.medobjline, &s.medobjadd, &s.medv3})
        list->assign(lines, QString());
    qssizelinks(nlinks, layers);
}

void qssizelinks(int16_t nlinks, int16_t layers) {
    State& s = state();
    const size_t links = size_t(std::max<int>(nlinks, 0)) + 1;
    for (auto* list : {&s.lkobjvec, &s.lkobjline, &s.lkobjadd, &s.lkv3})
        list->assign(links, std::vector<QString>(size_t(std::max<int>(layers, 0)) + 1));
    for (auto* list : {&s.dgobjvec, &s.dgobjline, &s.dgobjadd, &s.dgv3})
        list->assign(links, std::vector<QString>(3));
}

void qsgrowlayers(int16_t k) {
    State& s = state();
    for (auto* list : {&s.lkobjvec, &s.lkobjline, &s.lkobjadd, &s.lkv3})
        for (auto& row : *list)
            if (int(row.size()) <= k) row.resize(size_t(k) + 1);
}

void qsobjline(int16_t i) {
    State& s = state();
    putobj(s.lineobjvec, s.lineobjline, s.lineobjadd, i, lineat(s.linetab, i), i, plain);
}

void qsv3line(int16_t i) {
    State& s = state();
    slot(s.linev3, i) = v3statement(lineat(s.linetab, i));
}

void qsobjborders(int16_t i, int16_t a, int16_t b) {
    State& s = state();
    const int base = std::max(a, b);
    if (border1wanted(i))
        putobj(s.b1objvec, s.b1objline, s.b1objadd, i, lineat(s.border1tab, i), objectnumber(base + 1),
               plain);
    if (border2wanted(i))
        putobj(s.b2objvec, s.b2objline, s.b2objadd, i, lineat(s.border2tab, i), objectnumber(base + 2),
               plain);
    if (i >= 2)
        putobj(s.medobjvec, s.medobjline, s.medobjadd, i, lineat(s.mediantab, i), objectnumber(base + 5),
               plain);
}

void qsv3borders(int16_t i, int16_t a, int16_t b) {
    State& s = state();
    objectnumber(std::max(a, b) + 5);
    if (border1wanted(i)) slot(s.b1v3, i) = v3statement(lineat(s.border1tab, i));
    if (border2wanted(i)) slot(s.b2v3, i) = v3statement(lineat(s.border2tab, i));
    if (i >= 2) slot(s.medv3, i) = v3statement(lineat(s.mediantab, i));
}

void qsobjlinks(int16_t i, int16_t k, int16_t base) {
    State& s = state();
    const int16_t num = objectnumber(int(base) + i);
    putobj2(s.lkobjvec, s.lkobjline, s.lkobjadd, i, k, lineat(s.linklines, i), num, plain);
    // Only the bellows drawing fills the diagonal tables; a segment the
    // selectors did not keep (its four zeros) is no line to draw.
    if (i >= 2 && size_t(i) < s.diaglines1.size() && size_t(i) < s.diaglines2.size()) {
        const LineRec* d[] = {nullptr, &s.diaglines1[size_t(i)], &s.diaglines2[size_t(i)]};
        for (int j : {1, 2}) {
            if (drawn(*d[j])) {
                putobj2(s.dgobjvec, s.dgobjline, s.dgobjadd, i, j, *d[j], num,
                        j == 1 ? firstdiag : seconddiag);
            } else {
                for (auto* list : {&s.dgobjvec, &s.dgobjline, &s.dgobjadd}) slot(slot(*list, i), j).clear();
            }
        }
    }
}

void qsv3links(int16_t i, int16_t k) {
    State& s = state();
    slot(slot(s.lkv3, i), k) = v3statement(lineat(s.linklines, i));
    if (i >= 2 && size_t(i) < s.diaglines1.size() && size_t(i) < s.diaglines2.size()) {
        const LineRec& d1 = s.diaglines1[size_t(i)];
        const LineRec& d2 = s.diaglines2[size_t(i)];
        slot(slot(s.dgv3, i), 1) = drawn(d1) ? v3statement(d1) : QString();
        slot(slot(s.dgv3, i), 2) = drawn(d2) ? v3statement(d2) : QString();
    }
}

void qsborderslayer() {
    opener(QStringLiteral("function output_l0() {"), QStringLiteral("borders"), QStringLiteral("blackpen1"),
           QStringLiteral("black"));
}

void qsdiagslayer() {
    opener(QStringLiteral("function diagonals() {"), QStringLiteral("diagonals"), QStringLiteral("greypen1"),
           QStringLiteral("darkgray"));
}

void qscolourlayer(int16_t j) {
    const QString n = QString::number(j);
    opener(QStringLiteral("function output_l1_c") + n + QStringLiteral("() {"), QStringLiteral("edges_c") + n,
           QStringLiteral("bluepen"), QStringLiteral("blue"), true);
}

void qslinkslayer() {
    opener(QStringLiteral("function output_l2() {"), QStringLiteral("liaisons"), QStringLiteral("greenpen1"),
           QStringLiteral("limegreen"));
}

void qsfirstattrlayer() {
    opener(QStringLiteral("function output_l2() {"), layername(1), QStringLiteral("greenpen1"),
           QStringLiteral("green"));
}

void qsattrlayer(int16_t k) {
    opener(QStringLiteral("function output_l") + QString::number(int(k) + 1) + QStringLiteral("() {"),
           layername(k), QStringLiteral("greenpen2"), QStringLiteral("green"));
}

void qsputborders(int16_t i) {
    State& s = state();
    if (border1wanted(i)) {
        writeobj(i, s.b1objvec, s.b1objline, s.b1objadd);
        qsputline(s.v3no, slot(s.b1v3, i));
    }
    if (border2wanted(i)) {
        writeobj(i, s.b2objvec, s.b2objline, s.b2objadd);
        qsputline(s.v3no, slot(s.b2v3, i));
    }
    if (s.bordermode == 2 && i >= 2) {
        writeobj(i, s.medobjvec, s.medobjline, s.medobjadd);
        qsputline(s.v3no, slot(s.medv3, i));
    }
}

void qsscript(int16_t n, int16_t nlinks, int16_t m, float width, bool diagonals) {
    State& s = state();
    const bool withdiags = diagonals && nlinks > 0;
    qsheader(s.scriptno, n, m, width, withdiags);
    qsheaderv3(s.v3no, n, m, width);
    auto writeline = [&](int i) {
        writeobj(int16_t(i), s.lineobjvec, s.lineobjline, s.lineobjadd);
        qsputline(s.v3no, slot(s.linev3, i));
    };
    if (s.colourflag == 1) {
        int written = 0;
        for (size_t j = 1; j < s.colournames.size(); ++j) {
            if (j >= 2) qscolourlayer(int16_t(j));
            for (int i = 1; i <= n; ++i)
                if (lineat(s.linetab, i).colour == s.colournames[j]) {
                    writeline(i);
                    ++written;
                }
        }
        if (written != n)
            core::showmsg(
                0, core::msg(1431) + QString::number(written) + QStringLiteral(" ; ") + QString::number(n),
                16, QStringLiteral("information"));
    } else {
        for (int i = 1; i <= n; ++i) writeline(i);
    }
    rt::filePrint(s.scriptno, QStringLiteral("}"));
    if (width > 0) {
        qsborderslayer();
        for (int i = 1; i <= n; ++i) qsputborders(int16_t(i));
        rt::filePrint(s.scriptno, QStringLiteral("}"));
    }
    // The header calls the link layers whenever links were asked for: they
    // are written even when the link file gave no link point.
    if (m > 0) {
        const bool split = s.linklayermode == QLatin1String("atr") || s.linklayermode == QLatin1String("%");
        const int layers = split ? m : 1;
        for (int k = 1; k <= layers; ++k) {
            if (!split)
                qslinkslayer();
            else if (k == 1)
                qsfirstattrlayer();
            else
                qsattrlayer(int16_t(k));
            for (int i = 1; i <= nlinks; ++i) writelinkslot(i, k);
            rt::filePrint(s.scriptno, QStringLiteral("}"));
        }
    }
    if (withdiags) {
        qsdiagslayer();
        for (int j = 1; j <= 2; ++j) {
            for (int i = 1; i <= nlinks; ++i) {
                auto get = [&](const std::vector<std::vector<QString>>& list) -> QString {
                    return size_t(i) < list.size() ? list[size_t(i)][size_t(j)] : QString();
                };
                qsputline(s.scriptno, get(s.dgobjvec));
                qsputline(s.scriptno, get(s.dgobjline));
                qsputline(s.scriptno, get(s.dgobjadd));
                qsputline(s.v3no, get(s.dgv3));
            }
        }
        rt::filePrint(s.scriptno, QStringLiteral("}"));
    }
}

void typedlinesheader(int16_t fileno) {
    const QStringList lines = {
        QStringLiteral("**"),
        QStringLiteral("* From : Zelm-Curvano"),
        QStringLiteral("* created on ") + today(),
        QStringLiteral("* (ne pas modifier ce fichier/do not edit this file)"),
        QStringLiteral("* (séparateur de points = & )"),
        QStringLiteral("* (séparateur de coordonnées x,y = : )"),
        QStringLiteral("*"),
        QStringLiteral("**"),
        QString(),
        QString(),
    };
    for (const QString& l : lines) rt::filePrint(fileno, l);
}

} // namespace bellows

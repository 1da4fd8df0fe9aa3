/*
 * Keeps remembered fractal images as fixed-length records in dbmdl.bin and redraws the one picked
 * from a listing. Adding a record packs it and writes it behind the last whole one. Listing reads
 * the file in one go, formats a text page for the viewer and, once the modal window returns,
 * unpacks the chosen record into a shared buffer. The redraw takes its parameters from that buffer
 * alone, so the buffer must be filled first; adding a record overwrites it too.
 */
#include "zelmcurvano/series/fractaldb.h"

#include "forms/form.h"
#include "runtime/cp1252.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/series/consoleask.h"
#include "zelmcurvano/series/fractal.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/services/viewer.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QtEndian>
#include <cstring>

namespace series {

namespace {

// Values are little-endian whatever the machine's byte order, and the Qt calls accept unaligned
// offsets such as 74 for the 32-bit colsep. Neither helper checks bounds: the array must already
// reach at + sizeof(T).
template <class T> void put(QByteArray& b, int at, T v) {
    qToLittleEndian(v, b.data() + at);
}
template <class T> T get(const QByteArray& b, int at) {
    return qFromLittleEndian<T>(b.constData() + at);
}

// ReadWrite creates a missing file and keeps the content of an existing one. On failure the user
// is told here and fileerrflag becomes "O", so callers just return.
bool openfile(QFile& f) {
    if (f.open(QIODevice::ReadWrite)) return true;
    core::showmsg(0,
                  core::tr2("Le fichier ne peut être ouvert : ", "The file cannot be opened : ") +
                      f.fileName() + QStringLiteral(" (") + f.errorString() + QStringLiteral(")"),
                  16, msg(98));
    core::state().fileerrflag = QStringLiteral("O");
    return false;
}

QString num(double v) {
    return rt::CStr(v);
}

} // namespace

MdlRec& mdlbuf() {
    return state().mdlbuf;
}

QString dbmdlpath() {
    return core::state().tempdir + QStringLiteral("/dbmdl.bin");
}

// Layout: name at 0..19, number at 20, depth at 22, six doubles at 24..71, colcount at 72, colsep
// at 74..77, 78 bytes in all. unpackmdl reads the same offsets, so both change together, and files
// already written would then be misread.
QByteArray packmdl(const MdlRec& r) {
    QByteArray b(mdlRecLen, '\0');
    // Cut by characters here and by bytes on the next line, because the memcpy copies exactly 20
    // bytes. A shorter name is padded: "abc" gets 17 spaces.
    QByteArray name = rt::toCp1252(r.name.left(20));
    name = name.leftJustified(20, ' ', true);
    std::memcpy(b.data(), name.constData(), 20);
    put<int16_t>(b, 20, r.number);
    put<int16_t>(b, 22, r.depth);
    const double d[] = {r.xmin, r.xmax, r.ymin, r.ymax, r.refx, r.refy};
    for (int k = 0; k < 6; ++k) put<double>(b, 24 + 8 * k, d[k]);
    put<int16_t>(b, 72, r.colcount);
    put<int32_t>(b, 74, r.colsep);
    return b;
}

MdlRec unpackmdl(const QByteArray& b) {
    MdlRec r;
    // Too few bytes give a default record, number 0, instead of a read past the end.
    if (b.size() < mdlRecLen) return r;
    // The padding is not trimmed here.
    r.name = rt::fromCp1252(b.left(20));
    r.number = get<int16_t>(b, 20);
    r.depth = get<int16_t>(b, 22);
    double* d[] = {&r.xmin, &r.xmax, &r.ymin, &r.ymax, &r.refx, &r.refy};
    for (int k = 0; k < 6; ++k) *d[k] = get<double>(b, 24 + 8 * k);
    r.colcount = get<int16_t>(b, 72);
    r.colsep = get<int32_t>(b, 74);
    return r;
}

void dbmdladd(const QString& name, int16_t depth, double xmin, double xmax, double ymin, double ymax,
              double refx, double refy, int16_t colcount, int32_t colsep) {
    QFile f(dbmdlpath());
    if (!openfile(f)) return;
    // Appended after the last whole record, numbered by its position: a
    // damaged tail or a wrong number field cannot make it overwrite a record.
    const qint64 whole = f.size() / mdlRecLen;
    // The new record is built in the shared buffer, which still holds it after the call, even when
    // the write fails.
    MdlRec& r = mdlbuf();
    r = MdlRec{name.left(20), int16_t(whole + 1), depth, xmin, xmax, ymin, ymax, refx,
               refy,          colcount,           colsep};
    // With 200 bytes in the file, whole is 2: the record gets number 3 and starts at byte 156,
    // over the 44 bytes of tail.
    f.seek(whole * mdlRecLen);
    if (f.write(packmdl(r)) != mdlRecLen)
        core::showmsg(0, f.errorString() + QStringLiteral(" : ") + f.fileName(), 16, msg(98));
    f.close();
}

void dbmdl() {
    core::State& c = core::state();
    output::State& o = output::state();
    c.modid = QStringLiteral("dbmdl");
    output::apersudb();
    const QString spaces(10, QLatin1Char(' '));
    const QString header =
        QStringList{"numero record",       "abscisse x",         "ordonnée x",         "abscisse y",
                    "ordonnée y",          "abscisse référence", "ordonnée référence", "nombre itérations",
                    "paramêtre couleur 1", "paramêtre couleur 2"}
            .join(spaces);
    QFile f(dbmdlpath());
    if (!openfile(f)) return;
    const QByteArray all = f.readAll();
    f.close();
    // Also the way out for a file that openfile has just created empty.
    if (all.size() < mdlRecLen) {
        core::showmsg(0, msg(1148), 32, QStringLiteral("information"));
        return;
    }
    // Whole records only: a damaged tail is not read as half a record.
    const int count = int(all.size() / mdlRecLen);
    state().dbmdlcount = int16_t(count);
    o.dbmdlcount = int16_t(count);
    // A last number that differs from the count is reported, but the list is still shown, since
    // records are found by position and not by number.
    const MdlRec last = unpackmdl(all.mid(qsizetype(count - 1) * mdlRecLen, mdlRecLen));
    if (last.number != count)
        core::showmsg(0, QStringLiteral("numero record incohérent"), 32, QStringLiteral("erreur"));
    QString text = header;
    const QString sep = QStringLiteral(" ** ");
    for (int k = 1; k <= count; ++k) {
        const MdlRec r = unpackmdl(all.mid(qsizetype(k - 1) * mdlRecLen, mdlRecLen));
        text += QStringLiteral("\r\n") + QStringList{QString::number(r.number),
                                                     num(r.xmin),
                                                     num(r.xmax),
                                                     num(r.ymin),
                                                     num(r.ymax),
                                                     num(r.refx),
                                                     num(r.refy),
                                                     QString::number(r.depth),
                                                     QString::number(r.colcount),
                                                     QString::number(r.colsep),
                                                     r.name}
                                             .join(sep);
    }
    o.viewpages[1] = text;
    if (auto* v = dynamic_cast<services::ViewerWindow*>(messages::defaultWindow(5)))
        v->Texte1->setPlainText(text);
    // Cleared before the modal window so that a line left from an earlier listing is not taken for
    // a choice; 0 means none.
    o.dbmdlline = 0;
    output::showmodal(5, 0, 0);
    if (core::isswitch(2)) return;
    if (o.dbmdlline > 0 && o.dbmdlline <= count) {
        mdlbuf() = unpackmdl(all.mid(qsizetype(o.dbmdlline - 1) * mdlRecLen, mdlRecLen));
        dbmdlrun();
    }
}

void dbmdlrun() {
    State& s = state();
    const MdlRec& r = mdlbuf();
    s.fractdepth = r.depth;
    s.colcount = r.colcount;
    s.colsep = r.colsep;
    s.refx = r.refx;
    s.refy = r.refy;
    // Mode 3 when either reference coordinate is nonzero, otherwise 2; a reference of (0, 0)
    // counts as none.
    const int16_t mode = r.refx != 0 || r.refy != 0 ? 3 : 2;
    // Holds "o" only while progsuit5 runs; left set, it would mark later runs as relaunches too.
    s.dbrelaunch = QStringLiteral("o");
    // Local copies, so a change progsuit5 makes to its arguments cannot reach the stored record.
    double x1 = r.xmin, x2 = r.xmax, y1 = r.ymin, y2 = r.ymax;
    progsuit5(x1, x2, y1, y2, mode);
    s.dbrelaunch.clear();
}

} // namespace series

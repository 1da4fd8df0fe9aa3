#include "zelmcurvano/extdata/endselect.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/weights.h"

#include "forms/form.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace extdata {

namespace {

using core::msg;

void hidebrowser() {
    f4hide();
}

// The x text of a record's value when the x field holds text that is not
// a number (a date typed as text, most often); empty otherwise.
QString xtextof(const QVariant& v) {
    if (celltype(v) != QMetaType::QString) return {};
    bool num = false;
    v.toString().trimmed().toDouble(&num);
    return num ? QString() : v.toString();
}

QString xtext(const Recordset& rs, int field) {
    if (field < 0 || rs.isBOF() || rs.isEOF()) return {};
    try {
        return xtextof(rs.value(field));
    } catch (const rt::Error&) { return {}; }
}

double valueof(const QVariant& v) {
    // A table of numbers holds doubles and 64-bit whole numbers most (the
    // copy's types): those are read here, as valuetodouble reads them.
    const int id = celltype(v);
    if (!v.data_ptr().is_null) {
        if (id == QMetaType::Double) return *static_cast<const double*>(v.constData());
        if (id == QMetaType::LongLong) return double(*static_cast<const qlonglong*>(v.constData()));
    }
    try {
        return valuetodouble(v);
    } catch (const rt::Error&) { return 0; }
}

// A record's value in a field, as valueof reads it; a number field's
// numbers straight from where they are kept (Null 0).
double valueat(const FieldColumn& col, size_t r) {
    switch (col.kind) {
    case FieldColumn::Kind::reals: return !col.nulls.empty() && col.nulls[r] ? 0 : col.reals[r];
    case FieldColumn::Kind::wholes: return !col.nulls.empty() && col.nulls[r] ? 0 : double(col.wholes[r]);
    default: return valueof(col.cells[r]);
    }
}

// Records r to r + run - 1 of a field as valueat reads them, into every
// third double from `to` (a page's x or y values); 0 without a field.
void fillrun(double* to, const FieldColumn* col, size_t r, int32_t run) {
    if (!col) {
        for (int32_t j = 0; j < run; ++j) to[3 * j] = 0;
    } else if (col->kind == FieldColumn::Kind::reals && col->nulls.empty()) {
        const double* v = col->reals.data() + r;
        for (int32_t j = 0; j < run; ++j) to[3 * j] = v[j];
    } else if (col->kind == FieldColumn::Kind::wholes && col->nulls.empty()) {
        const qlonglong* v = col->wholes.data() + r;
        for (int32_t j = 0; j < run; ++j) to[3 * j] = double(v[j]);
    } else {
        for (int32_t j = 0; j < run; ++j) to[3 * j] = valueat(*col, r + size_t(j));
    }
}

double fieldvalue(const Recordset& rs, int field) {
    try {
        return valuetodouble(rs.value(field));
    } catch (const rt::Error&) { return 0; }
}

// The records that meet a criterion, in the order the source gives them.
// They are read from the query itself rather than by placing the table on
// each match through its key: without a key the placing fails, and a key
// that repeats places every match on the first record of that key.
std::shared_ptr<Recordset> matches(const Criterion& crit) {
    auto& im = state().import;
    if (!im.dbconn || !im.dbrecset) throw rt::Error(rt::errObjectRequired, QStringLiteral("Object required"));
    QVariantList params;
    const QString sql = criterionquery(*im.dbconn, im.tablename, crit, params);
    auto rs = im.dbconn->query(sql, params);
    return rs ? rs : std::make_shared<Recordset>();
}

bool no(const QString& flag) {
    return flag != QLatin1String("O");
}

// The steps before the reading: a failing step offers to go on with the
// next one; false when the user declines.
bool resumable(const std::vector<std::function<void()>>& steps) {
    for (const auto& step : steps) {
        try {
            step();
        } catch (const rt::Error& e) {
            core::seterrwhere();
            const QString text = e.description() + core::state().errwhere + QStringLiteral(". ") + msg(698);
            if (core::showmsg(1, text, 20, msg(98)) != rt::btnYes) return false;
        }
    }
    return true;
}

enum class Read { done, refused, failed };

// Places the table on the first record of the curve's range.
void curvestart(int16_t cv) {
    auto& im = state().import;
    im.selcurve = cv;
    im.showcurve = cv;
    im.xtexts[size_t(cv)].clear();
    dbmovefirst();
    for (int32_t k = 1; k < im.beginrec[size_t(cv)]; ++k) dbmovenext();
    im.curvepoints[size_t(cv)] = 0;
}

// Reads every curve's records into ptnew (the first curve already placed);
// refused after a criterion the source could not take (3070, 3077).
Read readcurves(int32_t total) {
    auto& im = state().import;
    auto& c = core::state();
    const int16_t n = c.nbcourbes;
    // Nothing is painted or asked while the records are read: the browser
    // shows the last record's text once, at the end.
    DisplayHold hold;
    try {
        for (int16_t cv = 1; cv <= n; ++cv) {
            if (cv > 1) curvestart(cv);
            int32_t i = 1;
            int16_t page = 1;
            const int16_t fx = int16_t(im.fieldnums[1][size_t(cv)] - 1);
            const int16_t fy = int16_t(im.fieldnums[2][size_t(cv)] - 1);
            bool textx = false;
            auto& xs = im.xtexts[size_t(cv)];
            // The x texts are kept only when one of them is not empty: until
            // then the records before it are counted, not stored.
            size_t blanks = 0;
            auto put = [&](double x, double y, QString t) {
                int32_t offset = i;
                if (i > importPage) scales::pageidx(page, i, offset);
                c.curoffset = offset;
                im.curpage = page;
                double* at = &im.ptnew.at(0, offset, page, cv);
                at[1] = x, at[2] = y;
                if (!t.isEmpty() && !textx) {
                    textx = true;
                    xs.resize(xs.size() + std::exchange(blanks, 0));
                }
                if (textx)
                    xs.push_back(std::move(t));
                else
                    ++blanks;
                im.curvepoints[size_t(cv)] = i;
            };
            auto readone = [&](const Recordset& rs, int x, int y) {
                put(fieldvalue(rs, x), fieldvalue(rs, y), xtext(rs, x));
            };
            if (!im.curveterms[size_t(cv)].empty()) {
                const auto found = matches(im.curveterms[size_t(cv)]);
                // The query gives every field of the table; they are taken by name.
                const Recordset& table = *im.dbrecset;
                auto pos = [&](int16_t f) {
                    return f >= 0 && f < table.fieldCount() ? found->fieldIndex(table.field(f).name) : -1;
                };
                const int x = pos(fx), y = pos(fy);
                if (found->State() != 0 && found->RecordCount() > 0) {
                    for (found->MoveFirst(); !found->isEOF(); found->MoveNext(), ++i) readone(*found, x, y);
                }
            } else {
                // A range, or the whole table; a one-record table gives its point.
                if (!im.dbrecset) rt::raise(rt::errObjectRequired);
                const Recordset& table = *im.dbrecset;
                const int32_t last =
                    std::min(im.endrec[size_t(cv)] > 0 ? im.endrec[size_t(cv)] : total, total);
                if (!dbeof() && im.beginrec[size_t(cv)] <= last) {
                    readone(table, fx, fy);
                    // One move a record up to the range's last, or onto the
                    // end: the moves run first, then the records they passed
                    // are read straight from the rows, as each move would.
                    const int32_t wanted = last - std::max<int32_t>(im.beginrec[size_t(cv)], 1);
                    const int32_t from = table.AbsolutePosition(); // the next row's index
                    const int32_t after = std::min(wanted, table.RecordCount() - from);
                    const int32_t made = wanted > 0 ? dbmovenextrun(wanted > after ? after + 1 : after) : 0;
                    const bool okx = fx >= 0 && fx < table.fieldCount(),
                               oky = fy >= 0 && fy < table.fieldCount();
                    const FieldColumn* cx = okx ? &table.column(fx) : nullptr;
                    const FieldColumn* cy = oky ? &table.column(fy) : nullptr;
                    const int32_t to = from + std::min(made, after);
                    if (cx && cx->kind == FieldColumn::Kind::variants) {
                        for (int32_t r = from; r < to; ++r) {
                            ++i;
                            put(valueat(*cx, size_t(r)), cy ? valueat(*cy, size_t(r)) : 0,
                                xtextof(cx->cells[size_t(r)]));
                        }
                    } else {
                        // A number field holds no x text: the records go in a
                        // page's run at a time, as put would place them one by one.
                        for (int32_t r = from; r < to;) {
                            ++i;
                            int32_t offset = i;
                            if (i > importPage) scales::pageidx(page, i, offset);
                            const int32_t run = std::min(to - r, importPage - offset + 1);
                            double* at = &im.ptnew.at(0, offset, page, cv);
                            (void)im.ptnew.at(0, offset + run - 1, page, cv); // the run fits its page
                            fillrun(at + 1, cx, size_t(r), run);
                            fillrun(at + 2, cy, size_t(r), run);
                            if (textx)
                                xs.resize(xs.size() + size_t(run));
                            else
                                blanks += size_t(run);
                            i += run - 1;
                            r += run;
                            c.curoffset = offset + run - 1;
                            im.curpage = page;
                            im.curvepoints[size_t(cv)] = i;
                        }
                    }
                }
            }
            if (!textx) im.xtexts[size_t(cv)].clear();
        }
    } catch (const rt::Error& e) {
        if (e.number() == errTermRefused || e.number() == errDateRefused) return Read::refused;
        return Read::failed;
    }
    return Read::done;
}

// After a refused criterion the selection starts again from its first
// curve: a selection kept would come back as curves of the new one.
void restartselection() {
    auto& im = state().import;
    im.importstatus = QStringLiteral("new");
    im.selcount = 0;
    im.clickcount = 0;
    im.selcurve = 0;
    im.critcount = 0;
    im.fieldnums = {};
    im.beginrec = {}, im.endrec = {};
    for (size_t cv = 0; cv <= size_t(importCurves); ++cv) {
        im.curvewhere[cv].clear();
        im.curveterms[cv].clear();
        im.curvecritlabel[cv].clear();
    }
}

} // namespace

void endselection() {
    auto& im = state().import;
    auto& c = core::state();
    int32_t total = 0;
    bool stop = false; // a nested run ended the import meanwhile
    const bool ready = resumable({
        [] {
            output::drz_mousepointer(0, 0, 11);
            output::drz_autoredraw(4, 0, 1);
            f4clear(41);
            f4print(msg(367), 41);
            QCoreApplication::processEvents();
        },
        [&] {
            if (im.selcurve > importCurves) im.selcurve = importCurves;
            c.nbcourbes = im.selcurve;
        },
        // Each curve lacking a field is shown once; the reading takes
        // whatever the user chose meanwhile.
        [&] {
            for (int16_t cv = 1; cv <= c.nbcourbes && !stop; ++cv) {
                if (im.fieldnums[1][size_t(cv)] > 0 && im.fieldnums[2][size_t(cv)] > 0) continue;
                f4clear(41);
                if (im.fieldnums[1][size_t(cv)] <= 0)
                    f4print(msg(368) + QLatin1Char(' ') + QString::number(cv), 41);
                if (im.fieldnums[2][size_t(cv)] <= 0)
                    f4print(msg(369) + QLatin1Char(' ') + QString::number(cv), 41);
                output::drz_mousepointer(0, 0, 0);
                hidebrowser();
                f4show(1);
                stop = core::isswitch(2) || !no(c.abortflag);
            }
        },
        [&] {
            if (stop) return;
            output::drz_mousepointer(0, 0, 11);
            c.ptsperpage = 0;
            total = dbreccount();
        },
        [&] {
            if (!stop && im.dbfinder) im.dbfinder->SQLPrefix(QString());
        },
        // Sizing: a criterion curve may take every record.
        [&] {
            if (stop) return;
            int32_t maxpts = 0;
            for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
                if (!im.curveterms[size_t(cv)].empty())
                    im.curvepoints[size_t(cv)] = total;
                else {
                    const int32_t b = std::max<int32_t>(im.beginrec[size_t(cv)], 1);
                    const int32_t e =
                        im.endrec[size_t(cv)] > 0 ? std::min(im.endrec[size_t(cv)], total) : total;
                    im.curvepoints[size_t(cv)] = std::max<int32_t>(e - b + 1, 0);
                }
                maxpts = std::max(maxpts, im.curvepoints[size_t(cv)]);
            }
            int32_t p = maxpts;
            int16_t pages = 1;
            while (p > importPage) p -= importPage, pages += 1;
            acquisition::state().nbpages = pages;
            c.ptsperpage = pages > 1 ? importPage : maxpts;
            im.ptnew.make(c.ptsperpage, pages, c.nbcourbes);
        },
        [&] {
            if (!stop && c.nbcourbes >= 1) curvestart(1);
        },
    });
    if (stop) return;
    Read r = Read::failed;
    if (ready) r = readcurves(total);
    output::drz_mousepointer(0, 0, 0);
    if (r == Read::refused) {
        core::showmsg(0, msg(370), 16, msg(98));
        restartselection();
        f4clear(41);
        f4print(msg(371), 41);
    } else if (r == Read::done) {
        im.selectdone = QStringLiteral("O");
    }
    hidebrowser();
    progimport();
}

} // namespace extdata

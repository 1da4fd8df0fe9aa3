/*
 * Loads, edits and saves the fixed-length identification record held in the quote and rate buffers
 * of the shared market state. readrecbykind fills a buffer from an open file; uidget and uidset
 * turn one field at a time from Windows-1252 bytes into text and back. uidsave puts the fields of
 * its mode into the buffer, asks the user, and only then opens the file, writes record 1 and
 * closes it.
 */
#include "zelmcurvano/webservice/uidfile.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/textroutines.h"
#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/webservice/state.h"

namespace webservice {

namespace {

using core::msg;

// Decides whether uidsave goes on after an error: these numbers are reported and the next step
// still runs, while any other number ends the save.
bool fileerror(int n) {
    for (int f : {53, 57, 61, 67, 68, 70, 71, 75, 76})
        if (n == f) return true;
    return false;
}

} // namespace

// A record that ends before or inside the field gives an empty or shorter text, because mid takes
// only the bytes present.
QString uidget(const QByteArray& record, UidField f) {
    return messages::stripnul(rt::fromCp1252(record.mid(f.offset, f.width)));
}

void uidset(QByteArray& record, UidField f, const QString& value) {
    // A short record first grows with NULs, so the replace below finds its offset; uidget strips
    // these NULs again.
    if (record.size() < uidRecLen) record.append(QByteArray(uidRecLen - record.size(), '\0'));
    // The cut comes after the conversion, so the width counts bytes: a symbol of 35 characters
    // keeps 30, and the fields behind it stay at their offsets.
    const QByteArray bytes = rt::toCp1252(value).left(f.width).leftJustified(f.width, ' ');
    record.replace(f.offset, f.width, bytes);
}

void readrecbykind(int16_t n, int32_t rec, const QString& kind, int16_t, const QString&) {
    MarketData& m = state().market;
    QByteArray* buf = kind == QLatin1String("f121")   ? &m.uidquote
                      : kind == QLatin1String("f122") ? &m.uidrate
                                                      : nullptr;
    if (!buf) return;
    *buf = rt::fileGet(n, rec, uidRecLen);
}

void uidsave(int16_t mode) {
    if (mode < 1 || mode > 4) return;
    MarketData& m = state().market;
    core::State& c = core::state();
    const QString datefmt = maintenance::addstate().dateformatanswer;
    int16_t n = 0;
    QByteArray& buf = mode <= 2 ? m.uidquote : m.uidrate;
    // Each step goes on after a file error (reported), and ends after any other.
    auto step = [&](auto&& body) {
        try {
            return body();
        } catch (const rt::Error& e) {
            if (fileerror(e.number())) {
                core::showmsg(0, msg(1215) + c.uidpath, 16, msg(98));
                return true;
            }
            core::seterrwhere();
            core::showmsg(0, msg(530) + core::crlf + e.description() + core::crlf + c.errwhere, 16, msg(98));
            return false;
        }
    };
    // The steps are joined by &&, so a step that returns false skips all the later ones.
    step([&] {
        n = int16_t(rt::FreeFile());
        return true;
    }) &&
        step([&] {
            switch (mode) {
            case 1:
                uidset(buf, uid::user, m.useduser);
                uidset(buf, uid::password, QString());
                uidset(buf, uid::kind, QStringLiteral("SY"));
                uidset(buf, uid::symbol, m.firstsymbol);
                break;
            case 3:
                uidset(buf, uid::user, m.useduser);
                uidset(buf, uid::password, QString());
                uidset(buf, uid::kind, QStringLiteral("DV"));
                uidset(buf, uid::fromcode, m.fromcode);
                uidset(buf, uid::tocode, m.tocode);
                break;
            default:
                // Without a date format the buffer keeps the one it already holds.
                if (!datefmt.isEmpty()) uidset(buf, uid::datefmt, datefmt);
                uidset(buf, uid::kind, mode == 2 ? QStringLiteral("SY") : QStringLiteral("DV"));
            }
            return true;
        }) &&
        step([&] {
            // Modes 2 and 4 share one question. The buffer is already changed here, so a refusal
            // leaves the new fields in memory.
            const int16_t q = mode == 1 ? 1241 : mode == 3 ? 1245 : 1242;
            return core::showmsg(1, msg(1240) + QLatin1Char(' ') + msg(q), 36, msg(102)) == rt::btnYes;
        }) &&
        step([&] {
            if (c.uidpath.isEmpty()) {
                int16_t kind = 0;
                openparfile(kind);
                if (core::isswitch(1) || c.uidpath.isEmpty()) {
                    // Giving up the chooser abandons only the save.
                    c.abortflag.clear();
                    return false;
                }
            }
            core::popen(0, c.uidpath, n, QStringLiteral("r"), int16_t(uidRecLen), 0);
            return !core::isswitch(4);
        }) &&
        step([&] {
            rt::filePut(n, 1, buf);
            return true;
        }) &&
        step([&] {
            core::closefile(n);
            return true;
        });
}

} // namespace webservice

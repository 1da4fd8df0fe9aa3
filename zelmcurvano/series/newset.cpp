/*
 * Asks the user for the graph parameters of a freshly computed data set, and separately blanks its
 * comment file on request. Each question loops until its answer is acceptable, and the results go
 * straight into core's parambuf, which is not written to disk here. The title offered is composed
 * from modid in core's state, so the computing module must have set modid before asking. The
 * comment question runs through the console instead of the input box and needs the comment file
 * already open.
 */
#include "zelmcurvano/series/newset.h"

#include "zelmcurvano/series/consoleask.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/listedit/paramcheck.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace series {

namespace {

using rt::is;

// At most three decimals; a whole number without a separator after it, so
// that "1" never reads as "1," beside the commas of the text.
QString fmt3(double v) {
    // The pattern leaves a bare separator after a whole number: 1 comes as "1," and is cut to "1",
    // while 0.12345 gives "0,123" and stays.
    QString t = rt::Format(v, QStringLiteral("0.###"));
    if (t.endsWith(rt::decimalSep())) t.chop(1);
    return t;
}

// One question of the parameters box; empty (also cancelled or closed)
// offers message 1140 and No gives dflt. withdefault false takes an empty
// answer as it stands.
QString ask(int16_t msgno, const QString& prompt, const QString& offered, const QString& dflt,
            bool withdefault = true) {
    // Yes to message 1140 asks the same question again; another button returns dflt, without
    // passing through the input box.
    for (;;) {
        rt::PromptRequest req;
        req.prompt = prompt.isEmpty() ? core::msg(msgno) : prompt;
        req.title = core::msg(289);
        req.defaultText = offered;
        const rt::PromptReply r = rt::promptSeam().ask(req);
        // Cancelling and closing are treated as an empty answer, so neither abandons the
        // parameters.
        const QString text = r.cancelled || r.closed ? QString() : r.text;
        if (!text.isEmpty() || !withdefault) return text;
        if (core::showmsg(1, core::msg(1140), 36, core::msg(118)) != rt::btnYes) return dflt;
    }
}

int16_t askfigures(int16_t msgno, int16_t (*check)()) {
    for (;;) {
        // The check takes no argument, so the answer has to be in messages::state() before it is
        // called. A code of 1 or less means refused and asks again; a larger one is the value to
        // store.
        messages::state().answer = ask(msgno, QString(), QStringLiteral("5"), QStringLiteral("5"));
        const int16_t code = check();
        if (code > 1) return code;
    }
}

// Columns or lines: a number within lo..hi, asked until one comes.
int16_t askcount(int16_t msgno, int16_t lo, int16_t hi, const QString& dflt) {
    for (;;) {
        QString text = ask(msgno, QString(), dflt, dflt);
        if (!core::isnumber(text)) {
            core::showmsg(0, core::msg(274), 16, core::msg(118));
            continue;
        }
        // A number beyond an Integer is out of limits like any other.
        const double v = rt::roundEven(rt::CDbl(text));
        if (v >= lo && v <= hi) return int16_t(v);
        core::showmsg(0, core::msg(236), 32, core::msg(118));
    }
}

} // namespace

void setrevision() {
    core::state().parambuf.revision =
        core::state().scrshadowmode != 0 ? QStringLiteral("0 ") : QStringLiteral("v6");
}

// A modid outside the four leaves the code empty and takes the logistic wording. Only the
// polynomial text ignores ratio and variation.
QString seriesdesc(const QString& modid, float first, float variation, float ratio, int32_t cycles) {
    QString code;
    if (modid == QLatin1String("progsuitb2"))
        code = QStringLiteral("1A");
    else if (modid == QLatin1String("progsuitc2"))
        code = QStringLiteral("1B");
    else if (modid == QLatin1String("progsuit3"))
        code = QStringLiteral("3");
    else if (modid == QLatin1String("progsuit4"))
        code = QStringLiteral("2");
    const bool fr = french();
    if (modid == QLatin1String("progsuit3"))
        return (fr ? QStringLiteral("Suite polynomiale") : QStringLiteral("Polynomial series ")) + code +
               (fr ? QStringLiteral(" 1° terme :") : QStringLiteral(" 1° term :")) + fmt3(first) +
               QStringLiteral(" ; ") +
               (fr ? QStringLiteral("Nombre de cycles : ") : QStringLiteral("Number of cycles : ")) +
               QString::number(cycles);
    return (fr ? QStringLiteral("Suite logistique ") : QStringLiteral("Logistic series ")) + code +
           (fr ? QStringLiteral(" 1° terme :") : QStringLiteral(" 1° term :")) + fmt3(first) +
           (fr ? QStringLiteral(" ; raison : ") : QStringLiteral(" ; reason : ")) + fmt3(ratio) +
           (fr ? QStringLiteral(" ; facteur variation : ") : QStringLiteral(" ; variation factor : ")) +
           fmt3(variation);
}

QString origintext(int32_t count, float first, float ratio, float variation) {
    const QString& modid = core::state().modid;
    const bool fr = french();
    const QString prefix = core::msg(292);
    const QString n = QString::number(count);
    if (modid == QLatin1String("fusion")) return prefix + QStringLiteral("fusion/merging");
    // The accented name needs a UTF-16 literal; QLatin1String would read the two UTF-8 bytes of
    // the accent as two characters and never match. "equation" without the accent falls through to
    // the undefined text.
    if (modid == QStringLiteral("équation")) return prefix + QStringLiteral("equation");
    if (modid == QLatin1String("progsuitberno"))
        return fr ? QStringLiteral("Suite de Bernouilli de ") + n + QStringLiteral(" nombres")
                  : QStringLiteral("Bernouilli series of ") + n + QStringLiteral(" numbers");
    if (modid == QLatin1String("progsuit1"))
        return (fr ? QStringLiteral("Suite de ") + n + QStringLiteral(" vecteurs, de 1° terme :")
                   : QStringLiteral("Series of ") + n + QStringLiteral(" vectors having for 1° term :")) +
               fmt3(first) + QLatin1Char(' ') + fmt3(ratio);
    if (modid == QLatin1String("progsuitb2") || modid == QLatin1String("progsuitc2"))
        return seriesdesc(modid, first, variation, ratio, count);
    if (modid == QLatin1String("progsuit3")) return seriesdesc(modid, first, 0, 0, count);
    // Here the caller's ratio and variation are ignored: the ratio is given as 1 and the variation
    // as 1 / count, so a count of 4 shows 0.25. A count of 0 gives 0 and avoids the division.
    if (modid == QLatin1String("progsuit4"))
        return seriesdesc(modid, first, count != 0 ? float(1.0 / count) : 0.0f, 1, count);
    // The text holds the current time, so two calls can differ.
    if (modid == QLatin1String("calcad"))
        return QStringLiteral("Données DAO/CAD Data : ") +
               QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    if (modid == QLatin1String("progplesk")) return prefix + QStringLiteral("Calcul soufflet");
    if (modid == QLatin1String("tracbellow")) return prefix + QStringLiteral("script DAO");
    return prefix + QStringLiteral("indéfini/undefined");
}

void newfileparams(int32_t count, float first, float ratio, float variation) {
    core::ParamRec& p = core::state().parambuf;
    p.sigy = askfigures(159, &listedit::chifsigy);
    p.sigx = askfigures(161, &listedit::chifsigx);
    p.nbcols = askcount(290, 20, 80, QStringLiteral("80"));
    p.nblines = askcount(291, 5, 25, QStringLiteral("25"));
    const QString origin = origintext(count, first, ratio, variation);
    // With withdefault false an empty answer is accepted at once and becomes 50 blanks. The origin
    // text is only prefilled, not a fallback.
    const QString title = ask(133, QString(), origin, QString(), false);
    p.title = title.left(50).leftJustified(50, QLatin1Char(' '));
    setrevision();
}

void initcomments() {
    auto& m = messages::state();
    auto& c = core::state();
    // The console fields are set after the reset, which would otherwise undo them. needanswer "n"
    // lets the user just press Enter, and "o" is the default answer.
    messages::resetf3();
    m.msgtext = messages::addmsg(1, core::getmsg(164, 1) + core::crlf + core::getmsg(165, 1));
    m.needanswer = QStringLiteral("n");
    m.defanswer = QStringLiteral("o");
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    // Cleared again so that the "N" set for this question does not carry over to the next one.
    m.f3showcancel.clear();
    // An abandoned question initialises, whatever answer the last turn left.
    if (is(c.abortflag, "O"))
        c.abortflag.clear();
    else if (m.answer.toUpper() == QLatin1String("N"))
        return;
    // Record numbers start at 1. commentlen chooses between the wide layout (line of 200) and the
    // narrow one (line of 70), and must match the length the file was opened with, or the records
    // would not line up.
    for (int i = 1; i <= core::commentCount; ++i) {
        if (c.commentlen == core::commentRecXLen) {
            c.commentbufx.line = rt::Space(200);
            c.commentbufx.label = rt::Space(10);
            rt::filePut(core::setfile_comments, i, c.commentbufx.encode());
        } else {
            c.commentbuf.line = rt::Space(70);
            c.commentbuf.label = rt::Space(10);
            rt::filePut(core::setfile_comments, i, c.commentbuf.encode());
        }
    }
    // Reached only when the records were written; a declined question returns earlier and leaves
    // the mark as it was.
    core::setmodif(core::setfile_comments, true);
}

} // namespace series

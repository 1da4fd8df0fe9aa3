/*
 * Keeps the screen's pen and brush state in step with fill styles and colours. stylemap translates
 * between control styles and brush codes, and the brush routines choose type and style from its
 * answer. The pen values and the requested and saved colour pairs lie in the shared current target
 * record; drz_setfill and prochangecol pass colours on to a graph's surface.
 */
#include "zelmcurvano/output/pens.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/displayz.h"

namespace output {

namespace {
// Control fill style -> brush code, in control order 0..7.
constexpr int16_t brushOf[8] = {-1, -2, 0, 1, 3, 2, 4, 5};
} // namespace

int16_t stylemap(int16_t style, int16_t direction) {
    // Style 4 gives 3 and style 5 gives 2; the way back searches the same table, so both
    // directions always agree.
    if (direction == 0) return style >= 0 && style <= 7 ? brushOf[style] : 0;
    if (direction == 1)
        for (int16_t s = 0; s < 8; ++s)
            if (brushOf[s] == style) return s;
    return 0;
}

void GraphObj::applybrush(int16_t kind, int16_t style, int32_t colour1, int32_t colour2) {
    int16_t code = stylemap(style, 0);
    switch (kind) {
    case 0:
        curtype = 0;
        curstyle = -2;
        break;
    case 1:
        curtype = 1;
        curstyle = -1;
        break;
    case 3: curtype = 3; break;
    case 2:
        // Styles 0 and 1 have negative codes: they become solid without a look at the colours.
        // Other styles with two zero colours raise the message and are applied all the same.
        if (code < 0)
            style = 0;
        else if (colour1 == 0 && colour2 == 0)
            core::showmsg(0, QStringLiteral("couleurs de brosse incorrectes"), 0, QString());
        curtype = 2;
        curstyle = style;
        break;
    default: break;
    }
}

void GraphObj::setbrushcolors(const ColorPair& pair) {
    brushcolors = pair;
    // The pair is stored first, then the current type is applied again, which can raise the colour
    // message for type 2. Type 0 needs nothing.
    switch (curtype) {
    case 1: applybrush(1, 0, pair.first, pair.second); break;
    case 2: applybrush(2, curstyle, pair.first, pair.second); break;
    case 3: applybrush(3, -2, pair.first, pair.second); break;
    default: break;
    }
}

void fillstylebrush(int16_t s) {
    GraphObj& b = state().scrbrush;
    int16_t code = stylemap(s, 0);
    if (code == -2) {
        b.curtype = 0;
        b.curstyle = stylemap(-2, 1);
    } else if (code == -1) {
        b.curtype = 1;
        b.curstyle = stylemap(-1, 1);
    } else {
        b.curtype = 2;
        // Gives s back for 2..7. A style outside the table, such as 9, has code 0 and ends as
        // style 2.
        b.curstyle = stylemap(code, 1);
    }
}

void drz_setpen(int16_t kind, int32_t value1, int32_t value2, int16_t) {
    state().scrpen.curtype = kind;
    state().curtgtrec.penvalue1 = value1;
    state().curtgtrec.penvalue2 = value2;
}

void changefillcolor(int16_t kind, int32_t colour1, int32_t colour2, int16_t mode) {
    core::state().leafprocname = QStringLiteral("changefillcolor");
    auto& s = state();
    // Set before the colours, because setbrushcolors acts on the current type. Mode -1 does not
    // bring an earlier type back.
    if (kind >= 0 && kind <= 3) s.scrbrush.curtype = kind;
    s.curtgtrec.requestedpair = {colour1, colour2};
    if (mode == 1) {
        // There is one saved pair, so a second mode 1 before mode -1 replaces it.
        s.curtgtrec.savedpair = s.scrbrush.getbrushcolors();
        s.scrbrush.setbrushcolors(s.curtgtrec.requestedpair);
    } else if (mode == -1) {
        s.scrbrush.setbrushcolors(s.curtgtrec.savedpair);
    }
}

void drz_setfill(int16_t graph, int16_t style, int32_t colour1, int32_t colour2) {
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    drz_fillcolor(191, graph, {colour1, colour2});
    drz_fillstyle(191, graph, style, 0);
}

void prochangecol(int16_t graph, int16_t altflag, const QString& mode, int16_t style, int32_t colour1,
                  int32_t colour2, const QString& surffill) {
    core::state().leafprocname = QStringLiteral("prochangecol");
    if (altflag != 0) return;
    // "print" touches the fore colour only, "form" the fill only and "drawf" both; any other word,
    // "draw" included, changes nothing.
    if (mode == QLatin1String("print")) {
        drz_forecolor(191, graph, colour1);
    } else if (mode == QLatin1String("form")) {
        drz_setfill(graph, style, colour1, colour2);
    } else if (mode == QLatin1String("drawf")) {
        drz_forecolor(191, graph, surffill == QLatin1String("solid") ? 0 : colour1);
        drz_setfill(graph, style, colour1, colour2);
    }
}

} // namespace output

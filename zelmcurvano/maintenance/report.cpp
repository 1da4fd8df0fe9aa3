// The report surface: the rows of text the checker and the merge show as
// pages in the graph window.
#include "zelmcurvano/maintenance/report.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <QPushButton>
#include <algorithm>

namespace maintenance {

// The graph window carrying the report surface (window 1).
forms::Form* reportform() {
    const output::WindowProvider p = output::setWindowProvider({});
    output::setWindowProvider(p);
    return p.form ? p.form(1, 0) : nullptr;
}

int32_t palettecolour(int n) {
    // The 16 colours of the text-mode palette, as BGR longs.
    static const int32_t pal[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return pal[std::clamp(n, 0, 15)];
}

void setrow(int r, const QString& text, const QString& colour) {
    auto& rows = state().reportlines;
    if (r < 0) return;
    if (size_t(r) >= rows.size()) rows.resize(size_t(r) + 1);
    rows[size_t(r)] = {text, colour};
}

QString rowtext(int r) {
    const auto& rows = state().reportlines;
    return r >= 0 && size_t(r) < rows.size() ? rows[size_t(r)][0] : QString();
}

QString rowcolour(int r) {
    const auto& rows = state().reportlines;
    return r >= 0 && size_t(r) < rows.size() ? rows[size_t(r)][1] : QString();
}

void clearreport(int16_t first, int16_t last) {
    if (first == 0) first = 1;
    if (last == 0) last = 50;
    for (int r = first; r <= last; ++r) setrow(r, QString(), QStringLiteral("0"));
}

void printreport(int16_t& first, int16_t& last) {
    output::drz_cls(11, 0);
    for (int r = first; r <= last; ++r) {
        const QString c = rowcolour(r);
        output::drz_forecolor(11, 0, palettecolour(c.isEmpty() ? 0 : c.toInt()));
        output::drz_print(11, 0, rowtext(r), 0, 0);
    }
}

void reportsurface() {
    const auto& s = core::state();
    forms::Form* f = reportform();
    QPushButton* ok = f ? f->find<QPushButton>(QStringLiteral("commande1")) : nullptr;
    if (ok) {
        ok->setVisible(true);
        ok->setEnabled(true);
        // Enter ends the page as the ok button does.
        forms::setDefaultButton(ok);
    }
    output::drz_scalemode(1, 0, 3);
    output::drz_scaleheight(1, 0, float(s.scrheight));
    output::drz_scalewidth(1, 0, float(s.scrwidth));
    output::drawelem().curtarget(0);
    output::drawelem().ivisible(false, 0);
    if (ok) {
        // The scale just set maps scrwidth x scrheight onto the client area,
        // so the button sits at 0.8 of the window, not of the screen.
        const QSize client = f->clientSize();
        const float top = 0.8f * float(client.height()), left = 0.8f * float(client.width());
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Top"), double(top) * s.twipsy);
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Left"), double(left) * s.twipsx);
    }
}

} // namespace maintenance

/*
 * Turns an open, a close or a question into one request, filled from the core state's language and
 * screen width, and sends it to the seam if an answerer is installed there, otherwise to the
 * companion library. Opening and closing also update the shared panel state; the two questions
 * leave it to the answerer and narrow the reply to 16 bits.
 */
#include "zelmcurvano/scales/selpanel.h"

#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/scales/state.h"

namespace scales {

namespace {

int32_t library(const SelPanelRequest& r) {
    State& s = state();
    switch (r.kind) {
    case SelPanelRequest::Open: return core::dorvik().showsel(0, r.lang, r.scale, 1, &s.selpanelhwnd);
    case SelPanelRequest::Close: return core::dorvik().showsel(0, r.lang, r.scale, 0, &s.selpanelhwnd);
    case SelPanelRequest::Ask: return core::dorvik().showsel4(0, 0);
    case SelPanelRequest::Filter: return core::dorvik().showsel1(0, 0);
    }
    return 0;
}

int32_t ask(SelPanelRequest::Kind kind) {
    const auto& c = core::state();
    SelPanelRequest r;
    r.kind = kind;
    r.lang = messages::ascval(c.lang);
    r.scale = c.scrwidth;
    auto& seam = selPanelSeam();
    return seam.installed() ? seam.ask(r) : library(r);
}

} // namespace

rt::Seam<SelPanelRequest, int32_t>& selPanelSeam() {
    static rt::Seam<SelPanelRequest, int32_t> s;
    return s;
}

int32_t showsel(int16_t mode) {
    State& s = state();
    const int32_t r = ask(mode == 1 ? SelPanelRequest::Open : SelPanelRequest::Close);
    if (mode == 1) {
        // Replaces whatever the library wrote through the pointer it was given; an installed
        // answerer gets no such pointer, so its handle is stored here.
        s.selpanelhwnd = r;
        s.selpanelopen = QStringLiteral("o");
    } else {
        s.selpanelhwnd = 0;
        s.selpanelopen = QStringLiteral("n");
    }
    return r;
}

int16_t showsel4() {
    return int16_t(ask(SelPanelRequest::Ask));
}

int16_t showsel1() {
    return int16_t(ask(SelPanelRequest::Filter));
}

} // namespace scales

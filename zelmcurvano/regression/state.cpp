/*
 * Holds the one State object that the regression code shares, gives bounds-checked access to its
 * tables, and shows the graph window through a hook that can stand in for the real window.
 */
#include "zelmcurvano/regression/state.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

namespace regression {

template <class T> T& Grid<T>::at(int r, int c) {
    // Each index is checked by itself, since the flat offset alone can hide an error: with rows =
    // 3, (3, 0) would land on v[3], which is (0, 1).
    if (r < 0 || c < 0 || r >= rows || c >= cols) throw rt::Error(9);
    return v[static_cast<size_t>(c) * rows + r];
}
// The body of at() is in this source file, so an element type other than these two needs its own
// line here to link.
template struct Grid<double>;
template struct Grid<float>;

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("regression");
} // namespace

std::function<void()>& showgraphhook() {
    static std::function<void()> hook;
    return hook;
}

void showgraph() {
    output::state().printkeymode = QStringLiteral("ena"); // keymode
    if (showgraphhook()) {
        showgraphhook()();
        return;
    }
    if (forms::Form* f = messages::existingWindow(1)) f->hide();
    output::showmodal(1, 0, 0);
}

} // namespace regression

#include "zelmcurvano/core/valuecheck.h"

namespace regression {
bool wholein(QString& text, int32_t min, int32_t max) {
    try {
        return core::checknum(text, min, max) == QLatin1String("ok");
    } catch (const rt::Error&) { return false; }
}
} // namespace regression

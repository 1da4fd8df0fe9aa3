/*
 * Turns positions and heights between a window's own scale and pixels, and passes scale changes on
 * to two output targets. The scale is read from the control's top-level window at each call and
 * nothing is kept, so it must be set before a control is placed.
 */
#include "zelmcurvano/regression/dualtargets.h"

#include "forms/form.h"
#include "forms/twips.h"
#include "zelmcurvano/output/displayz.h"

#include <QWidget>
#include <cmath>

namespace regression {

namespace {

// Pixels per scale unit across and down of the control's window.
std::pair<double, double> pixelsperunit(const QWidget* control) {
    const auto* form = control ? qobject_cast<const forms::Form*>(control->window()) : nullptr;
    if (!form) return {1, 1};
    const forms::CanvasScale& sc = form->scale();
    const QSize client = form->clientSize();
    // Zero extents are ruled out before dividing, but a negative one keeps its sign. With top 10,
    // height -10 and 200 client pixels the factor is -20, so y = 4 lands at (4 - 10) * -20 = 120
    // pixels.
    if (sc.custom && sc.width != 0 && sc.height != 0)
        return {client.width() / sc.width, client.height() / sc.height};
    if (sc.mode == 3) return {1, 1};
    return {forms::twipsToPixelsX(1440) / 1440.0, forms::twipsToPixelsY(1440) / 1440.0};
}

double origin(const QWidget* control, bool x) {
    const auto* form = control ? qobject_cast<const forms::Form*>(control->window()) : nullptr;
    if (!form || !form->scale().custom) return 0;
    return x ? form->scale().left : form->scale().top;
}

} // namespace

void placeinscale(QWidget* control, float left, float top) {
    if (!control) return;
    const auto [px, py] = pixelsperunit(control);
    control->move(static_cast<int>(std::lround((left - origin(control, true)) * px)),
                  static_cast<int>(std::lround((top - origin(control, false)) * py)));
}

float heightinscale(const QWidget* control) {
    if (!control) return 0;
    return static_cast<float>(control->height() / pixelsperunit(control).second);
}

void dualshow(int16_t mode) {
    output::drz_scalemode(11, 0, mode);
    output::drz_scalemode(1, 0, mode);
}

void dualscale(float x1, float y1, float x2, float y2) {
    // Set again before the second call, which thus gets 1 even if the first changes it.
    int16_t flag = 1;
    output::drz_scale(11, 0, flag, x1, y1, x2, y2);
    flag = 1;
    output::drz_scale(1, 0, flag, x1, y1, x2, y2);
}

void dualscaleh(float height) {
    output::drz_scaleheight(11, 0, height);
    output::drz_scaleheight(1, 0, height);
}

void dualscalew(float width) {
    output::drz_scalewidth(11, 0, width);
    output::drz_scalewidth(1, 0, width);
}

} // namespace regression

#pragma once
// Shared globals of the graphics output layer. Widgets are not kept here:
// the bound windows and pictures live in targets.cpp behind guarded pointers.
#include <QString>
#include <array>
#include <cstdint>

namespace output {

// Two Long colours passed as one value.
struct ColorPair {
    int32_t first = 0, second = 0;
    bool operator==(const ColorPair&) const = default;
};

// The pen and brush state objects (scrpen, scrbrush, prnpen, prnbrush).
struct GraphObj {
    float drawwidth = 0;
    int32_t curtype = 0; // brush kind: 0 hollow, 1 solid, 2 hatched, 3 kept style
    int16_t curstyle = 0;
    ColorPair pencolors, brushcolors;

    // Sets kind and style; a hatched brush with both colours 0 is reported.
    void applybrush(int16_t kind, int16_t style, int32_t colour1, int32_t colour2);
    // Stores the pair and applies the brush again by its kind.
    void setbrushcolors(const ColorPair& pair);
    ColorPair getbrushcolors() const { return brushcolors; }
    void checkbrush() {}
};

// The current-target record (curtgtrec, and prntgtrec on the printer side).
struct TargetRec {
    int16_t imagecode = 0, imageinst = 0, formcode = 0, forminst = 0;
    int32_t penvalue1 = 0, penvalue2 = 0;
    ColorPair savedpair, requestedpair;
};

struct State {
    // --- targets and binding ------------------------------------------------
    TargetRec curtgtrec;
    int16_t lastselcode = 0;
    int16_t lastautoredraw = 0; // -1 True, 0 False

    // --- screen-side primitives and properties -------------------------------
    int16_t clscount = 0;
    int16_t curscalemode = 0;
    // Graduation tuning shifts of the current resolution, by their labels in
    // the tuning records. They belong with the core's tunevals table; kept
    // here until it exists.
    float tuneSYH = 0, tuneSXH = 0, tuneSYV = 0, tuneSXV = 0;
    float tunePYH = 0, tunePXH = 0, tunePYV = 0, tunePXV = 0;
    // Twips per screen pixel (screenres measures them at start).
    int16_t twipsx = 15, twipsy = 15;

    // --- tracked pen position: [window][picture][axis], [graph][picture][axis]
    std::array<std::array<std::array<float, 5>, 4>, 21> trackform{};
    std::array<std::array<std::array<float, 5>, 3>, 17> trackgraph{};

    // --- pens and brushes ---------------------------------------------------
    GraphObj scrpen, scrbrush, prnpen, prnbrush;

    // --- printer side ---------------------------------------------------------
    int16_t prnoutmode = 0;
    QString optprint = QStringLiteral("n"); // "o", "n", "oo", "O"
    QString optpreview;                     // "o", "of" or empty
    QString prnnoticed;                     // "o" once the no-output notice was shown
    float prnaxeswidth = 1;
    int16_t prncurvewidth = 1;
    TargetRec prntgtrec;
};

State& state();

class StateGuard {
  public:
    StateGuard() : saved_(state()) {}
    ~StateGuard() { state() = saved_; }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

  private:
    State saved_;
};

} // namespace output

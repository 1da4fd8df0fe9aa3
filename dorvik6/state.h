#pragma once
// What the companion library keeps from one call to the next, in one
// place: the library's State, which the tests' guard copies before a test
// and puts back after it.
#include "dorvik6/bellows.h"
#include "dorvik6/bellowsfile.h"
#include "dorvik6/colourdialogs.h"
#include "dorvik6/fractal.h"
#include "dorvik6/helpviewer.h"
#include "dorvik6/selpanel.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>

namespace dorvik {

// The bellows window's values that outlive a call, beside the bellows data.
struct AppState {
    int16_t lang = 70;
    std::array<float, bellowsParamCount + 1> validated{};
    ParamTexts texts; // the last non-empty text of each field
    QString proposed; // the caller's placeholder and the date: not yet a description
    std::array<int16_t, 7> drawings{};
    int16_t error = 0;
    std::array<float, 36> outtop{}, outside{};
};

// What the help viewer keeps between calls.
struct HelpState {
    int16_t lang = 70;
    int32_t spare = 0;
    QString searchText;
    SearchOptions options;
    int lastRemaining = 0;
};

// The selection panel's values.
struct PanelState {
    int16_t lang = 70;
    PanelAnswers answers;
    bool closingByProgram = false;
    int32_t handle = 0;
    int32_t nextHandle = 0x510001;
};

// The wait windows' values.
struct WaitState {
    bool running = false;      // cleared by the stop button and the end of a count-down
    bool progressOpen = false; // the progress window of messagei is open
    QPointer<QWidget> progress;
    int remaining = 0; // milliseconds left on the timed window
    int16_t lang = 70;
    // The animated wait window.
    QPointer<QWidget> wait;
    int16_t waitLang = 70;
    QColor waitColour;
    QString waitMessage;
};

struct State {
    BellowsData bellows; // the bellows pattern being computed
    AppState app;
    // The pixel-size mode of convert_to_bmp: true turns 32-bit images into 24-bit ones.
    bool to24 = true;
    int16_t lastLang = 70; // the language of the last call
    ColourComposer colourComposer;
    int32_t nextTitlesHandle = 0x520001; // the next handle the titles window gives out
    bool landscape = false;              // the printer's orientation as the last dialog left it
    FractalState fractal;
    HelpState help;
    // The notice of a box without codes.
    QStringList noticeLines;
    QString noticeCaption;
    PanelState panel;
    // The help folder override, empty until defexwindows stores one.
    QString helpFolder;
    // The elapsed-time measurement of qph2 and qpc2, in steady-clock ticks.
    std::chrono::steady_clock::rep start = 0, stop = 0;
    WaitState wait;
};

State& state();

} // namespace dorvik

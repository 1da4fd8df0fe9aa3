#pragma once
// Shared globals of the messages and dialogue services.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace messages {

struct PrinterDialogProps {
    bool made = false;
    long flags = 0;
    int16_t printerdefault = -1;
    bool cancelerror = false;
};

struct State {
    // --- console dialogue ----------------------------------------------------
    QString msgtext;    // the pending console text
    QString answer;     // reply of the last turn, "annul" for cancel
    QString needanswer; // "O" or "o": an empty reply is refused
    QString defanswer;

    // --- console dialogue and window, form sizes, layout engine ----------------
    QString f3prefill, f3richview, f3refused;
    QString f3showprint, f3showcancel, f3showclose, f3showanswer; // "N" hides the control
    int32_t waithwnd = 0; // handle of the companion library's wait window
    // The console's standard layout: rtheight, formheight, closetop, printtop,
    // endtop, stoptop, imagetop, answertop (twips).
    std::array<int32_t, 8> f3std{};
    float f3ratio = 0, f3prevratio = 0;
    float consoletop = 0, consoleleft = 0, consolewidth = 0;
    std::array<float, 6> f3btnwidth{};
    QString progcheck, progbar, printreq, keptanswer, closeask;
    int16_t consolebig = 0;  // 1: the console takes its larger design size
    int32_t plaincolor3 = 0; // colour of a transcript text without a hint
    // f3ctlidx: row 1 by control index, 1 when laid out; row 2 by key number 0..12.
    std::vector<int16_t> f3ctlrow1;
    std::array<int16_t, 13> f3ctlrow2{};
    // Form sizes: row 0 design, row 1 reference, by form number 0..13 (twips).
    std::array<std::array<float, 14>, 2> formwidths{}, formheights{};
    int16_t consolesize = 0;  // the console-size mark: 1 larger design, 0 smaller
    int16_t relayoutflag = 0; // 0 relayout wanted, 1 mode-1 run going on, 2 ended
    std::array<int16_t, 14> geomsaved{};
    // Saved design geometry by form number and control index 0..200:
    // width, height, left, top.
    std::vector<std::array<float, 4>> savedgeom = std::vector<std::array<float, 4>>(14 * 201);

    // --- window registry and load state --------------------------------------
    // formstate: "loaded", "unloaded" or "" per slot 0..13 and graph instance
    // 0..16, element slot + 14 x instance.
    std::array<QString, 14 * 17> formstate{};
    std::array<int16_t, 14> inunload{}; // 1 from a window's markunload to its next Load
    int16_t setwincount = 0;            // settings windows of the plot options window
    // The plot options window's per-window tables, sized by setwincount.
    std::vector<float> setwinvals;    // 0..setwincount
    std::vector<int16_t> setwinopts5; // 5 x (setwincount + 1)
    std::vector<int16_t> setwinopts3; // 3 x (setwincount + 1)
    std::vector<int16_t> setwinflags; // 0..setwincount
    // inputitems (also inputbox13): prompt, title, default and reply, left,
    // top of the two-field input window; element 0 unused.
    std::array<QString, 6> inputitems{};
    bool inputsecret = false; // the next input window masks its field

    // --- common dialogs and about window ---------------------------------------
    std::array<QString, 9> dlgresult{}; // 1 path, 2 file name, 5..8 font name, size, bold, italic
    int16_t aboutpass = 0;              // redraw passes of the about window since its initialisation
    int16_t texttarget = 61;            // where the about text is printed

    // --- console notices -------------------------------------------------------
    // noticeoff (the warning-suppression mark): 1 once the user pressed OK on
    // the continuation question, so that the graduation warnings stay quiet;
    // the console's stop command sets it back to 0.
    int16_t noticeoff = 0;
    // The printer dialog's properties (prndlgprops).
    PrinterDialogProps prndlgprops;
};

State& state();

} // namespace messages

#pragma once
// Shared globals of the data and parameter listing and editing.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace listedit {

// The display copy of a set's general parameters, filled by yesnolabel and
// kept up to date by the parameter editor after each change.
struct ParamDisp {
    int16_t curves = 0;                               // 1
    QString xshiftopt, yshiftopt, weighting, xdates;  // 2..5, labels
    int16_t dateform = 0, yfigures = 0, xfigures = 0; // 6..8
    int16_t colouropt = 0;                            // 12
    float xshiftval = 0;                              // 9
    int16_t graphlines = 0, graphcols = 0;            // 10, 11
    QString graphtitle;                               // 22
    QString datafilter;                               // 13, label
    double filteranchor = 0;                          // 14
    int32_t filterextent = 0;                         // 15, rounded
    QString anchorpos, xshiftupd, filteredaxis;       // 16..18, labels
    int16_t nonnumpoints = 0;                         // 19
    QString nonnumaxis, commentflags;                 // 20, 21, labels
};

// Shared by the listings of one run.
struct ListState {
    int32_t listrecno = 0; // the coordinates record being listed
    QString weighttext;    // its weight as text, or "n/a"
    // The record the console's right-click jump asked the coordinates
    // listing to go on from (0: none pending).
    int32_t jumpto = 0;
    // Pages the printed listing started because a line would have passed
    // the page's bottom; the coordinates count their lines afresh on each.
    int32_t bottombreaks = 0;
};

struct State {
    // The last significant-figures codes accepted by chifsigx / chifsigy.
    int16_t xfigcode = 0, yfigcode = 0;
    // Labels of the figures codes as the listing or the editor last made them.
    QString xfigtext, yfigtext;
    ParamDisp paramdisp;

    // --- console paging and the report surface --------------------------
    int16_t pagesize = 0; // lines of a listing page (pagelines of 20)
    // Font size of the listing surface as last applied (curfontsize).
    float curfontsize = 8;
    // Curve names prepared for a listing, 1-based by curve number.
    std::vector<QString> curvelabels;
    QString listcontext; // context word of the listing's current question
    // Whether the console's print and cancel buttons are usable at the next
    // turn (the pause disables print once a print is asked for).
    bool printenabled = true, cancelenabled = true;

    // --- editor module -----------------------------------------------------
    QString editreentry;    // "o" while an editor run was started again from the comment editor
    QString optdates;       // the dates letter of the open set's parameter record
    int16_t modifcurve = 0; // the curve being edited
    QString editchoice;     // "C1" comment texts, "C2" their labels
    // The point and weight editors: points per curve and their running
    // totals (index 0 unused / 0), the abscissa as read or retyped, its day
    // number, its single-precision key, and the date being typed (all 0:
    // none typed for the current record).
    std::vector<int32_t> nbptscourbe, cumpts;
    double modifabs = 0;
    int32_t modifday = 0;
    float modifabs4 = 0;
    int32_t edyear = 0;
    int16_t edmonth = 0, edday = 0;
    int32_t curpoint = 0; // the located point's number within its curve

    // --- listings ------------------------------------------------------------
    ListState list;
    // Retries offered after an unexpected error during one listing run: a
    // fault that keeps coming back is offered Retry a few times, then only
    // the way out.
    int listretries = 0;
    // The folders whose curve sets "paramfile" listed in this program run.
    QStringList paramfolders;
    // The kind of the set the editor opened: "2" curves, "W" .tms, "Y" .lin,
    // "" not opened.
    QString editkind;
    // The conversion of the comment file that a change of parameter 21 asks
    // for; it is written with the parameter record, or not at all.
    bool convertpending = false;
    QString convertedext; // the extension once converted
};

State& state();

} // namespace listedit

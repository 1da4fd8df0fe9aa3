#pragma once
// The data grid: a data set's point records shown in pages of 2000 rows,
// stepped through with buttons and a slider, narrowed by criteria on x and
// y, copied as tab-separated text, with a date conversion frame, and left
// with the set saved or an empty new one offered for deletion.
#include "zelmcurvano/grid/state.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace grid {

constexpr int32_t pagesize = 2000;

// --- entry (command word "proggrille") (GRILLZ.cpp) --------------------------
void proggrille(const QString& path);
void fixedrowscols();
QString curvelisttext();
void sumcurvepoints();
void kindlistinit();
void gridreadonly();
void f8disablero(int16_t flag);
bool weighted(); // the parameter record's weighting field, upper-cased, is "O"

// --- pages and size states (pages.cpp) -----------------------------------------
void gridmode(int32_t n);
void pagecount(int32_t n);
void slidersetup();
void gridheader(const QString& word);
// True when the transition word selects the heading-row mode.
bool headingrowmode(const QString& word);
void gridfill(int16_t flag);
// Places the heading labels 2..8 over the visible columns (flag 1: the timer's call).
void gridlabels(int16_t flag);
void timertick();

// --- navigation (navigation.cpp) -------------------------------------------------
void navwordsinit();
void gridnav(const QString& word);
void rowput(int32_t record, int32_t& row);
void critrowput(int32_t record, int32_t low);
void rowblank(int32_t row);
void gridshrink();
void colmaxreset();
void setgridrows();
void navavail(int32_t count);
void navoff();
void navbypage();
void pagetofirst();
void pagetolast();
void pagestep(int16_t direction, int16_t button);
void slidwinround();
void gofirst();
void click11();
void click12();
void click13();
void click14();
// The slider moved to pos (by the user, or by a command that set the marker).
void sliderchange(int32_t pos);
// Record number shown in a row: column 0's text, 0 for a blank row.
int32_t rowrecord(int32_t row);

// --- criteria (criteria.cpp) ---------------------------------------------------------
// A value passes the operator code against bounds b1 (and b2 for 91 and 93).
bool critpass(int16_t code, double v, double b1, double b2);
// The bound the dialog's three fields stand for ("I.DeP" read with a point).
double critbound(int16_t integer, int16_t decimal, int16_t power);
bool critmatch(double x, double y);
void search();  // Commande15
void apply();   // Commande16
void restore(); // Commande17
void gridtiming();
void critfirst();
void critframecolor();
void critbuttons();

// --- side commands (sidecommands.cpp) --------------------------------------------------
// The tab-separated text of the block between the current cell and the
// selection end, in whichever direction it was selected.
QString copytext();
void copycells();  // Commande5
void link();       // Commande6
void statistics(); // Commande7
void list1click(int16_t index);
void coche1click(int16_t value);
void coche2click();
// Frame colours: 0 white, 1 the program's background, 2 the colour dialog's choice.
void coche3click(int16_t value);
// The pointer moved over Coche3: the timer counts the rest from here.
void coche3mousemove();

// --- date conversion frame (dateframe.cpp) -----------------------------------------------
void combo1change();
void combo2change();
void text1change();
void text2change();
void majcd9();
void numtodate(); // Commande8
void datetonum(); // Commande9

// --- leaving the window (leaving.cpp) ----------------------------------------------------
void settlechgvar();
void delemptyset();
void closeclick(); // Commande3 "fermer"
void okclick();    // Commande4 "ok"
// The window's QueryUnload with the registry's word: "ui", "system", "undef", "code", "na".
void queryunload(const QString& mode);
void majtext4(int32_t record, int32_t a, int32_t b);

// The window as the module sees it; Feuille8 installs it.
struct WindowHooks {
    std::function<void()> showmodal; // shows the window modally, returns when hidden
    std::function<void()> hide;
    std::function<void()> unload;
    std::function<bool()> loaded;
    std::function<void()> sync;       // the window shows the state again
    std::function<void()> quitall;    // a shutdown answered Yes
    std::function<double()> fontsize; // the grid control's font size, points
    // Twips a text needs in a cell of the grid, its margins included; the
    // columns are never narrower than that.
    std::function<int32_t(const QString&)> textneed;
};
WindowHooks& windowhooks();
// The grid's cell event (Enter or a double click on the current cell); the
// cell editing installs it.
std::function<void()>& celleventhook();

// The companion library's criteria dialog (sboxs): the reply is the
// library's result and the record it filled.
struct CriteriaReply {
    int16_t result = 1;
    std::array<int16_t, 14> rec{};
};
CriteriaReply askcriteria(int16_t lang);

} // namespace grid

#pragma once
// Shared globals of the data grid (module GRILLZ and its window Feuille8).
// The grid control and the buttons are held here as plain values: the
// window shows them, so the paging and search rules run without a widget.
#include "zelmcurvano/core/workcopy.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace grid {

// What the flexible grid holds: at most one page of 8 columns.
struct Cells {
    int32_t rows = 2;
    int16_t fixedrows = 1;
    std::vector<std::array<QString, 8>> text = std::vector<std::array<QString, 8>>(2);
    int32_t row = 0, rowsel = 0; // current row and selection end row
    int16_t col = 0, colsel = 0; // current column and selection end column
    int16_t leftcol = 1;
    std::array<int32_t, 8> colwidth{1000, 1200, 1200, 300, 600, 1, 600, 900}; // twips
    void setrows(int32_t n);
    QString& at(int32_t r, int c);
};

// The controls whose state the grid's rules set.
struct Controls {
    bool frame1 = true;         // navigation frame
    std::array<bool, 5> nav{};  // 1..4: Commande11 .. Commande14
    bool slidervisible = false; // Slider1
    int32_t slidermin = 1, slidermax = 10, sliderpos = 1;
    bool sliderextender = false;   // True exactly when shown for more than 10 pages
    QString slidermarker;          // the button code while a command moves the slider
    bool frame2visible = false;    // heading labels (label mode)
    std::array<QString, 9> labels; // etiq1 .. etiq8
    std::array<int32_t, 9> labelwidth{0, 500, 500, 500, 500, 500, 500, 500, 500}; // twips
    std::array<int32_t, 9> labelleft{};                                           // twips
    std::array<bool, 9> labelshown{false, true, true, true, true, true, true, true, true};
    bool search = true, apply = false, restore = false; // Commande15, 16, 17
    bool add = true, del = true, update = true;         // commande1, commande2, Coche1
    bool copy = true, link = true, stats = true;        // Commande5, Commande6, Commande7
    bool frame3 = true;                                 // points/weights editing
    bool frame4 = false, validation = false;
    bool numtodate = false, datetonum = false; // Commande8, Commande9
    int32_t frame1colour = 0x4080FF;
    int32_t gridcolour = 0;
    int16_t coche3 = 0;                       // Coche3: 0, 1 or 2 (grey)
    int32_t sideframes = int32_t(0x8000000F); // Frame3, Frame6, Frame7: system colour until Coche3 sets one
    int16_t listindex = 0;                    // List1
    bool listenabled = true;
    QString text1, text2, text3, text4, text5; // year, number, information, search, entry
    QString combo1, combo2;                    // day and month
    QString caption;
};

// The point entry of the window (validation of the values typed in Text5).
struct EntryState {
    int16_t entryno = 0; // 0: not set up yet
    int16_t newleft = 0, lastleft = 0, newtotal = 0, lasttotal = 0;
    int16_t curvestarted = 0;
    QString xtext, ytext;
    QString newcurvemark; // "o": the entry makes a new curve in a set that had curves
    QString newanswer, lastanswer;
};

// Point records are read a block at a time: a display or a scan reads them
// in order, and one positioned read per record is what costs.
struct Reader {
    static constexpr int32_t block = 1 << 15;
    int32_t first = 0, count = 0;
    QByteArray bytes;
    core::PointRec get(int32_t k) {
        if (k < first || k >= first + count) {
            first = k;
            count = block;
            bytes = core::getpoints(k, block);
        }
        return core::PointRec::decode(bytes.mid(qsizetype(k - first) * core::pointRecLen, core::pointRecLen));
    }
    // Coordinates only, without decoding the whole record.
    void xy(int32_t k, double& x, double& y) {
        if (k < first || k >= first + count) get(k);
        const char* p = bytes.constData() + qsizetype(k - first) * core::pointRecLen;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, p + 8, 8);
    }
};

struct State {
    Cells cells;
    Controls ctl;
    int32_t gridrecs = 0;             // point records shown
    QString row0data;                 // "o": the last display began in row 0
    QString prevsizestate, sizestate; // "s0" .. "s3"
    QString sliderbyprog;             // "o" while a command moves the slider
    int32_t prevslider = 0;
    int32_t gridpage = 0, gridlastpage = 0;
    int32_t sliderbase = 0, sliderend = 0;
    QString critmode, critpaged;         // "o" while a criteria selection is shown
    std::array<int16_t, 15> critcodes{}; // the criteria record in elements 1..14
    std::array<double, 4> critlimits{};  // the bounds in double: x1, y1, x2, y2
    std::array<float, 4> critbounds{};   // the same in single precision
    std::vector<int32_t> critstart = std::vector<int32_t>(2);
    int32_t critfound = 0, critrejected = 0, critrow = 0;
    int32_t critrowbase = 0; // 1 while row 0 holds the heading: the matches start below it
    int16_t critpages = 0, critpage = 1;
    std::array<QString, 15> navwords;
    std::array<QString, 10> colheads;
    std::array<int16_t, 5> colmaxlen{}; // 1 abscissa, 2 ordinate, 3 curve, 4 point
    std::array<int16_t, 9> colminchars{};
    std::array<int32_t, 9> colleft{}; // colleft(k): left edge of column k-1, twips
    std::array<int16_t, 9> colshown{};
    int32_t hiddenwidth = 0; // width of the columns scrolled off to the left
    int16_t gridfontsize = 8;
    int16_t gridadds = 0;
    int16_t gridwritable = 1;
    QString newsetword;
    QString emptysetmark; // "o" while a set made here holds no point (not the core's emptyset)
    QString editkind, pointupdate, weightupdate, autofit;
    QString chgxanswer, chgyanswer;
    QString entrystep; // "o" while the point entry expects an abscissa
    EntryState entry;
    QString entrytext;
    QString lastnavbutton; // "11" .. "14"
    int32_t sldpage = 0, sldpageprev = 0;
    int16_t coche3prev = 0, hovercount = 0;
    int16_t ticks = 0;
    int32_t longestcurve = 0;
    Reader reader; // the block of point records read last
};

State& state();

} // namespace grid

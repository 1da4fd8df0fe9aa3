#pragma once
// The options dialog of the Mandelbrot and Julia images (rboxr): the record
// the main program fills, the rules that tie the boxes together, and the
// window over them.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace dorvik {

// Eleven Integers, in this order; 1 yes, 0 no.
struct mdlopts {
    int16_t reuse;      // reuse a stored bitmap
    int16_t bitmap;     // display through a bitmap
    int16_t print;      // the result will be printed
    int16_t table;      // table in memory
    int16_t grid;       // metric lines on the image
    int16_t depth;      // iteration limit, 20 to 1000
    int16_t count;      // stored bitmaps (read only)
    int16_t chosen;     // stored bitmap to reuse; 0 none, -1 reuse asked with none stored
    int16_t compressed; // compressed bitmaps
    int16_t standard;   // standard colours
    int16_t eightbit;   // 8-bit bitmaps
};
static_assert(sizeof(mdlopts) == 22);

class FractalOptionsModel {
  public:
    // The boxes by their number (CheckBox1 .. CheckBox8).
    enum BoxId { Reuse = 1, Bitmap, Print, Table, Grid, Compressed, Standard, EightBit };
    struct Box {
        bool checked = false, enabled = true;
    };
    // confirm asks a yes/no question and answers true for yes.
    FractalOptionsModel(const mdlopts& in, std::function<bool(const QString&)> confirm, bool english);

    // The depth list: "20" .. "300" by 20, then "400" .. "1000" by 100.
    static QStringList depthEntries();
    static int depthOfEntry(int index);
    static QString confirmText(bool english);

    // A click of the user on an enabled box; a disabled one does nothing.
    void click(int box, bool checked);
    // The program setting a box: the box's rule runs only when its state changes.
    void setChecked(int box, bool checked);
    void clickDepth(int index);
    void clickStored(int index);

    const Box& box(int n) const { return boxes_[n]; }
    const QStringList& storedEntries() const { return stored_; }
    bool storedEnabled() const { return storedEnabled_; }
    int storedSelection() const { return storedSelection_; }
    int depthSelection() const { return depthSelection_; }
    const mdlopts& options() const { return opts_; }

  private:
    void rule(int box);
    std::array<Box, 9> boxes_{};
    mdlopts opts_;
    QStringList stored_;
    bool storedEnabled_ = true;
    int storedSelection_ = -1, depthSelection_ = -1;
    bool tableAtOpening_ = false;
    bool english_;
    std::function<bool(const QString&)> confirm_;
};

} // namespace dorvik

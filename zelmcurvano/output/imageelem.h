#pragma once
// The drawable image element (class nestimg, held in drawelem): a yellow
// information box or a target of seven rings drawn on a graph surface, with
// its settings kept in 17 slots, one per graph window, chosen by curtarget.
// Its geometry follows the scale sizes of the graph surfaces.
#include "zelmcurvano/output/state.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace output {

class Nestimg {
  public:
    Nestimg();

    // applyflag of the current slot: True (-1) allows the target.
    void iapply(bool flag);
    // Shows (True) or hides the box in the current slot; with mode 1 it is
    // drawn when its corner lies strictly inside the slot's scale.
    void ivisible(bool flag, int16_t mode);
    void radius(float value);
    float radius() const;
    void center(float x, float y);
    bool visible() const;
    // Scale sizes of a graph surface as the element sees them: the setters
    // bind the slot and rescale the box and the target; instance <= 0 does nothing.
    void hscalewidth(int16_t code, int16_t instance, float value);
    float hscalewidth(int16_t code, int16_t instance) const;
    void hscaleheight(int16_t code, int16_t instance, float value);
    float hscaleheight(int16_t code, int16_t instance) const;
    void top_position(float v);
    float top_position() const;
    void left_position(float v);
    float left_position() const;
    void width(float v);
    float width() const;
    void height(float v);
    float height() const;
    // Draws the box again and prints the text in it, widening the stored box
    // when the text does not fit.
    void print_str(int16_t code, int16_t instance, const QString& text, int16_t = 0, int16_t = 0);
    // The text the box of a graph shows now, as print_str last wrote it.
    QString shown(int16_t instance) const;
    void cls_img(int16_t code, int16_t instance);
    // "seeing" gives graph surface 191 of curgraph the element's font (the
    // surface's own is kept), "plotting" gives it back; other words nothing.
    void distinctfont(const QString& word);
    void display_img(int16_t code, int16_t instance);
    int16_t curshape() const { return static_cast<int16_t>(curshape_); }
    // 1 box or 2 target; another value keeps the shape and forgets that one was set.
    void curshape(int16_t shape);
    int16_t curtarget() const { return curtarget_; }
    void curtarget(int16_t slot) { curtarget_ = slot; }
    void curfontname(const QString& v) { curfontname_ = v; }
    QString curfontname() const { return curfontname_; }
    void curfontsize(float v) { curfontsize_ = v; }
    float curfontsize() const { return curfontsize_; }
    void curfontbld(bool v) { curfontbld_ = QVariant(v); }
    bool curfontbld() const { return curfontbld_.toBool(); }
    void curfontitl(bool v) { curfontitl_ = v; }
    bool curfontitl() const { return curfontitl_; }

    // Read-outs for the graph window and tests.
    bool isbound(int16_t slot) const;
    int16_t boxstyle(int16_t slot) const;
    bool applied(int16_t slot) const;

  private:
    void bindslot(int16_t code, int16_t instance);
    int cur() const; // the current slot, checked (error 9 outside 0..16)

    std::array<float, 17> top_{}, left_{}, height_{}, width_{}, hsw_{}, hsh_{}, radius_{};
    std::array<int32_t, 17> bordercolor_{};
    std::array<int16_t, 17> boxstyle_{}, borderwidth_{};
    std::array<bool, 17> visible_{}, applyflag_{}, bound_{};
    std::array<QString, 17> text_{};
    std::array<ColorPair, 17> boxfill_{};
    std::array<std::array<float, 2>, 17> center_{};
    int16_t savedstyle_ = 0, workstyle_ = 0;
    ColorPair savedfill_, workfill_;
    int32_t curshape_ = 0;
    int16_t curtarget_ = 0;
    bool shapeset_ = false;
    QString curfontname_;
    float curfontsize_ = 0;
    QVariant curfontbld_;
    bool curfontitl_ = false;
    QString savedfontname_;
    float savedfontsize_ = 0;
    QVariant savedfontbld_;
    bool savedfontitl_ = false;
};

// The shared element, created at the first call, which also gives the
// graph surfaces' scale setters their hooks into it.
Nestimg& drawelem();
// Makes a fresh element (start-up and tests).
void createdrawelem();

} // namespace output

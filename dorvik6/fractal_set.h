#pragma once
// The fractal set dialog (fboxf): Mandelbrot or Julia, the region of the
// plane as intervals or as centre and size, the Julia reference point and
// the depth limit. The model holds the fields and their checks; the window
// shows it.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace dorvik {

// Seven Doubles, in this order.
struct fractopts {
    double settype; // 0 Mandelbrot, 1 Julia
    double xfrom, xto, yfrom, yto;
    double refx, refy; // the Julia reference point
};
static_assert(sizeof(fractopts) == 56);

class FractalSetModel {
  public:
    // The number fields: Edit1, Edit2, Edit4, Edit5, Edit6, Edit7, Edit3,
    // Edit8, Edit9, Edit10, Edit11.
    enum Field { XFrom, XTo, YFrom, YTo, RefX, RefY, Depth, CentreX, Width, CentreY, Height, FieldCount };
    static const char* controlName(Field f);

    struct Limits {
        int lowest, highest, recommendedFrom, recommendedTo, standard;
    };
    // The Mandelbrot depth travels back in one byte, so it stops at 255.
    static Limits limits(bool julia);
    static constexpr double narrowest = 0.00001;

    struct Opening {
        int lang = 70;
        bool askIntervals = false, julia = false;
        double jx = 0, jy = 0, xfrom = 0, xto = 0, yfrom = 0, yto = 0;
        int depth = 0; // 0: the set's default
    };
    // ask shows a message box (buttons and icon as letter codes) and gives
    // the button pressed (rt::Button).
    using Asker = std::function<int16_t(const QString& text, int16_t buttons, int16_t icon)>;
    FractalSetModel(const Opening& o, Asker ask);

    // A text typed or set into a field, with the coupling between the
    // interval fields and the centre fields.
    void edit(Field f, const QString& text);
    const QString& text(Field f) const { return text_[f]; }
    bool readable(Field f) const { return readable_[f]; }

    void selectSet(int index); // 0 Mandelbrot, 1 Julia
    void setIntervalsBox(bool checked);
    void setCentreBox(bool checked);
    // The OK button: true when the values are accepted (the dialog ends).
    bool ok();

    int setType() const { return setType_; }
    bool intervalsBox() const { return intervalsBox_; }
    bool centreBox() const { return centreBox_; }
    bool intervalsEnabled() const { return group1_; }
    bool centreEnabled() const { return group4_; }
    bool juliaEnabled() const { return group2_; }
    bool english() const { return english_; }
    // After ok(): 1 a region of the user's, 2 the predefined values.
    int result() const { return userDefined_ ? 1 : 2; }
    const fractopts& options() const { return opts_; }
    int depth() const { return depth_; }

    // A number as the fields read it: "." or "," as the decimal separator.
    static bool readNumber(const QString& text, double* value);
    static QString format(double v);

  private:
    void coupleIntervals(int axis);
    void coupleCentre(int axis);
    bool checkDepth();
    Asker ask_;
    bool english_;
    std::array<QString, FieldCount> text_;
    std::array<bool, FieldCount> readable_{};
    bool askIntervals_, userDefined_ = false, opening_ = true, depthWarned_ = false;
    bool intervalsIdle_ = true, centresIdle_ = true;
    bool intervalsBox_ = false, centreBox_ = false, group1_ = true, group2_ = true, group4_ = true;
    int setType_ = 0;
    fractopts opts_{};
    int depth_ = 0;
};

} // namespace dorvik

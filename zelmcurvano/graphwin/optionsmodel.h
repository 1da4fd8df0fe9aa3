#pragma once
// The plot options window (Feuille7) as a model without widgets: its 65
// controls by name with their state, the handlers that the run time would
// raise when code assigns a value, a text or a list index, and the window's
// own procedures. The Qt window (optionswindow.h) mirrors this model and
// forwards the user's actions to it; tests drive the model directly.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace graphwin {

enum class OptKind { CheckBox, Option, Frame, Combo, List, TextBox, Label, Button };
enum class OptEvent { Click, Change, DblClick };

// One control: design geometry in twips (relative to its frame), tag, and
// the state the window shows.
struct OptControl {
    QString name;
    OptKind kind = OptKind::Label;
    QString frame; // container control, empty for the window itself
    int left = 0, top = 0, width = 0, height = 0;
    QString tag;
    int16_t value = 0; // check box 0/1/2; option button -1 selected, 0 not
    QString text;      // text box and combo box text
    QStringList items; // list and combo box items
    int listindex = -1;
    bool enabled = true, visible = true;
    QString caption, tooltip;
    int32_t backcolor = -1; // -1: the default colour of its kind
};

// Variables of the window that live as long as it is loaded.
struct OptionsVars {
    std::array<int16_t, 6> listdone{}; // once-only flags of list_custom (1..5)
    int16_t multicurve = 0;            // 1 when the curve list offers a range
    QString cumulanswer;               // last answer to the cumulated-curves question
    std::vector<int16_t> cumullist;    // curve numbers of the last accepted answer
    std::array<QString, 3> densflags;  // 1 "ax", 2 "cur" while their boxes are ticked
    QString gaptext;                   // typed curve-name spacing (interspbox)
    // The curve selection of ListeModifiable5.
    int16_t firstcurve = 0, lastcurve = 0, skipchange = 0;
    QString seltext, cursellist, selchanged, rescaleall;
    bool inload = false; // true while initoptions runs
};

class OptionsModel {
  public:
    OptionsModel(); // the 65 controls at their design state, with the handlers of the window

    // --- the control store ----------------------------------------------------
    bool has(const QString& name) const;
    // By name without regard to case; an unknown name is run-time error 340.
    OptControl& control(const QString& name);
    const OptControl& control(const QString& name) const;
    const std::vector<OptControl>& controls() const { return controls_; }

    int16_t value(const QString& name) const { return control(name).value; }
    const QString& text(const QString& name) const { return control(name).text; }
    bool enabled(const QString& name) const { return control(name).enabled; }
    int listindex(const QString& name) const { return control(name).listindex; }
    const QStringList& items(const QString& name) const { return control(name).items; }

    // --- code assignments: they raise the handlers as the run time does -------
    // Check box: Click when the value changes. Option button: a True value
    // deselects the others of its frame and raises Click when it was not selected.
    void setValue(const QString& name, int16_t v);
    // Text of a combo or text box: Change when the text changes.
    void setText(const QString& name, const QString& t);
    // Selected item of a list or combo box (-1 none): Click, and a combo
    // box takes the item's text (no Change).
    void setListIndex(const QString& name, int index);
    void clearList(const QString& name);
    void addItem(const QString& name, const QString& item);
    void removeItem(const QString& name, int index);
    void setEnabled(const QString& name, bool on);
    void setVisible(const QString& name, bool on);
    void setCaption(const QString& name, const QString& c);
    void setTooltip(const QString& name, const QString& t);
    void setBackColor(const QString& name, int32_t colour);

    // --- what the user does ---------------------------------------------------
    // A click: a check box goes 0 -> 1, 1 or 2 -> 0; an option button is
    // selected; a button or label raises Click. Disabled controls ignore it.
    void userClick(const QString& name);
    // Picks item `index` of a list or combo box (Click).
    void userPick(const QString& name, int index);
    // Types a text into a combo or text box (Change).
    void userType(const QString& name, const QString& t);
    void userDblClick(const QString& name);

    // --- handlers --------------------------------------------------------------
    // Replaces the handler of one event of one control.
    void on(const QString& name, OptEvent ev, std::function<void()> fn);
    void raise(const QString& name, OptEvent ev);
    // Told of every change of a control's state, by control name (the window mirrors it).
    std::function<void(const QString& name)> changed;

    OptionsVars vars;
    QString title; // the window's caption

  private:
    void notify(const QString& name);
    std::vector<OptControl> controls_;
    QHash<QString, int> byname_; // case-folded name -> index in controls_
    int indexof(const QString& name) const;
    struct Handler {
        QString name;
        OptEvent ev;
        std::function<void()> fn;
    };
    std::vector<Handler> handlers_;
};

// The model of the loaded window; made afresh when the window is created.
OptionsModel& optionsmodel();
void resetoptionsmodel();

// What the window does outside the model: hide itself, show itself again
// modally (the refused-value path), and the confirmation's procedures.
struct OptionsHooks {
    std::function<void()> hide;      // the window's Hide
    std::function<void()> showagain; // hide, then showoptions(1)
    std::function<void()> saveopts;  // snapshot for cancel, taken by the load
    std::function<void()> layout;    // inifdim, formtag, layoutform (mode 0), formcolor
    std::function<void()> fontopt;   // the font box (Check1) ticked
};
OptionsHooks& optionshooks();
// Whether a printer can be used (the companion library's validprint: 1 yes,
// 0 no); tests replace it.
std::function<int16_t()>& printerprobe();

// --- the window's procedures -------------------------------------------------------
// The load (initoptions). Also used by the Qt window's Load event.
void initoptions();
void razoptions();
// Puts the x and y scale factors of the current graph back to those its
// scale step computed: what a fixed scale made of them no longer holds.
void unfixscale();
void enacoche6();
void tiptexts();
void populiste1();
void list_custom(int16_t n);
// Hides and shows the window modally again (a refused typed value).
void showagain();
// Reports the run-time error being handled: its text and location in an
// information box titled message 98; the caller goes on.
void errorreport(const QString& description);

// Availability (enabled states) by mode, filter, marks, data and devices.
void modecontrols();
void filteravail();
void marksavail();
void stateavail();

// Bar direction list, option checks, chart-type bookkeeping.
void filldirlist();
void checkoptions();
QString defhstori(int16_t n);
void rastonot();
void majspelh(const QString& code);

// Chart type at load and availability of the cumulated-curves and
// background-colour boxes.
void rfixop();
void enacoche14();
void enacoche17();

// The eight chart types: button, letter, code, number.
struct ChartType {
    const char* button;
    const char* letter;
    const char* code;
    int16_t number;
};
const std::array<ChartType, 8>& charttypes();

} // namespace graphwin

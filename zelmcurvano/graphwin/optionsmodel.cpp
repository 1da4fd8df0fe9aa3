/*
 * Stores the state of the window's controls and turns each assignment into a notification and,
 * where the run time would raise one, an event. A user action first checks that the control is
 * enabled, then goes through the same setter as code or straight to raise(). A setter stores the
 * new state, calls notify() for the mirroring window, and raises the event last, so a handler that
 * reads the model or assigns to it again meets finished state. One shared model is built on first
 * use and lives until resetoptionsmodel().
 */
#include "zelmcurvano/graphwin/optionsmodel.h"

#include "runtime/errors.h"
#include "zelmcurvano/graphwin/optionsconfirm.h"
#include "zelmcurvano/graphwin/optionstexts.h"

#include <memory>

namespace graphwin {

namespace {

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Null until optionsmodel() is first called and again after a reset; a plain static object could
// not be dropped and rebuilt.
std::unique_ptr<OptionsModel>& current() {
    static std::unique_ptr<OptionsModel> m;
    return m;
}

} // namespace

void installoptionhandlers(OptionsModel& m); // optionshandlers.cpp

// controls_ grows only here. byname_ stores positions in it, and setters keep references across
// handler calls, so adding or reordering controls later would break both.
OptionsModel::OptionsModel() {
    for (const OptDesign& d : optdesigns()) {
        OptControl c;
        c.name = d.name;
        c.kind = d.kind;
        c.frame = d.frame;
        c.left = d.left;
        c.top = d.top;
        c.width = d.width;
        c.height = d.height;
        c.tag = d.tag;
        if (d.kind == OptKind::Combo || d.kind == OptKind::TextBox)
            c.text = d.design;
        else
            c.caption = d.design;
        byname_.insert(c.name.toCaseFolded(), static_cast<int>(controls_.size()));
        controls_.push_back(c);
    }
    // Written straight to the field: no Click is raised, and no handler exists yet.
    control(QStringLiteral("Option4")).value = -1; // selected at design
    // Needs the filled controls_, because on() throws for an unknown name. Handlers must be bound
    // through m: current() is still null here, so calling optionsmodel() would start building
    // another model.
    installoptionhandlers(*this);
    // OK, close and cancel belong to every model, also one made when the
    // window is loaded again.
    bindconfirm(*this);
}

int OptionsModel::indexof(const QString& name) const {
    // Names are looked up on every sync and handler: a folded index, not a
    // walk over the 65 controls.
    const auto it = byname_.constFind(name.toCaseFolded());
    return it == byname_.constEnd() ? -1 : it.value();
}

bool OptionsModel::has(const QString& name) const {
    return indexof(name) >= 0;
}

OptControl& OptionsModel::control(const QString& name) {
    const int i = indexof(name);
    if (i >= 0) return controls_[static_cast<size_t>(i)];
    throw rt::Error(340, QStringLiteral("no control ") + name + QStringLiteral(" on Feuille7"));
}

const OptControl& OptionsModel::control(const QString& name) const {
    return const_cast<OptionsModel*>(this)->control(name);
}

void OptionsModel::notify(const QString& name) {
    if (changed) changed(name);
}

void OptionsModel::setValue(const QString& name, int16_t v) {
    OptControl& c = control(name);
    if (c.kind == OptKind::Option) {
        const bool on = v != 0;
        if (!on) {
            // Deselecting notifies but raises no Click, and may leave the frame with no button
            // selected.
            if (c.value == 0) return;
            c.value = 0;
            notify(c.name);
            return;
        }
        if (c.value != 0) return;
        // The others are cleared before c is set, so the Click handler finds one selected button
        // in the frame. Selecting Option8 while Option4 is on notifies Option4, then Option8, and
        // raises Click for Option8 alone.
        for (OptControl& o : controls_)
            if (o.kind == OptKind::Option && &o != &c && same(o.frame, c.frame) && o.value != 0) {
                o.value = 0;
                notify(o.name);
            }
        c.value = -1;
        notify(c.name);
        raise(c.name, OptEvent::Click);
        return;
    }
    if (c.kind != OptKind::CheckBox) throw rt::Error(438);
    if (v < 0 || v > 2) throw rt::Error(380);
    if (c.value == v) return;
    c.value = v;
    notify(c.name);
    raise(c.name, OptEvent::Click);
}

void OptionsModel::setText(const QString& name, const QString& t) {
    OptControl& c = control(name);
    if (c.kind != OptKind::Combo && c.kind != OptKind::TextBox) throw rt::Error(438);
    if (c.text == t) return;
    c.text = t;
    // The first item equal to the text, case included, becomes the selected one; a text not in the
    // list gives -1.
    if (c.kind == OptKind::Combo) c.listindex = c.items.indexOf(t);
    notify(c.name);
    raise(c.name, OptEvent::Change);
}

void OptionsModel::setListIndex(const QString& name, int index) {
    OptControl& c = control(name);
    if (c.kind != OptKind::Combo && c.kind != OptKind::List) throw rt::Error(438);
    // There is no test for an unchanged index: picking the selected item again raises Click again.
    // An empty list accepts only -1.
    if (index < -1 || index >= c.items.size()) throw rt::Error(380);
    c.listindex = index;
    if (c.kind == OptKind::Combo && index >= 0) c.text = c.items[index];
    notify(c.name);
    raise(c.name, OptEvent::Click);
}

void OptionsModel::clearList(const QString& name) {
    OptControl& c = control(name);
    c.items.clear();
    c.listindex = -1;
    notify(c.name);
}

void OptionsModel::addItem(const QString& name, const QString& item) {
    OptControl& c = control(name);
    c.items << item;
    notify(c.name);
}

void OptionsModel::removeItem(const QString& name, int index) {
    OptControl& c = control(name);
    if (index < 0 || index >= c.items.size()) throw rt::Error(5);
    c.items.removeAt(index);
    // Keeps the same item selected: with listindex 2, removing item 1 gives 1, removing item 2
    // gives -1, removing item 3 leaves 2. No Click is raised.
    if (c.listindex == index)
        c.listindex = -1;
    else if (c.listindex > index)
        --c.listindex;
    notify(c.name);
}

void OptionsModel::setEnabled(const QString& name, bool on) {
    OptControl& c = control(name);
    if (c.enabled == on) return;
    c.enabled = on;
    notify(c.name);
}

void OptionsModel::setVisible(const QString& name, bool on) {
    OptControl& c = control(name);
    if (c.visible == on) return;
    c.visible = on;
    notify(c.name);
}

void OptionsModel::setCaption(const QString& name, const QString& t) {
    OptControl& c = control(name);
    c.caption = t;
    notify(c.name);
}

void OptionsModel::setTooltip(const QString& name, const QString& t) {
    OptControl& c = control(name);
    c.tooltip = t;
    notify(c.name);
}

void OptionsModel::setBackColor(const QString& name, int32_t colour) {
    OptControl& c = control(name);
    c.backcolor = colour;
    notify(c.name);
}

void OptionsModel::userClick(const QString& name) {
    OptControl& c = control(name);
    if (!c.enabled) return;
    switch (c.kind) {
    case OptKind::CheckBox: setValue(c.name, c.value == 1 ? 0 : 1); break;
    // Clicking a button that is already selected ends in setValue() without a Click.
    case OptKind::Option: setValue(c.name, -1); break;
    default: raise(c.name, OptEvent::Click); break;
    }
}

void OptionsModel::userPick(const QString& name, int index) {
    if (!control(name).enabled) return;
    setListIndex(name, index);
}

void OptionsModel::userType(const QString& name, const QString& t) {
    if (!control(name).enabled) return;
    setText(name, t);
}

void OptionsModel::userDblClick(const QString& name) {
    if (!control(name).enabled) return;
    raise(control(name).name, OptEvent::DblClick);
}

void OptionsModel::on(const QString& name, OptEvent ev, std::function<void()> fn) {
    // Takes the control's own spelling, so the plain comparison below finds an earlier handler
    // whatever case the caller used.
    const QString n = control(name).name;
    for (Handler& h : handlers_)
        if (h.name == n && h.ev == ev) {
            h.fn = std::move(fn);
            return;
        }
    handlers_.push_back({n, ev, std::move(fn)});
}

void OptionsModel::raise(const QString& name, OptEvent ev) {
    // Runs a copy, since the handler may call on(), which can replace the stored function or move
    // handlers_ while it is executing.
    std::function<void()> fn;
    for (const Handler& h : handlers_)
        if (same(h.name, name) && h.ev == ev) fn = h.fn;
    if (fn) fn();
}

OptionsModel& optionsmodel() {
    if (!current()) current() = std::make_unique<OptionsModel>();
    return *current();
}

void resetoptionsmodel() {
    // References obtained from optionsmodel() dangle after this; the hooks are a separate static
    // and stay.
    current().reset();
}

OptionsHooks& optionshooks() {
    static OptionsHooks h;
    return h;
}

} // namespace graphwin

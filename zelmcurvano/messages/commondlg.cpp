/*
 * Keeps the settings and results of the file, colour and font dialogs in one object and passes
 * them through seams that ask the user. The cdl functions fill that object, which dialogue1 finds
 * or creates on form 6, run it through setAction and copy the outcome into the shared dlgresult
 * slots. Printer settings take another path: they live in the shared prndlgprops, are reached only
 * for form 6, and are left alone until its made flag is set.
 */
#include "zelmcurvano/messages/commondlg.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"

#include <QFileInfo>

namespace messages {

namespace {
// Fixed words whatever the language, as the font results are stored as text.
QString booltext(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {}

// Runs the dialog the number selects: 1 opens a file, 2 saves one, 3 picks a colour, 4 a font;
// other numbers do nothing. The properties serve as both input and output, and a cancel leaves
// them as they were, raising errCancel only if CancelError is set.
void CommonDialog::setAction(int16_t action) {
    if (action == 1 || action == 2) {
        rt::FileRequest r;
        r.kind = action == 1 ? rt::FileRequest::Open : rt::FileRequest::Save;
        r.title = DialogTitle;
        r.filter = Filter;
        r.filterIndex = FilterIndex;
        r.initDir = InitDir;
        r.fileName = FileName;
        r.defaultExt = DefaultExt;
        r.flags = Flags;
        const rt::FileReply a = rt::fileSeam().ask(r);
        if (a.cancelled) {
            if (CancelError) rt::raise(rt::errCancel);
            return;
        }
        if (a.path.isEmpty()) {
            // a dialog that closed without a name gives no file, not a cancel
            FileName.clear();
            FileTitle.clear();
            return;
        }
        FileName = a.path;
        // The name without its folder: "plots/a.txt" gives "a.txt".
        FileTitle = QFileInfo(a.path).fileName();
    } else if (action == 3) {
        ColourRequest r;
        r.initial = Color;
        r.flags = Flags;
        const ColourReply a = colourSeam().ask(r);
        if (a.cancelled) {
            if (CancelError) rt::raise(rt::errCancel);
            return;
        }
        Color = a.colour;
    } else if (action == 4) {
        FontRequest r;
        r.name = FontName;
        r.size = FontSize;
        r.min = Min;
        r.max = Max;
        r.flags = Flags;
        const FontReply a = fontSeam().ask(r);
        if (a.cancelled) {
            if (CancelError) rt::raise(rt::errCancel);
            return;
        }
        FontName = a.name;
        FontSize = a.size;
        FontBold = a.bold;
        FontItalic = a.italic;
    }
}

std::function<void()>& aboutwindowHook() {
    static std::function<void()> hook;
    return hook;
}

CommonDialog* dialogue1() {
    // Runs before the window is looked up, so a hook can still affect what the lookup finds.
    if (aboutwindowHook()) aboutwindowHook()();
    forms::Form* w = defaultWindow(6);
    if (!w) return nullptr;
    auto* d = w->findChild<CommonDialog*>(QStringLiteral("Dialogue1"));
    if (!d) {
        // Created once as a child of the window, so it is deleted with it; later calls find it by
        // name and get the same settings back.
        d = new CommonDialog(w);
        w->adopt(d, QStringLiteral("Dialogue1"));
    }
    w->load();
    return d;
}

PrinterDialogProps& prndlgprops() {
    return state().prndlgprops;
}

void cdlsetflags(int16_t formno, long flags, const QString& kind) {
    if (formno != 6 || kind != QLatin1String("print") || !prndlgprops().made) return;
    prndlgprops().flags = flags;
}

long cdlgetflags(int16_t formno, long mask, const QString& kind) {
    if (formno != 6 || kind != QLatin1String("print") || !prndlgprops().made) return 0;
    // Gives the bits common to both: flags 6 with mask 4 give 4. A 0 may also mean another form,
    // another kind or settings not yet made.
    return prndlgprops().flags & mask;
}

void cdlprndefault(int16_t formno, int16_t flag) {
    if (formno != 6 || !prndlgprops().made) return;
    prndlgprops().printerdefault = flag;
}

void cdlcancelerr(int16_t formno, int16_t flag, const QString& kind) {
    if (formno != 6) return;
    if (kind == QLatin1String("print")) {
        if (prndlgprops().made) prndlgprops().cancelerror = flag != 0;
        return;
    }
    // Kinds other than "print" share the one dialog object, so the flag holds for its file, colour
    // and font dialogs alike.
    if (CommonDialog* d = dialogue1()) d->CancelError = flag != 0;
}

void cdlfile(int16_t kind, long flags, const QString& title, const QString& filename, const QString& filter,
             int16_t filterindex, const QString& initdir, const QString& defaultext) {
    if (kind != 1 && kind != 2) return;
    CommonDialog* d = dialogue1();
    if (!d) return;
    d->DialogTitle = title;
    d->FileName = filename;
    d->Filter = filter;
    // A 0 here, as for flags below, keeps the value of an earlier call, while the texts are
    // replaced even by empty ones.
    if (filterindex != 0) d->FilterIndex = filterindex;
    d->InitDir = initdir;
    d->DefaultExt = defaultext;
    if (flags != 0) d->Flags = flags;
    d->setAction(kind);
    State& s = state();
    // After a cancel that raises no error, slot 1 receives the name passed in; after a dialog
    // closed without a name it is empty.
    s.dlgresult[1] = d->FileName;
    s.dlgresult[2] = d->FileTitle;
}

void cdlfont(int16_t kind, const QString& fontname, long flags, int16_t size, int16_t min, int16_t max) {
    if (kind != 4) return;
    CommonDialog* d = dialogue1();
    if (!d) return;
    d->FontName = fontname;
    d->FontSize = size;
    d->Min = min;
    d->Max = max;
    if (flags != 0) d->Flags = flags;
    d->setAction(4);
    State& s = state();
    // Slots 5 to 8 take name, size, bold and italic, apart from the file results in 1 and 2.
    s.dlgresult[5] = d->FontName;
    s.dlgresult[6] = rt::CStrSingle(d->FontSize);
    s.dlgresult[7] = booltext(d->FontBold);
    s.dlgresult[8] = booltext(d->FontItalic);
}

void cdlfilename(const QString& filename) {
    if (CommonDialog* d = dialogue1()) d->FileName = filename;
    // Stored even when there is no dialog object, so slot 1 always follows the call.
    state().dlgresult[1] = filename;
}

} // namespace messages

/*
 * Keeps one shared seam each for colour and font requests and supplies the Qt dialogs that can
 * answer them. Requests go through colourSeam() or fontSeam(); installdialogwindows() connects
 * those seams, and the file seam, to the real windows. A dialog that is dismissed comes back as a
 * cancel reply, not as a default choice.
 */
#include "zelmcurvano/messages/dialogseams.h"

#include "forms/controls.h"
#include "forms/filewindow.h"
#include "zelmcurvano/core/state.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>

namespace messages {

rt::Seam<ColourRequest, ColourReply>& colourSeam() {
    static rt::Seam<ColourRequest, ColourReply> s;
    return s;
}
rt::Seam<FontRequest, FontReply>& fontSeam() {
    static rt::Seam<FontRequest, FontReply> s;
    return s;
}
ColourReply showcolourwindow(const ColourRequest& r) {
    QColorDialog dlg(forms::colorFromLong(r.initial), QApplication::activeWindow());
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted || !dlg.selectedColor().isValid()) return ColourReply::cancel();
    // The reply packs red in the low byte again: QColor(0, 128, 255) becomes 0xFF8000.
    return ColourReply::choose(static_cast<int32_t>(forms::colorToLong(dlg.selectedColor())));
}

FontReply showfontwindow(const FontRequest& r) {
    QFont start(r.name);
    // Qt accepts only point sizes above zero, so a size of 0 leaves the font's default.
    if (r.size > 0) start.setPointSizeF(r.size);
    QFontDialog dlg(start, QApplication::activeWindow());
    dlg.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted) return FontReply::cancel();
    const QFont f = dlg.selectedFont();
    float size = static_cast<float>(f.pointSizeF());
    // The size limits the caller gave; the Qt dialog has none of its own.
    if (r.min > 0 && size < r.min) size = r.min;
    // The upper limit is applied last, so it wins if the two conflict.
    if (r.max > 0 && size > r.max) size = r.max;
    return FontReply::choose(f.family(), size, f.bold(), f.italic());
}

void installdialogwindows() {
    rt::fileSeam().set(&forms::showFileWindow);
    // A chooser that names no folder starts beside the data set last used.
    forms::setFileFallbackFolder([] {
        // The state is read when the folder is asked for, not at installation.
        const core::State& s = core::state();
        const QString set = s.curfile.isEmpty() ? s.lastsetpath : s.curfile;
        return set.isEmpty() ? QString() : QFileInfo(set).absolutePath();
    });
    colourSeam().set(&showcolourwindow);
    fontSeam().set(&showfontwindow);
}

} // namespace messages

#pragma once
// The colour and font choosers of the main program: one seam each, beside
// the file chooser of the run-time layer and the printer dialog of the output
// layer (output::printerDialogSeam). The real Qt dialogs are installed by
// installdialogwindows(); tests script the answers.
#include "runtime/seams.h"

#include <QString>
#include <cstdint>

namespace messages {

struct ColourRequest {
    int32_t initial = 0; // red in the low byte
    long flags = 0;
    QString describe() const { return QStringLiteral("colour"); }
};
struct ColourReply {
    int32_t colour = 0;
    bool cancelled = false;
    static ColourReply choose(int32_t c) { return {c, false}; }
    static ColourReply cancel() { return {0, true}; }
};
rt::Seam<ColourRequest, ColourReply>& colourSeam();

struct FontRequest {
    QString name;
    float size = 8;
    int16_t min = 0, max = 0; // size limits, 0 for none
    long flags = 0;
    QString describe() const { return QStringLiteral("font: ") + name; }
};
struct FontReply {
    QString name;
    float size = 0;
    bool bold = false, italic = false;
    bool cancelled = false;
    static FontReply choose(QString n, float s, bool b = false, bool i = false) {
        return {std::move(n), s, b, i, false};
    }
    static FontReply cancel() { return {QString(), 0, false, false, true}; }
};
rt::Seam<FontRequest, FontReply>& fontSeam();

// The real colour and font windows: shown modally on the request's colour
// or font; the font's size is kept within the request's limits.
ColourReply showcolourwindow(const ColourRequest& r);
FontReply showfontwindow(const FontRequest& r);

// Installs the Qt colour and font dialogs behind the two seams, and the
// real file dialog behind the file seam.
void installdialogwindows();

} // namespace messages

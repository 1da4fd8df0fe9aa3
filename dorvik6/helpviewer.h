#pragma once
// The help viewer: the system's help text (rich text, one file per
// language) in a modal window with find, copy, font and print, and the
// search routine of its find window.
#include "runtime/seams.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

namespace dorvik {

// The help file names, and the folders: the override of defexwindows when
// set, else the user's own help folder when the file is there, else the
// installation's help folder.
QString helpFileName(int32_t lang); // "Zelm-cva.rtf" or "Zelm-cvf.rtf"
QString helpFilePath(int32_t lang);
// Where the modified copy "Zelm-cvc.rtf" goes: the override when it is set
// and not the installation's folder, else the user's own help folder.
QString helpSaveFolder();

// The search of the find window.
struct SearchOptions {
    bool forward = true, wholeWord = false, matchCase = false;
};
struct SearchOutcome {
    int code = 2; // 1 found, 0 not found inside the range left, 2 not found at all
    int position = -1;
    int remaining = 0;
};
// Every character but 0-9, A-Z and a-z delimits words.
bool isWordDelimiter(QChar c);
// Searches text from the selection (start, length) in the option's
// direction. progress, when given, is told the remaining count and the
// position now and then.
SearchOutcome searchText(const QString& text, int selStart, int selLength, const QString& what,
                         const SearchOptions& options, int lastRemaining,
                         const std::function<void(int remaining, int position)>& progress = {});

// The print dialog of the viewer: what it is asked and what the user chose.
struct HelpPrintRequest {
    int32_t lang = 70;
    bool hasSelection = false;
    bool landscape = false;
    QString describe() const { return QStringLiteral("help print dialog"); }
};
struct HelpPrintReply {
    bool accepted = false;
    bool selectionOnly = false; // "selection" chosen in the dialog
    bool toFile = false;        // "print to file" ticked: the rich text is saved instead
    QString pdfPath;            // print into this PDF file instead of a printer
    QString printerName;        // the printer otherwise (empty: the default one)
    static HelpPrintReply cancel() { return {}; }
    static HelpPrintReply pdf(QString path, bool selection = false) {
        return {true, selection, false, path, {}};
    }
    static HelpPrintReply file() { return {true, false, true, {}, {}}; }
};
rt::Seam<HelpPrintRequest, HelpPrintReply>& helpPrintSeam();

// The font dialog of the viewer.
struct HelpFontRequest {
    QFont initial;
    QString describe() const { return QStringLiteral("help font dialog"); }
};
struct HelpFontReply {
    bool accepted = false;
    QFont font;
};
rt::Seam<HelpFontRequest, HelpFontReply>& helpFontSeam();

// The body of assistance: opens the viewer modally.
void openHelp(int16_t lang);

} // namespace dorvik

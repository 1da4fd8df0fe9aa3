#pragma once
// The transfer of the selected records into a new data set: the questions
// of folder and layout on the asking browser, the point records at their
// final places and the set's parameter, curve and comment records.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace extdata {

// The two browsers that end an import: Feuille4 (progimport: window 4,
// targets 41-43, companions essai2..4) and Feuille10 (the ADO import finish:
// window 10, targets 101-103, companions essai.xy2..4).
enum class Asker { feuille4, feuille10 };

// How the transfer ended: `done` after message 467 (the caller runs its end
// routine), `left` on an early exit (abort or stop after a show, the folder
// dialog closed, a file not opened: the caller returns at once).
enum class TransferEnd { done, left };

// Runs the transfer from its folder question on. Reads core curfile,
// titlefile, nbcourbes and the import's ptnew, curvepoints and tablename.
TransferEnd transferrecords(Asker who);

// The browser used as a console (question area, count area, field area and
// the answer box Texte1), shared by the import's questions.
struct AskWindow {
    int16_t form, question, count, field;
};
AskWindow askwindow(Asker who);
// Texte1 := text.
void setanswerbox(Asker who, const QString& text);
// Texte1 emptied, the question area cleared, the lines printed and, with a
// default, message 728 and the default after them (defanswer set).
void askprint(Asker who, const QStringList& lines, const QString* dflt = nullptr);
// The modal show; false after an abort or stop (the window unloaded).
bool askshow(Asker who, int16_t wait = 0);
// Message 29 in the "cancel" box: the user went one step back.
void annulnote();
// A whole number from a typed answer (halves to even); false when the text
// is not a number.
bool wholeanswer(QString text, int32_t& value);

} // namespace extdata

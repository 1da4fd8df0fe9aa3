#pragma once
// What of a window's texts a person cannot read: a text its control or the
// window cuts (measured with the control's font, word wrap counted), two
// texts drawn over each other (controls, or lines the program drew on a
// picture), a line drawn past its picture's right edge, and captions in the
// language the program does not speak.
#include <QStringList>
#include <QWidget>

namespace acc {

// One finding a line, each naming the control and its text; empty when
// every text is whole, apart and in the run's language. `shared` lists
// captions that are the same in both languages (names of things), which the
// language check lets pass.
QStringList textfaults(QWidget* w, const QStringList& shared = {});

// The words of the other language found in a caption (lower case), empty
// when it reads as the run's language.
QStringList foreignwords(const QString& caption, bool french);

} // namespace acc

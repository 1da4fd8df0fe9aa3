#pragma once
// How the command rows look at the program's windows: which one takes the
// keys now, what it says, and where its answer goes.
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace acc {

class Script;

// A text as one line: the boxes wrap theirs, after a hyphen or a blank.
QString flat(QString t);
// Whether the window's name is `what` or one of its texts holds it.
bool shows(QWidget* w, const QString& what);
// The window that takes the user's keys and clicks now: the active modal
// one, or else the most recent window shown.
QWidget* topWindow();
// The visible one-line answer box of a window, or nullptr.
QLineEdit* answerBox(QWidget* w);
// The folder of the set given at start, where the file dialog opens.
QString setsFolder();
// The window's answer box clicked, what it offers replaced by `text`, then
// Return; false when the window has no answer box.
bool typeAnswer(QWidget& w, const QString& text);
// The start up to the main window: a first start shows its notice, and a
// set given at start offers its plot or the main menu (its right-hand
// picture leads there); `mainBack` tells the main window is back.
void pastStart(Script& s, const std::function<QWidget*()>& mainBack);

} // namespace acc

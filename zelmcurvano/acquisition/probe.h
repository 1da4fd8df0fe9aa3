#pragma once
// The wizard's probe of the numeric component: it makes sure the one
// instance exists, and offers to register the component when it is not.
#include <QString>
#include <QStringList>
#include <functional>

namespace acquisition {

// Leaves the instance made, or the abort switch "O", or (the user declined
// to register) neither.
void trelvanprobe();

// The registration program in the program's folder and its arguments.
// setregisterfolder replaces that folder (tests); empty restores it.
void setregisterfolder(const QString& folder);
QString registertool();
QStringList registerargs();

// Runs a program with its arguments, no shell, and waits for it: empty on
// success, else why it failed. Tests replace it.
using RunProgram = std::function<QString(const QString& program, const QStringList& args)>;
RunProgram& runprogramhook();

} // namespace acquisition

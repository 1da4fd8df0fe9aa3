#pragma once
// TRELVANZ: the main program's side of the numeric and calendar component.
// The component registries name the library that serves the class trelvan:
// the user's, then the system's, as a machine-wide registration would. The
// library is loaded only from the installation's folders, and the one
// instance trelvanobj is made through its factory at its first use.
#include "pivrelaa/trelvan.h"

#include <QString>
#include <QStringList>

namespace core {

// The folders a component library may be loaded from: the program's folder
// and the installation's library folder.
QStringList trelvanfolders();
// Replaces them (tests); an empty list restores the installation's folders.
void settrelvanfolders(const QStringList& folders);

// The registry files read, in order: the user's, one in each system
// configuration folder (XDG_CONFIG_DIRS, /etc/xdg by default), then the one
// in the installation's own configuration folder.
QStringList trelvanregistries();

// The library the registries name for the class, checked: it exists and lies
// in one of trelvanfolders(); a name without a folder is the library of that
// name there. The first entry that passes is taken, the user's before the
// system's. Empty, with the reason in why, when none passes: that of the
// first entry naming the class, or that the class is not registered.
QString trelvanlibrary(QString* why = nullptr);

// The program's one instance, made at its first use. Raises rt::Error 429
// (cannot create the object), with the reason as its description, when the
// class is not registered, the library is refused or makes no instance.
pivrelaa::trelvan& trelvanobj();
// True once the instance exists.
bool trelvanexists();
// Ends the instance and lets the library go (tests; the end of the program).
void trelvanrelease();

} // namespace core

#pragma once
// TRELVANZ: the main program's side of the numeric and calendar component.
// The component registry names the library that serves the class trelvan;
// the library is loaded only from the installation's folders, and the one
// instance trelvanobj is made through its factory at its first use.
#include "pivrelaa/trelvan.h"

#include <QString>
#include <QStringList>

namespace core {

// The folders a component library may be loaded from: the program's folder
// and its lib folder.
QStringList trelvanfolders();
// Replaces them (tests); an empty list restores the installation's folders.
void settrelvanfolders(const QStringList& folders);

// The library the registry names for the class, checked: it exists and lies
// in one of trelvanfolders(). Empty, with the reason in why, otherwise.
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

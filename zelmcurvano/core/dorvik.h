#pragma once
// The main program's side of the companion library: dorvik6 is opened by
// name at run time from the program's own folder (or its lib folder), and
// every export is resolved before any is called. A library that is missing,
// or lacks one export, is refused whole with a message that says which.
#include "dorvik6/exportlist.h"
#include "dorvik6/exports.h"

#include <QString>
#include <QStringList>

namespace core {

// Every export of the library, resolved by name.
struct DorvikExports {
#define DORVIK_POINTER(name) decltype(&::name) name = nullptr;
    DORVIK_EXPORTS(DORVIK_POINTER)
#undef DORVIK_POINTER
};

// Where the library is looked for, in order: the program's folder, then
// its lib folder (or the folders a test put in their place; empty restores).
QStringList dorvikfolders();
void setdorvikfolders(const QStringList& folders);

// Loads the library from the first of the folders that holds it and
// resolves every export. False, with the reason in why (in the current
// language), when no folder holds it, it cannot be loaded, or an export is
// missing; nothing stays loaded then. True at once when already loaded.
bool loaddorvikfrom(const QStringList& folders, QString* why = nullptr);
bool loaddorvik(QString* why = nullptr);

// The exports, loading the library at the first use. Raises rt::Error (53
// when the library is missing, 453 when an export is missing, 48 when it
// cannot be loaded) with the reason as its description.
const DorvikExports& dorvik();

bool dorvikloaded();
QString dorvikpath(); // the file loaded, empty when none
// Forgets the library, so that the next use loads again (tests load another
// one afterwards); its code stays in memory.
void unloaddorvik();

} // namespace core

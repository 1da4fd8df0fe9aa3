#pragma once
// Texts about a data set shared with other users that the numbered catalogue
// has no number for, written in its style and chosen by the language as
// getmsg chooses.
#include <QString>

namespace core {

// The question before a save over a set that another user or program has
// replaced since this instance opened it (Yes, No, Cancel).
QString setreplacedmsg(const QString& path);

// The offer of the unsaved changes an interrupted session left (Yes, No).
QString leftovermsg(const QString& path);

// What an interrupted session left was found damaged: it is not taken back,
// it is kept aside in the folder kept, and the set is unchanged.
QString damagedleftovermsg(const QString& path, const QString& kept);

// A failed change of the set's work files could not be undone (error, when
// given, is the undo's own): the unsaved changes are not saved and are kept
// aside.
QString undofailedmsg(const QString& path, const QString& error);

} // namespace core

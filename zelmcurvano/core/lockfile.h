#pragma once
// The lock file B + "0" that counts the users of a data set, and the
// deletion of the set's companion files. Every change of the count runs
// under an OS file lock, so two instances never lose a count.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace core {

// Base of the companion names: B, or under fallback mode a name in the
// fallback folder that also depends on the set's folder, so that two sets of
// one name in two folders never share companions.
QString companionbase();

// The path of this instance's companion with the given character ('2' .. '7').
QString companionname(QChar ch);

// The two names the set's lock may have: B + "0" beside the set, and its
// name in the fallback folder.
QStringList setlocknames();

// Takes back one count of an instance that ended without counting out (the
// lock is removed when it was the last). Only a lock record in a plain file
// of the user's (not a link) is changed.
void lockgiveback(const QString& path);

// Counts the user in. 1 counted in; 0 declined or the lock's name taken by a
// link (abortflag "O", lockname emptied); the negated error number when the lock file cannot be opened.
int16_t lockopen();

// Counts the user out of the lock named by lockname and forgets its name.
// With other users still counted, writes the count less one, shows message
// 1333 and returns true; otherwise deletes the lock file and returns false.
bool lockcountout();

// Deletes the files named by lockname, curfile2..curfile6 and tuningfile and
// this instance's workspace, and forgets their names; errors are ignored.
void killcompanions();

// Counts out (the last user out deletes the lock) and deletes this
// instance's companions, which no other instance uses.
void releaseset();

// Lets go of the set in use (the main file itself is kept): counts this
// instance out; changes not yet in the main file stay in the workspace for
// the next open to offer back, otherwise the companions go. Afterwards no set
// is open and no companion is named.
void letgoofset();

// The "unlock" command: removes the lock file of a chosen set.
void unlock();

// The count stored in a lock file, 0 when it is missing or short.
int16_t readlockcount(const QString& path);

} // namespace core

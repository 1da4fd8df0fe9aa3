#pragma once
// The seal of a workspace: a manifest of its members written whole, which
// the next open believes a leftover by, and the sealed content of each
// member kept beside it while a command after the seal changes it.
// workcopy.h brings these in for its callers.

namespace core {

// Marks the workspace's present state whole: a manifest of its files (each
// one's size and checksum) written last and synced, so that the next open
// believes a leftover only as it was at its last seal. Made at the end of a
// command and before a save; nothing when nothing was written since. Where
// the workspace's folder refuses it, the seal goes to the fallback folder.
void sealworkspace();
// A box that only informs, shown while no file is open for writing: the
// command's work is done and it only tells so. Sealed before the box, so
// that a kill while it is up keeps the command.
void sealbeforebox();
// The set was saved from the workspace: nothing of it is left to offer back.
void workspacesaved();

} // namespace core

/*
 * Keeps a process-wide list of library states and lets a guard copy them and put them back.
 * Libraries add and remove entries by number; the guard notes the numbers present at its start and
 * compares them at its end. A mutex covers the list, and the callbacks run while it is held.
 */
#include "runtime/libstates.h"

#include <algorithm>
#include <mutex>

namespace rt {

namespace {

struct Entry {
    int id;
    LibraryState state;
};

struct Registry {
    std::mutex m;
    // Numbers only go up and are not used again, so a removed number cannot come to mean a later
    // library.
    int next = 0;
    std::vector<Entry> entries;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The entry of id, or nullptr once its library has taken it out.
Entry* find(Registry& r, int id) {
    auto it = std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == r.entries.end() ? nullptr : &*it;
}

} // namespace

int addLibraryState(LibraryState s) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    r.entries.push_back({++r.next, std::move(s)});
    return r.next;
}

void removeLibraryState(int id) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    std::erase_if(r.entries, [id](const Entry& e) { return e.id == id; });
}

std::vector<std::string> libraryStates() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    std::vector<std::string> out;
    for (const Entry& e : r.entries) out.push_back(e.state.library);
    return out;
}

LibraryStatesGuard::LibraryStatesGuard() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    for (const Entry& e : r.entries) {
        // Runs under a mutex that is not recursive, so keep, back and reset must not add, remove
        // or list states.
        e.state.keep();
        kept_.push_back(e.id);
    }
}

LibraryStatesGuard::~LibraryStatesGuard() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    for (const Entry& e : r.entries)
        if (std::find(kept_.begin(), kept_.end(), e.id) == kept_.end()) e.state.reset();
    // Looked up again by number, since an entry may have gone since the copy was made.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
        if (Entry* e = find(r, *it)) e->state.back();
}

} // namespace rt

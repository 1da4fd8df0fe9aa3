#pragma once
// The States of the libraries beneath the program (forms, the companion
// library): each library hands its State in from its state.cpp, so that the
// tests' guard copies them before a test and puts them back after it. The
// companion library is opened at run time and may be closed again: its
// State leaves the list when it goes, and a copy is kept by the library that
// owns it, never by the guard.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A library's State as the guard reaches it.
struct LibraryState {
    std::string library;
    std::function<void()> reset; // puts a fresh State in
    std::function<void()> keep;  // pushes a copy of the State
    std::function<void()> back;  // puts the last copy kept back and drops it
};

// Hands a State in; the number it returns takes it out again.
int addLibraryState(LibraryState s);
void removeLibraryState(int id);
// The libraries whose State is handed in now, in the order of the hand-ins.
std::vector<std::string> libraryStates();

// Every library's State copied while it lives and put back when it ends; a
// State handed in meanwhile is reset, one taken out is passed over.
class LibraryStatesGuard {
  public:
    LibraryStatesGuard();
    ~LibraryStatesGuard();
    LibraryStatesGuard(const LibraryStatesGuard&) = delete;
    LibraryStatesGuard& operator=(const LibraryStatesGuard&) = delete;

  private:
    std::vector<int> kept_;
};

// One of these stands in each library's state.cpp.
template <class State, State& (*get)()> class RegisteredLibraryState {
  public:
    explicit RegisteredLibraryState(const char* library)
        : id_(addLibraryState({library, [] { get() = State{}; }, [this] { copies_.push_back(get()); },
                               [this] {
                                   if (copies_.empty()) return;
                                   get() = copies_.back();
                                   copies_.pop_back();
                               }})) {}
    ~RegisteredLibraryState() { removeLibraryState(id_); }
    RegisteredLibraryState(const RegisteredLibraryState&) = delete;
    RegisteredLibraryState& operator=(const RegisteredLibraryState&) = delete;

  private:
    std::vector<State> copies_;
    const int id_;
};

} // namespace rt

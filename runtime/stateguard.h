#pragma once
// Copies a subsystem's shared state and puts it back when it ends: for tests
// that need a clean or saved state.

namespace rt {

template <class State, State& (*get)()> class StateGuard {
  public:
    StateGuard() : saved_(get()) {}
    ~StateGuard() { get() = saved_; }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

  private:
    State saved_;
};

} // namespace rt

#pragma once
// Where a failure that escaped an event handler goes (GuardedApplication,
// runtime/eventguard.h); the program sets it to its error report. Unset, the
// failure goes on as before.
#include <exception>
#include <functional>

namespace rt {

std::function<void(std::exception_ptr)>& eventFailureHook();

} // namespace rt

#pragma once
// The error report of a failure that escaped an event handler.
#include <exception>

namespace core {

// A failure that escaped an event handler (a click, a key, a timer): the
// retry question as runwhole asks it, so the module ends as its own error
// report would end it. A failure that is no run-time error counts as an
// internal error (51).
void eventfailure(std::exception_ptr failure);

} // namespace core

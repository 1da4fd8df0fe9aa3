#pragma once
// A procedure body written as a short sequence of steps, so that an error
// handler can go on with the statement after the failing one: each step runs
// in turn; a step that raises rt::Error is handed to the question, which
// answers true to go on with the next step or false to leave the body.
#include "runtime/errors.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace rt {

using Step = std::function<void()>;
// The error question: true goes on with the next step, false abandons.
using StepQuestion = std::function<bool(const Error&)>;

// Runs the steps in order. Returns true when the body ran to its end (some
// steps may have failed and been passed over), false when the question gave
// it up; the steps after the failing one then do not run. Only rt::Error is
// caught: anything else, and an error raised inside the question itself,
// goes on to the caller.
template <class Range> bool runSteps(const Range& steps, const StepQuestion& question) {
    for (const auto& step : steps) {
        std::optional<Error> failure;
        try {
            step();
        } catch (const Error& e) { failure = e; }
        // Asked outside the catch, so that an error of the question is not
        // mistaken for one of the step.
        if (failure && !question(*failure)) return false;
    }
    return true;
}

inline bool runSteps(std::initializer_list<Step> steps, const StepQuestion& question) {
    return runSteps<std::initializer_list<Step>>(steps, question);
}

} // namespace rt

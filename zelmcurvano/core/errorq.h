#pragma once
// The error question that a failing procedure asks, and its recovery: Yes
// goes on with the step after the failing one, No abandons the command.
#include "runtime/errors.h"
#include "runtime/steps.h"

#include <QString>
#include <functional>
#include <initializer_list>

namespace core {

// The three forms of the question: retry (most module procedures),
// continue (start-up and shared routines), unexpected (the grid, the
// number-base tool and a few windows).
enum class ErrForm { Retry, Continue, Unexpected };

// Builds errwhere from the current-procedure names. With the debug switch
// off (the delivered build) it is empty.
void seterrwhere();

// The question's text for an error, in the current language; calls seterrwhere.
QString errquestiontext(ErrForm form, const rt::Error& e);

// Shows the question (title message 98, Yes and No) and answers true for Yes.
bool errquestion(ErrForm form, const rt::Error& e);

// The path after No: counts the command for the retry and unexpected forms,
// sets abortflag "O", puts the mouse pointer back for the unexpected form,
// then finmodule.
void errrecover(ErrForm form);

// The question and, on No, the recovery: true to go on, false when the
// command was abandoned. The question to pass to rt::runSteps.
bool errreport(ErrForm form, const rt::Error& e);

// Runs a procedure body step by step with the error question of the form.
// Returns false when the user abandoned (the recovery has run).
bool runsteps(ErrForm form, std::initializer_list<rt::Step> steps);

// Runs a module whose loops cannot resume in the middle: on a failure the
// retry question's Yes ends the run as it stands, No abandons it.
void runwhole(const std::function<void()>& body);

} // namespace core

#pragma once
// The input prompt: one typed value asked in the small modal window
// feuille13, through the prompt seam.
#include "runtime/seams.h"

#include <QString>

namespace messages {

// Asks for one value: the reply, the empty text for Cancel (or an empty
// field), the default when the window was closed by its box without
// quitting (promptclosed "O", switch 3), and the empty text when the abort
// or stop switch is set. left and top in twips; both 0 or less centre it.
QString inputdlg(const QString& prompt, const QString& title, const QString& dflt, float left, float top);
// The same for a password: the field shows a mask in place of what is typed.
QString inputsecret(const QString& prompt, const QString& title);

// The seam's answerer: the window feuille13.
rt::PromptReply promptturn(const rt::PromptRequest& req);
void installpromptwindow();

} // namespace messages

#pragma once
// Small helpers the regression-on-classes files share: a message and a text
// in the current language, and a yes-or-no question.
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <QString>

namespace regclass {

using core::french;
using core::msg;
using core::tr2;
// Message text with Yes and No under message title; true on Yes.
inline bool yes(int text, int title) {
    return core::showmsg(1, msg(text), 36, msg(title)) == rt::btnYes;
}

} // namespace regclass

// Editors not written yet: each says so and sends the user back to the menu.
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"

namespace listedit {

namespace {
void notyet() {
    core::showmsg(1,
                  french() ? QStringLiteral("Cette modification n'est pas encore disponible.")
                           : QStringLiteral("This edition is not available yet."),
                  64, btext(37));
    core::state().abortflag = QStringLiteral("files");
}
} // namespace

void linedit() {
    notyet();
}

} // namespace listedit

/*
 * Registers the command word "programme" so that it runs modifmain() and drops its argument.
 */
#include "zelmcurvano/listedit/install.h"

#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"

namespace listedit {

void installcommands() {
    core::setcommand(QStringLiteral("programme"), [](const QString&) { modifmain(); });
}

} // namespace listedit

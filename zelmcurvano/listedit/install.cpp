#include "zelmcurvano/listedit/install.h"

#include "zelmcurvano/core/PRINCIPZ.h"
#include "zelmcurvano/listedit/editors.h"

namespace listedit {

void installcommands() {
    core::setcommand(QStringLiteral("programme"), [](const QString&) { modifmain(); });
}

} // namespace listedit

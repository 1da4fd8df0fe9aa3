// The listing module's command words.
#include "zelmcurvano/listedit/LISTZ.h"

#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/console.h"

namespace listedit {

void installlistings() {
    core::setcommand(QStringLiteral("progintero"), [](const QString&) { interomain(); });
    core::setcommand(QStringLiteral("paramfile"), [](const QString&) { paramlisting(); });
    messages::okrightclick() = [] { listjump(); };
}

} // namespace listedit

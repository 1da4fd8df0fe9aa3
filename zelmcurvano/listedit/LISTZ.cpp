// The listing module's command words.
#include "zelmcurvano/listedit/LISTZ.h"

#include "zelmcurvano/messages/console.h"

namespace listedit {

void installlistings() {
    messages::okrightclick() = [] { listjump(); };
}

} // namespace listedit

#include "zelmcurvano/core/language.h"

#include "runtime/errors.h"
#include "runtime/platformlang.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace core {

std::function<void()>& langbuttonsHook() {
    static std::function<void()> hook;
    return hook;
}

QString langfromsetting(const QString& stored) {
    if (stored == QLatin1String("fra")) return QStringLiteral("F");
    if (stored == QLatin1String("usa")) return QStringLiteral("U");
    return QStringLiteral("A");
}

int16_t langchar() {
    const QString& l = state().lang;
    return l.isEmpty() ? int16_t(70) : static_cast<int16_t>(l[0].unicode());
}

void setlanguage() {
    State& s = state();
    s.rdbuf.fill(0);
    const QString stored = readtextkey(keyLanguage);
    s.pictext = QStringLiteral(".gif");
    s.lang = langfromsetting(stored);
    rt::usePlatformFrench(french());
}

void langdialog() {
    State& s = state();
    s.cmdword.clear();
    QString proposed;
    if (!french())
        proposed = QStringLiteral("F");
    else
        proposed = s.engvariant.isEmpty() ? QStringLiteral("A") : s.engvariant;
    try {
        for (;;) {
            rt::PromptRequest req;
            req.prompt = core::msg(1380);
            req.title = core::msg(1381);
            req.defaultText = proposed;
            const rt::PromptReply reply = rt::promptSeam().ask(req);
            const QString c = reply.cancelled || reply.closed ? QString() : reply.text.left(1).toUpper();
            if (c.isEmpty()) {
                s.cmdcount += 1;
                return;
            }
            if (c == QLatin1String("A") || c == QLatin1String("U") || c == QLatin1String("F")) {
                if (c == QLatin1String("F")) {
                    s.lang = QStringLiteral("F");
                } else {
                    s.engvariant = c;
                    s.lang = QStringLiteral("A");
                }
                if (s.lang == QLatin1String("A")) s.cmdcount = 0;
                rt::usePlatformFrench(french());
                if (langbuttonsHook()) langbuttonsHook()();
                return;
            }
            if (showmsg(1, core::msg(812), 36, core::msg(98)) != rt::btnYes) {
                s.cmdcount += 1;
                return;
            }
        }
    } catch (const rt::Error& e) { showmsg(0, e.description(), 16, QStringLiteral("information")); }
}

} // namespace core

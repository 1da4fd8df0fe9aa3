/*
 * Sends the library's notices as message requests inside guardedVoid, and turns codestr paths into
 * mapped ones.
 */
#include "dorvik6/notice.h"

#include "dorvik6/boundary.h"
#include "runtime/paths.h"
#include "runtime/seams.h"

namespace dorvik {

void notice(const QString& text, bool warn, const QString& title) {
    guardedVoid([&] {
        rt::MessageRequest r;
        r.lang = lastLang();
        r.text = text;
        r.caption = QStringLiteral("Zelm-Curvano");
        r.title = title;
        r.widthHint = static_cast<int16_t>(text.size());
        r.style = {'a', static_cast<int16_t>(warn ? 'c' : 'd'), 'a', 'a'};
        r.wantAnswer = true;
        rt::messageSeam().ask(r);
    });
}

QString pathFromCodes(const int16_t* path) {
    const QString p = fromcodestr(path).trimmed();
    // A path of nothing but blanks comes back empty, without passing through mapFixedPath.
    return p.isEmpty() ? p : rt::mapFixedPath(p);
}

} // namespace dorvik

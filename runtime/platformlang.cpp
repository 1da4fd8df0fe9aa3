/*
 * Loads and unloads Qt's French translator and remembers which language was asked last. The wish
 * is recorded before a step can fail, so platformFrenchAsked and platformFrench differ after a
 * failed load.
 */
#include "runtime/platformlang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace rt {

namespace {

// The application owns the translator; the QPointer turns null when both are destroyed, so no
// dangling pointer is kept and a later request loads again.
QPointer<QTranslator>& installed() {
    static QPointer<QTranslator> t;
    return t;
}

bool& asked() {
    static bool french = false;
    return french;
}

} // namespace

bool usePlatformFrench(bool french) {
    asked() = french;
    QPointer<QTranslator>& t = installed();
    if (!french) {
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        return true;
    }
    if (t) return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    auto* fresh = new QTranslator(app);
    if (!fresh->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete fresh;
        return false;
    }
    QCoreApplication::installTranslator(fresh);
    t = fresh;
    return true;
}

bool platformFrench() {
    return !installed().isNull();
}

bool platformFrenchAsked() {
    return asked();
}

} // namespace rt

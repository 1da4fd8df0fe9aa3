#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/MESSAGIZ.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"

#include <QFile>
#include <QWidget>

namespace core {

namespace {

QString option(const QString& chosen, const QString& atstart) {
    return chosen.isEmpty() ? atstart : chosen;
}

} // namespace

std::function<QWidget*()>& mainwindowhook() {
    static std::function<QWidget*()> hook;
    return hook;
}

void quitall(QWidget* window) {
    // A form is unloaded (its registry entry with it); inside its own close
    // the unload is already under way.
    if (auto* form = qobject_cast<forms::Form*>(window))
        form->unload(forms::unloadCode);
    else if (window)
        window->hide();
    closeapp();
}

void closeapp() {
    auto& s = state();
    savetunings();
    s.stopflag = QStringLiteral("o");
    closefile(0);
    if (s.emptyset == QLatin1String("o")) {
        // Only the last user out may delete the set's own file.
        if (!s.curfile.isEmpty() && (s.lockname.isEmpty() || readlockcount(s.lockname) < 2))
            QFile::remove(s.curfile);
        s.emptyset.clear();
        releaseset();
    } else {
        regroupement();
    }
    // A workspace the regrouping left (nothing to do, or refused): changes stay for
    // the next open to offer back, anything else goes.
    if (!s.workdir.isEmpty()) {
        bool changed = false;
        for (int i = 1; i <= 15; ++i) changed = changed || s.modtable[i];
        if (changed)
            detachworkspace();
        else
            dropworkspace();
    }
    QString language = QStringLiteral("undef");
    if (french())
        language = QStringLiteral("fra");
    else if (s.lang == QLatin1String("A"))
        language = QStringLiteral("eng");
    else if (s.lang == QLatin1String("U"))
        language = QStringLiteral("usa");
    writetextkey(keyLanguage, language);
    writetextkey(keyFont, s.fontname + QLatin1Char('-') + rt::CStr(s.fontsize) + QStringLiteral("-normal"));
    const auto yes = [](const QString& v) { return v == QLatin1String("o"); };
    writenumkey(keyCompression, yes(option(s.choicecompress, s.optcompress)) ? 1 : 0);
    writenumkey(keyStdColours, yes(option(s.choicestdcolours, s.optstdcolors)) ? 1 : 0);
    writenumkey(keyBitmaps8, yes(option(s.choice8bit, s.opt8bit)) ? 0 : 1);
    if (mainwindowhook()) {
        QWidget* w = mainwindowhook()();
        if (w && w->isVisible()) w->hide();
    }
    s.cmdword = QStringLiteral("progdied");
}

} // namespace core

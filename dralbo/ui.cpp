#include "dralbo/ui.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"

namespace dralbo {

int16_t msgbox(const QString& text, int16_t buttons, int16_t icon, const QString& title) {
    rt::MessageRequest r;
    r.lang = state().convlang == QLatin1String("F") ? 70 : 65;
    r.text = text;
    r.caption = QStringLiteral("dralbo");
    r.title = title;
    r.lineCount = static_cast<int16_t>(text.count(QLatin1Char('\n')));
    r.style = {buttons, icon, 0, 0};
    r.wantAnswer = buttons != buttonsOK;
    return rt::messageSeam().ask(r);
}

QString inputbox(const QString& prompt, const QString& title, const QString& defaultText) {
    rt::PromptRequest r;
    r.prompt = prompt;
    r.title = title;
    r.defaultText = defaultText;
    const rt::PromptReply a = rt::promptSeam().ask(r);
    return a.cancelled || a.closed ? QString() : a.text;
}

QString opendialog() {
    rt::FileRequest r;
    r.kind = rt::FileRequest::Open;
    const rt::FileReply a = rt::fileSeam().ask(r);
    return a.cancelled ? QString() : a.path;
}

QString bi(const QString& fr, const QString& en) {
    return state().convlang == QLatin1String("F") ? fr : en;
}

void endutility() {
    rt::fileCloseAll();
    state().quitrequested = true;
    throw QuitUtility{};
}

QString fullname(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool companionname(const QString& name) {
    if (name.isEmpty()) return false;
    const QChar c = name.back();
    return c == QLatin1Char('2') || c == QLatin1Char('3') || c == QLatin1Char('4') || c == QLatin1Char('5');
}

void errorquestion(const QString& description, int stage, const QString& file) {
    const QString q = QStringLiteral("erreur : ") + description + QStringLiteral(" survenue ligne : ") +
                      QString::number(stage) + QStringLiteral(" fichier en cours :") + file +
                      QStringLiteral(" ; voulez-vous poursuivre ?");
    if (msgbox(q, buttonsYesNo, iconError, QStringLiteral("message d'erreur")) != rt::btnYes) endutility();
    rt::fileCloseAll();
}

} // namespace dralbo

#pragma once
// The web-service tests' fixture: a fresh program state with the window
// registry, window 12 and "progsoap" installed, a private folder, and the
// message boxes answered by key and recorded.
#include "forms/driver.h"
#include "forms/form.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/webservice/state.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace soaptest {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using core::msg;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

class SoapTest : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    QStringList boxes;
    std::vector<std::pair<QString, int16_t>> replies; // first box whose text holds the key

    SoapTest() {
        testsupport::freshstate();
        core::state().lang = QStringLiteral("A");
        messages::installWindowProvider();
        webservice::installhooks();
        rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            boxes << r.text;
            for (const auto& [key, reply] : replies)
                if (r.text.contains(key)) return reply;
            return rt::btnOK;
        });
    }
    ~SoapTest() override {
        rt::fileCloseAll();
        messages::resetWindows();
        rt::messageSeam().set({});
    }
    bool shown(int n) const {
        const QString t = msg(n).left(30);
        for (const QString& b : boxes)
            if (b.contains(t)) return true;
        return false;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromUtf8(t)); }
    // The two console turns of the command: the introduction, then the re-use question.
    static void intro(Console& c, rt::ConsoleReply reuse) {
        c.expect(QString(), say(""));
        c.expect(QString(), std::move(reuse));
    }
    static QPushButton* button(forms::Form& f, const char* name, int index = -1) {
        return f.find<QPushButton>(QString::fromLatin1(name), index);
    }
    static QLineEdit* text1(forms::Form& f, int index) {
        return f.find<QLineEdit>(QStringLiteral("Text1"), index);
    }
};

} // namespace soaptest

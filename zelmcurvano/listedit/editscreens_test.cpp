// The editor's screens on the graph window's picture, against golden
// transcripts: the parameter list and the comment editor's pages.
#include "zelmcurvano/listedit/editors.h"

#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/listfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

namespace listedit {
namespace {

class EditScreens : public EditSession {
  protected:
    // The editor with the menu answer; the run is closed at the first
    // question whose text holds `stop`.
    QString screens(const QString& menu, const QString& stop) {
        make(makelayout(2, 3));
        defaults = true;
        auto inner = rt::consoleSeam().set({});
        rt::consoleSeam().set([inner, stop](const rt::ConsoleRequest& r) {
            if (r.text.contains(stop)) return rt::ConsoleReply::close();
            return inner(r);
        });
        say(QString(), QString());
        files.push_back(set);
        say(QString(), menu);
        say(QString(), QStringLiteral("n"));
        core::state().abortflag = QStringLiteral("N");
        mainwin::dispatch(QStringLiteral("programme"));
        rt::consoleSeam().set(inner);
        rt::fileCloseAll();
        QString text = drawn() + QStringLiteral("----\n") + conversation() + '\n';
        text.replace(data, QStringLiteral("<data>"));
        return text;
    }
};

TEST_F(EditScreens, ParameterList) {
    const testsupport::PointSep point; // the listing holds the point
    testsupport::golden(QStringLiteral("zelmcurvano/listedit/testdata/editparams.txt"),
                        screens(QStringLiteral("P"), QStringLiteral("entrez le numéro à modifier")));
}

TEST_F(EditScreens, CommentPages) {
    press(80, rt::btnNo); // one line at a time
    testsupport::golden(QStringLiteral("zelmcurvano/listedit/testdata/editcomments.txt"),
                        screens(QStringLiteral("T"), e2e::msg(76)));
}

} // namespace
} // namespace listedit

// The editor "programme" when the disk fails: a failed write of a working
// file or of the save leaves the set as it was and tells the user, and a
// fault that keeps coming back is offered Retry only a few times.
#include "zelmcurvano/listedit/editors.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/testsupport/listfixture.h"

#include <cerrno>

namespace listedit {
namespace {

class EditFaults : public EditSession {
  protected:
    // Every write of the run time's files fails from the question that
    // contains `from` on, until the run ends.
    void failfrom(const QString& from) {
        auto inner = rt::consoleSeam().set({});
        rt::consoleSeam().set([inner, from](const rt::ConsoleRequest& r) {
            if (r.text.contains(from)) rt::writeFaultHook() = [](qsizetype) { return ENOSPC; };
            return inner(r);
        });
    }
    int count(const QString& piece) const { return conversation().count(piece); }
};

TEST_F(EditFaults, AWorkingFileWriteThatKeepsFailingIsRetriedThreeTimesThenLeft) {
    make(makelayout(2, 3));
    failfrom(e2e::msg(642));
    for (int k = 0; k < 3; ++k) press(668, rt::btnRetry);
    // The first try, then each retry asks the parameter again.
    QStringList answers{"P"};
    for (int k = 0; k < 4; ++k)
        answers << "n"
                << "6"
                << "3"
                << "";
    say(QString(), QString());
    files.push_back(set);
    for (const QString& a : answers) say(QString(), a);
    core::state().abortflag = QStringLiteral("N");
    mainwin::dispatch(QStringLiteral("programme"));
    rt::writeFaultHook() = nullptr;
    core::regroupement();
    rt::fileCloseAll();
    EXPECT_TRUE(console.empty() && boxes.empty()) << conversation().toStdString();
    // Told each time; the fourth time only the way out is offered.
    EXPECT_EQ(count(QStringLiteral("erreur imprévue")), 4) << conversation().toStdString();
    EXPECT_EQ(firstdiff(saved(), original), "same");
}

TEST_F(EditFaults, AFailedSaveLeavesTheSetAsItWas) {
    make(makelayout(2, 3));
    // The change is written to the working file; the disk fills up before
    // the set is saved at the end of the run.
    failfrom(QStringLiteral("voulez-vous modifier les commentaires"));
    say(QString(), QString());
    files.push_back(set);
    for (const char* a : {"P", "n", "6", "3", "", "", "", ""}) say(QString(), QString::fromLatin1(a));
    core::state().abortflag = QStringLiteral("N");
    mainwin::dispatch(QStringLiteral("programme"));
    core::regroupement();
    rt::writeFaultHook() = nullptr;
    rt::fileCloseAll();
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    EXPECT_EQ(firstdiff(saved(), original), "same") << conversation().toStdString();
    // Told that the save failed (message 854 and the system's reason).
    EXPECT_TRUE(conversation().contains(e2e::msg(854))) << conversation().toStdString();
}

} // namespace
} // namespace listedit

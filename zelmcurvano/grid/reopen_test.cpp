// An empty set kept from the grid is marked as the grid's own file, and the
// next start with it on the command line goes straight back to the grid.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/testhome.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>

using namespace testsupport;

namespace {

class GridReopen : public testsupport::TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        fresh();
        oldbox = rt::messageSeam().set([this](const rt::MessageRequest& r) {
            seen << r.describe();
            return r.title == QLatin1String("confirmation") ? int16_t(rt::btnNo) : int16_t(1);
        });
    }
    void TearDown() override {
        rt::messageSeam().set(std::move(oldbox));
        grid::windowhooks() = grid::WindowHooks{};
        mainwin::choicewindowhook() = choice;
        mainwin::showmainwindowhook() = nullptr;
        TempHome::TearDown();
    }
    static void fresh() {
        rt::fileCloseAll();
        model::reset();
        core::setsectionmarks();
        core::state().lang = QStringLiteral("A");
        core::state().abortflag = QStringLiteral("N");
        core::state().tempdir = core::worktempdir();
        QDir().mkpath(core::state().tempdir);
    }
    QStringList seen;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldbox;
    std::function<int16_t(int16_t)> choice = mainwin::choicewindowhook();
};

TEST_F(GridReopen, KeptEmptySetIsMarkedAndReopensInTheGrid) {
    XyLayout l = makelayout(1, 0);
    l.status = "00000";
    l.curves[0].x = {1};
    l.curves[0].y = {1};
    const QString set = writefile(home.path(), QStringLiteral("vide.xy"), buildxy(l));
    zelm::installcommands();

    // A set with no curve, as one made in the grid is until it gets a point,
    // left with the deletion question answered No; then the program ends.
    grid::proggrille(set);
    core::ParamRec p = core::state().parambuf;
    p.nbcurves = 0;
    rt::filePut(core::setfile_params, 1, p.encode());
    // Only the grid starts again: the set stays open under it.
    grid::state() = grid::State{};
    core::state().callctx = QStringLiteral("liaison");
    grid::proggrille(QString());
    grid::state().emptysetmark = QStringLiteral("o");
    grid::closeclick();
    ASSERT_TRUE(seen.filter(QStringLiteral("confirmation: ")).size() == 1) << seen.join('\n').toStdString();
    EXPECT_EQ(core::state().emptyset, QLatin1String("n"));
    core::regroupement();
    rt::fileCloseAll();
    const QByteArray kept = readbytes(set);
    ASSERT_EQ(kept.left(5), "88888");

    // The next start names it on the command line: the grid, no choice window.
    fresh();
    int choices = 0, shows = 0;
    QString shown;
    mainwin::choicewindowhook() = [&choices](int16_t) {
        ++choices;
        return int16_t(-1);
    };
    mainwin::showmainwindowhook() = [] { core::state().cmdword = QStringLiteral("progend"); };
    grid::windowhooks().showmodal = [&] {
        ++shows;
        shown = core::state().curfile;
        grid::closeclick();
    };
    seen.clear();
    mainwin::mainstart({QStringLiteral("zelmcurvano"), set});
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(shows, 1) << seen.join('\n').toStdString();
    EXPECT_EQ(shown, set);
    EXPECT_TRUE(QFileInfo::exists(set));
}

} // namespace

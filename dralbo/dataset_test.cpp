// Converted files must open in the main program's data-set layer.
#include "dralbo/convert.h"
#include "dralbo/testutil.h"

#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"

#include <QFileInfo>

using namespace dralbotest;
using namespace fixtures;
using dralbo::Release;

namespace {
class ConvertedSet : public FolderTest {};
} // namespace

TEST_F(ConvertedSet, EveryReleaseOpensInTheMainProgramAfterTheChain) {
    Set s;
    s.junk = "reste";
    Set tuned = afterconv(2, s);
    tuned.tunings = 2;
    Set ext = afterconv(3, tuned);
    ext.ext = '1';
    write("zero.xy", buildxy(Release::R0, s));
    write("un.xy", buildxy(Release::R1, s));
    write("deux.xy", buildxy(Release::R2, tuned));
    write("trois.xy", buildxy(Release::R3, ext));
    write("quatre.xy", buildxy(Release::R4, afterconv(4, afterconv(3, tuned))));
    write("saison.tms", buildtms(false));
    write("relation.lin", buildlin(false));
    {
        Boxes boxes;
        const dralbo::Folder f = folder();
        dralbo::conv1(f);
        dralbo::conv2(f);
        dralbo::conv3(f);
        dralbo::conv4(f);
        dralbo::conv5a(f);
        dralbo::conv5b(f);
        dralbo::conv5c(f);
    }
    core::setsectionmarks();
    for (const char* n :
         {"zero.xy", "un.xy", "deux.xy", "trois.xy", "quatre.xy", "saison.tms", "relation.lin"}) {
        SCOPED_TRACE(n);
        const core::State saved = core::state();
        auto& cs = core::state();
        const QString file = path(n);
        cs.curfile = cs.curfolder = cs.chosenpath = file;
        cs.titlefile = QFileInfo(file).fileName();
        cs.curfilename = QFileInfo(file).completeBaseName();
        cs.abortflag = "N";
        cs.lockdeclined = "n";
        {
            MsgScript none(rt::messageSeam()); // any question is a refusal
            core::openregroup();
        }
        EXPECT_EQ(cs.openresult, "o");
        rt::fileCloseAll();
        core::state() = saved;
    }
}

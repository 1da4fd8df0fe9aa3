// Converted files must open in the main program's data-set layer.
#include "dralbo/convert.h"
#include "dralbo/testutil.h"

#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"

#include <QFileInfo>
#include <algorithm>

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

namespace {

// Opens the file as the main program's chooser does; true when it opens.
bool programopens(const QString& file) {
    const core::State saved = core::state();
    auto& cs = core::state();
    cs.curfile = cs.curfolder = cs.chosenpath = file;
    cs.titlefile = QFileInfo(file).fileName();
    cs.curfilename = QFileInfo(file).completeBaseName();
    cs.abortflag = "N";
    cs.lockdeclined = "n";
    bool opened = false;
    {
        Boxes refusals; // the program's refusal is a box
        core::openregroup();
        opened = cs.openresult == "o" && refusals.texts.isEmpty();
        if (!opened)
            ADD_FAILURE() << file.toStdString() << ": " << cs.openresult.toStdString() << " "
                          << refusals.texts.join('|').toStdString();
    }
    rt::fileCloseAll();
    core::state() = saved;
    return opened;
}

} // namespace

TEST_F(ConvertedSet, ChainConvertsOnlyWhatTheProgramOpensAndNamesWhatItLeaves) {
    Set none;
    none.curves.clear();
    // Sets whose header holds, where the program looks for it, the mark of
    // a series: "deas" (.tms) or "linr" (.lin), in the fields of the changes
    // of variable, the weighting, the dates and the date option.
    QByteArray marked0 = buildxy(Release::R0, Set{});
    marked0.replace(3, 4, "deas"); // five bytes later once the status is in front
    const Set r4 = afterconv(4, afterconv(3, afterconv(2, Set{})));
    QByteArray marked4 = buildxy(Release::R4, r4);
    marked4.replace(9, 4, "linr");
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"vide.xy", buildxy(Release::R0, none)},
                 {"vide3.xy", buildxy(Release::R3, afterconv(3, afterconv(2, none)))},
                 {"saison.xy", buildtms(false)},
                 {"saison1.xy", buildtms(true)},
                 {"relation1.xy", buildlin(true)},
                 {"marque.xy", marked0},
                 {"marque4.xy", marked4},
                 {"bon.xy", buildxy(Release::R0, Set{})}};
    for (const Case& c : cases) write(c.name, c.bytes);
    QStringList boxes;
    {
        Boxes b;
        const dralbo::Folder f = folder();
        dralbo::conv1(f);
        dralbo::conv2(f);
        dralbo::conv3(f);
        dralbo::conv4(f);
        dralbo::conv5a(f);
        dralbo::conv5b(f);
        dralbo::conv5c(f);
        boxes = b.texts;
    }
    core::setsectionmarks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        const bool told = std::any_of(boxes.begin(), boxes.end(), [&](const QString& t) {
            return t.contains(file) &&
                   (t.contains("has not expected format") || t.contains("it is not converted"));
        });
        if (read(c.name) == c.bytes) {
            // Left as it was: the user is told why.
            EXPECT_TRUE(told) << boxes.join('\n').toStdString();
        } else {
            EXPECT_TRUE(programopens(file)) << "converted but refused by the program";
            EXPECT_FALSE(told);
        }
    }
    // The good set went through the whole chain (and opened above).
    EXPECT_NE(read("bon.xy"), buildxy(Release::R0, Set{}));
}

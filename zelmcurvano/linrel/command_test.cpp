// The command from its sources to its end, through the scripted windows.
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/linrel/linfixture.h"

#include <QFileInfo>

using namespace lintest;
using linrel::state;

namespace {

const QString intro = QStringLiteral("determine a linear relation");
const QString source = QStringLiteral("Voulez-vous utiliser un fichier");
const QString detail = QStringLiteral("display the results detailled");

class Command : public LinTest {};

TEST_F(Command, TypedTableWithoutSavingKeepsFractions) {
    Msgs m(
        rt::messageSeam(),
        {{intro, 1}, {source, rt::btnNo}, {QStringLiteral("save the data"), rt::btnNo}, {detail, rt::btnNo}});
    Prompts p(rt::promptSeam());
    typedtable(p, {1, 2.5}, {10, 20}, {{5, 0}, {0, 5}});
    linrel::linrelat();
    const auto& r = state().stats;
    EXPECT_DOUBLE_EQ(r.mx, 1.75);
    EXPECT_DOUBLE_EQ(r.r, 1);
    EXPECT_EQ(core::state().cmdcount, 1);
    for (auto& pg : shown) {
        for (auto& l : pg) printf("[%s]\n", qPrintable(l));
        printf("-----\n");
    }
}

} // namespace

// "fusion" from its command word: an open set kept as the first source and
// a second set chosen, merged into a new set that the data-set layer then
// reopens as the current one.
#include "session.h"

#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractButton>
#include <QTimer>

namespace e2e {
namespace {

using namespace testsupport;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;

class MergeSets : public Session {};

QByteArray filebytes(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(MergeSets, TwoSetsMergedAndReopened) {
    // Weights numbered by their records in their sets, as the grid writes them.
    XyLayout a = makelayout(2, 10, true);
    a.curves[1].name = "seconde";
    a.weightsbyrecord = true;
    XyLayout b = makelayout(1, 5, true);
    b.curves[0].name = "de B";
    b.weightsbyrecord = true;
    const QString pa = writefile(data, QStringLiteral("mesures.xy"), buildxy(a));
    const QString pb = writefile(data, QStringLiteral("autre.xy"), buildxy(b));
    const QString out = data + QStringLiteral("/fusionne.xy");

    auto& s = core::state();
    s.curfile = s.curfolder = s.chosenpath = pa;
    s.titlefile = QFileInfo(pa).fileName();
    s.curfilename = QFileInfo(pa).completeBaseName();
    s.lockdeclined = QStringLiteral("n");
    core::openregroup();
    ASSERT_EQ(s.openresult, QStringLiteral("o"));

    defaults = true;
    press(755, rt::btnYes); // keep the open set as the first source
    press(23, rt::btnNo);   // no safety copy
    files = {pb, out};
    say(msg(345).left(20), QString()); // no more files
    Prompts p(rt::promptSeam());
    p.expect(QString(), rt::PromptReply::answer(QStringLiteral("yes")));
    for (const char* v : {"5", "5", "80", "25", "Fusion"}) p.expect(QString(), rt::PromptReply::answer(v));
    // Every report page left with its ok button.
    QTimer ok;
    ok.setInterval(0);
    QObject::connect(&ok, &QTimer::timeout, [] {
        forms::Form* f = messages::existingWindow(1);
        if (f && f->isVisible())
            if (auto* b = f->findChild<QAbstractButton*>(QStringLiteral("commande1")); b && b->isVisible())
                b->click();
    });
    ok.start();
    try {
        mainwin::command(QStringLiteral("fusion"))(QString());
    } catch (...) {
        ADD_FAILURE() << transcript.join(QLatin1Char('\n')).toStdString() << "\n"
                      << p.asked().join(QLatin1Char('\n')).toStdString();
        throw;
    }
    ok.stop();

    // The expected set: the curves one after another, each weight still
    // numbered by its point's record, now in the merged set.
    XyLayout m = newsetlayout("Fusion");
    m.weightsbyrecord = true;
    m.sigy = m.sigx = 5;
    m.lines = 25, m.cols = 80;
    m.anchor = b.anchor, m.extent = b.extent, m.filterfields = b.filterfields;
    for (const XyLayout* l : {&a, &b})
        for (const XyCurve& c : l->curves) m.curves.push_back(c);
    QByteArray want = buildxy(m);
    want[9] = 'O';
    const QString log = transcript.join(QLatin1Char('\n'));
    ASSERT_EQ(filebytes(out), want) << log.toStdString();

    // Reopened through the data-set layer.
    rt::fileCloseAll();
    s.curfile = s.curfolder = s.chosenpath = out;
    s.titlefile = QFileInfo(out).fileName();
    s.curfilename = QFileInfo(out).completeBaseName();
    core::openregroup();
    ASSERT_EQ(s.openresult, QStringLiteral("o")) << log.toStdString();
    EXPECT_EQ(s.nbcourbes, 3);
    EXPECT_EQ(s.nbcoord, 25);
    EXPECT_EQ(filebytes(s.curfile2).size(), 3 * 62);
    EXPECT_EQ(filebytes(out), want);
}

} // namespace
} // namespace e2e

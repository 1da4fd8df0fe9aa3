// The parameter list on the real graph window, offscreen: read back from
// its picture and kept as a picture in build/testout for a person to see.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/listedit/genparam.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QImage>

namespace listedit {
namespace {

class ListShot : public e2e::Session {};

TEST_F(ListShot, ParameterListOnTheGraphWindow) {
    core::state().lang = QStringLiteral("A");
    core::state().fontname = QStringLiteral("DejaVu Sans");
    core::state().fontsize = 8;
    const QString set = testsupport::writefile(data, QStringLiteral("shot.xy"),
                                               testsupport::buildxy(testsupport::makelayout(2, 3)));
    say(QString(), QString());
    files.push_back(set);
    say(QString(), QStringLiteral("P"));
    say(QString(), QStringLiteral("n"));
    QImage shot;
    // At the parameter number the list is on the picture: keep the window.
    console.push_back({QString(), rt::ConsoleReply::close(), QString()});
    rt::consoleSeam().set([&, inner = rt::consoleSeam().set({})](const rt::ConsoleRequest& r) {
        if (r.text.contains(QStringLiteral("enter the line number to modify"))) {
            if (forms::Form* w = messages::existingWindow(1)) {
                QCoreApplication::processEvents();
                shot = w->grab().toImage();
            }
        }
        return inner(r);
    });
    core::state().abortflag = QStringLiteral("N");
    mainwin::dispatch(QStringLiteral("programme"));
    ASSERT_FALSE(shot.isNull()) << transcript.join('\n').toStdString();
    shot.save(e2e::testout() + QStringLiteral("/genparamlist.png"));
    // Something was drawn: the picture is not one plain colour.
    const QRgb first = shot.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < shot.height() && !varied; y += 3)
        for (int x = 0; x < shot.width() && !varied; x += 3) varied = shot.pixel(x, y) != first;
    EXPECT_TRUE(varied);
}

TEST_F(ListShot, CoordinatesPageOnTheGraphWindow) {
    core::state().lang = QStringLiteral("A");
    core::state().fontname = QStringLiteral("DejaVu Sans");
    core::state().fontsize = 8;
    const QString set = testsupport::writefile(data, QStringLiteral("shot.xy"),
                                               testsupport::buildxy(testsupport::makelayout(2, 15, true)));
    files.push_back(set);
    defaults = true;
    QImage shot;
    // At the first page pause of the coordinates: keep the window, then stop.
    rt::consoleSeam().set([&, inner = rt::consoleSeam().set({})](const rt::ConsoleRequest& r) {
        if (shot.isNull() && transcript.join('\n').contains(QStringLiteral("area(s) of coordinates")) &&
            r.text.contains(QStringLiteral("click on enter"))) {
            if (forms::Form* w = messages::existingWindow(1)) {
                QCoreApplication::processEvents();
                shot = w->grab().toImage();
            }
            return rt::ConsoleReply::close();
        }
        return inner(r);
    });
    core::state().abortflag = QStringLiteral("N");
    mainwin::dispatch(QStringLiteral("progintero"));
    ASSERT_FALSE(shot.isNull()) << transcript.join('\n').toStdString();
    shot.save(e2e::testout() + QStringLiteral("/listing.png"));
    const QRgb first = shot.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < shot.height() && !varied; y += 3)
        for (int x = 0; x < shot.width() && !varied; x += 3) varied = shot.pixel(x, y) != first;
    EXPECT_TRUE(varied);
}

} // namespace
} // namespace listedit

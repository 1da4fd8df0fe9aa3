#pragma once
// The fixture of the maintenance tests: a private folder holding a set
// built byte by byte, opened as the data-file chooser would, the listing
// surface (target 11) recorded, and the message boxes and console turns
// answered from lists.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace maintest {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using core::msg;
using rt::ConsoleReply;

class MaintTest : public scalestest::DrawTest {
  protected:
    QTemporaryDir dir;
    // Message boxes: the reply to the first one whose text holds the key; OK otherwise.
    std::vector<std::pair<QString, int16_t>> replies;

    output::WindowProvider kept;

    MaintTest() {
        // The listing surface is the picture of window 1.
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* {
                return w == 1 || w == 0 ? graphform.get() : w == 3 ? prevform.get() : nullptr;
            },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return (w == 1 || w == 0) && k == 1 ? graphpic : nullptr;
            },
        });
        core::setsectionmarks();
        core::state().lang = QStringLiteral("F");
        core::state().abortflag = QStringLiteral("N");
        rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
            boxes << r.title + QStringLiteral(": ") + r.text;
            for (const auto& [key, reply] : replies)
                if (r.text.contains(key)) return reply;
            return rt::btnOK;
        });
    }
    ~MaintTest() override {
        rt::fileCloseAll();
        output::setWindowProvider(kept);
    }

    // The progress display draws on the console's own pictures: the real
    // windows, but for the graph window, which stays the fixture's.
    void showprogress() {
        output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* {
                return w == 1 || w == 0 ? graphform.get() : messages::defaultWindow(w);
            },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                if (w == 1 || w == 0) return k == 1 ? graphpic : nullptr;
                forms::Form* f = messages::defaultWindow(w);
                return f ? f->find<forms::PictureBox>(QStringLiteral("Image%1").arg(k)) : nullptr;
            },
        });
    }

    // Writes the set and opens it; the chooser then offers to keep it
    // (message 755, Yes) and the safety copy is declined (message 23, No).
    QString openset(const QByteArray& bytes) {
        const QString p = testsupport::writefile(dir.path(), QStringLiteral("mesures.xy"), bytes);
        auto& s = core::state();
        s.curfile = s.curfolder = s.chosenpath = p;
        s.titlefile = QFileInfo(p).fileName();
        s.curfilename = QFileInfo(p).completeBaseName();
        s.lockdeclined = QStringLiteral("n");
        core::openregroup();
        EXPECT_EQ(s.openresult, QStringLiteral("o"));
        replies.push_back({msg(755).left(20), rt::btnYes});
        replies.push_back({msg(23).left(20), rt::btnNo});
        return p;
    }
    bool shown(int n) const {
        const QString t = msg(n).left(30);
        for (const QString& b : boxes)
            if (b.contains(t)) return true;
        return false;
    }
    // The point records of a layout, curve after curve, numbered as stored.
    static QByteArray points(const testsupport::XyLayout& l) {
        QByteArray out;
        for (size_t c = 0; c < l.curves.size(); ++c)
            for (size_t k = 0; k < l.curves[c].x.size(); ++k)
                out += testsupport::pointrecord(l.curves[c].x[k], l.curves[c].y[k], int16_t(c + 1),
                                                int32_t(k + 1));
        return out;
    }
    // Curves of the given point counts, each point weighted when asked.
    static testsupport::XyLayout sized(std::vector<int> counts, bool weights) {
        testsupport::XyLayout l = testsupport::makelayout(int(counts.size()), 0, weights);
        l.weightsbyrecord = true;
        for (size_t c = 0; c < counts.size(); ++c)
            for (int k = 1; k <= counts[c]; ++k) {
                l.curves[c].x.push_back(k + 0.25 * (c + 1));
                l.curves[c].y.push_back(k * 1.5 - double(c + 1));
                if (weights) l.curves[c].weights.push_back(0.5f * k + float(c));
            }
        return l;
    }
    // Removes points first..first + count - 1 (1-based) of curve c (1-based).
    static void erase(testsupport::XyLayout& l, int c, int first, int count) {
        auto& cv = l.curves[c - 1];
        auto cut = [&](auto& v) {
            if (int(v.size()) >= first)
                v.erase(v.begin() + first - 1, v.begin() + std::min<int>(int(v.size()), first - 1 + count));
        };
        cut(cv.x);
        cut(cv.y);
        cut(cv.weights);
    }
};

} // namespace maintest

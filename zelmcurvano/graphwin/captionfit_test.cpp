#include "zelmcurvano/graphwin/optionstexts.h"
#include "zelmcurvano/messages/afterpaint.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace graphwin {
namespace {

bool fits(const QWidget& w) {
    if (auto* b = qobject_cast<const QPushButton*>(&w))
        return b->text().isEmpty() || b->fontMetrics().horizontalAdvance(b->text()) + 6 <= b->width();
    if (qobject_cast<const QAbstractButton*>(&w)) return w.sizeHint().width() <= w.width();
    if (auto* l = qobject_cast<const QLabel*>(&w))
        return l->wordWrap() || l->text().isEmpty() || l->sizeHint().width() <= l->width();
    return true;
}

// The fit measured at every quarter point, as it was before sizes of one
// pixel size were measured once: the sizes it picks are the reference.
void fitbyquarters(QWidget* w) {
    if (fits(*w)) return;
    QFont f = w->font();
    const double least = std::max(6.0, f.pointSizeF() - 1.5);
    for (double pt = f.pointSizeF() - 0.25; pt >= least && !fits(*w); pt -= 0.25) {
        f.setPointSizeF(pt);
        w->setFont(f);
    }
    if (!fits(*w) && w->parentWidget()) {
        const QRect r = w->geometry();
        const int hi = w->parentWidget()->width();
        const int need = std::max(r.width(), w->sizeHint().width() + 2);
        const int right = std::max(r.right(), std::min(hi, r.left() + need - 1));
        w->setGeometry(r.left(), r.top(), right - r.left() + 1, r.height());
    }
    for (double pt = w->font().pointSizeF() - 0.25; pt >= 5.0 && !fits(*w); pt -= 0.25) {
        f.setPointSizeF(pt);
        w->setFont(f);
    }
}

std::unique_ptr<QWidget> make(OptKind kind, const QString& caption, QWidget* parent) {
    std::unique_ptr<QWidget> w;
    switch (kind) {
    case OptKind::CheckBox: w = std::make_unique<QCheckBox>(caption, parent); break;
    case OptKind::Option: w = std::make_unique<QRadioButton>(caption, parent); break;
    case OptKind::Label: w = std::make_unique<QLabel>(caption, parent); break;
    case OptKind::Button: w = std::make_unique<QPushButton>(caption, parent); break;
    default: break;
    }
    return w;
}

// Every caption of the options window in both languages, in the window's
// font, at widths from far too narrow to wide, alone in a row that leaves a
// few pixels to grow into: the fit picks the size and width the
// quarter-point fit picks.
TEST(CaptionFit, PicksTheSizesOfTheQuarterPointFit) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    int cases = 0, shrunk = 0, deep = 0;
    for (const OptDesign& d : optdesigns()) {
        for (const QString& caption : {d.french, d.english, d.design}) {
            if (caption.isEmpty()) continue;
            for (int width = 12; width <= 150; width += 3) {
                QWidget row, refrow;
                row.resize(width + 6, 40);
                refrow.resize(width + 6, 40);
                row.setFont(font);
                refrow.setFont(font);
                auto w = make(d.kind, caption, &row);
                auto ref = make(d.kind, caption, &refrow);
                if (!w) break;
                w->setGeometry(0, 8, width, 17);
                ref->setGeometry(0, 8, width, 17);
                messages::fitcaption(w.get());
                fitbyquarters(ref.get());
                ++cases;
                if (ref->font().pointSizeF() < 8.25) ++shrunk;
                if (ref->font().pointSizeF() < 6.75) ++deep;
                ASSERT_EQ(w->font().pointSizeF(), ref->font().pointSizeF())
                    << qPrintable(d.name) << " \"" << qPrintable(caption) << "\" at " << width;
                ASSERT_EQ(w->geometry(), ref->geometry())
                    << qPrintable(d.name) << " \"" << qPrintable(caption) << "\" at " << width;
            }
        }
    }
    // The table reaches both rounds of the fit.
    EXPECT_GT(cases, 1000);
    EXPECT_GT(shrunk, 200);
    EXPECT_GT(deep, 50);
}

// A second fit after the control has grown starts again from the design
// size, and lands where a first fit at that width does.
TEST(CaptionFit, RefitStartsFromTheDesignSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    QWidget row;
    row.resize(300, 40);
    row.setFont(font);
    QCheckBox box(QStringLiteral("graphique avec grille"), &row);
    box.setGeometry(0, 8, 70, 17);
    messages::fitcaption(&box);
    EXPECT_LT(box.font().pointSizeF(), 8.25);
    box.setGeometry(0, 8, 250, 17);
    messages::fitcaption(&box);
    EXPECT_EQ(box.font().pointSizeF(), 8.25);
}

} // namespace
} // namespace graphwin

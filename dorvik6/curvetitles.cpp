/*
 * Shows a modal window that lists curve titles beside numbered colour chips, all built from raw
 * 16-bit arrays. spans records the language, bounds the count and calls runTitles under guarded;
 * the form then takes its memo text from titleLines and its chip places from layoutChips. Bar
 * movements pass through scrolledTop, which starts from the stored design places each time, so
 * rounding does not build up as the user scrolls.
 */
#include "dorvik6/curvetitles.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/launcher.h"
#include "dorvik6/state.h"
#include "runtime/cp1252.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace dorvik {

QStringList titleLines(int count, const int16_t* lengths, const int16_t* titles) {
    QStringList lines{QStringLiteral("N°    - Intitulé/Name")};
    long pos = 0;
    for (int k = 1; k <= count; ++k) {
        // The full value moves the position, while its low byte sets how many characters are
        // shown. A length of 1998 shows 206 characters (1998 - 7 * 256) but moves the next title
        // on by 1998.
        const int16_t full = lengths ? lengths[k - 1] : 0;
        const int len = full & 0xFF;
        QString title;
        for (int c = 0; c < len; ++c) {
            // Lengths are signed, so the running position can fall below 0 as well as pass the
            // last one; both sides are tested before titles is read.
            const long at = pos + c;
            // Nothing is read outside the first 2001 positions.
            if (at < 0 || at > titleLastPosition || !titles)
                title += QLatin1Char('-');
            else
                title += rt::chrval(titles[at] & 0xFF);
        }
        pos += full;
        lines << QString::number(k) + QStringLiteral(" : ") + title;
    }
    return lines;
}

ChipLayout layoutChips(int count) {
    ChipLayout l;
    if (count > 50) {
        l.height = 7;
        l.gap = 3;
        l.fontName = QStringLiteral("Small fonts");
        l.fontSize = 6;
    }
    for (int k = 1; k <= count; ++k) {
        // Curves 1 and 2 share row 0, 3 and 4 row 1. At normal size the rows are 15 apart, so
        // curve 3 starts at 1 * 15 + 25 = 40.
        const int row = k % 2 == 1 ? (k - 1) / 2 : (k - 2) / 2;
        l.chips.emplace_back(k % 2 == 1 ? 15 : 90, (l.height + l.gap) * row + 25, 65, l.height);
    }
    // back() needs at least one chip, hence the separate case for no curves.
    l.contentBottom = count > 0 ? l.chips.back().top() + l.height : 0;
    return l;
}

int scrolledTop(int designTop, int p, int contentBottom, int panelHeight) {
    // The bar is a percentage of the distance by which the content exceeds the panel. Under the
    // default rounding mode halves go to the even number: position 50 with content 1000 and panel
    // 249 gives 375.5, a shift of 376.
    return designTop - static_cast<int>(std::nearbyint(p * double(contentBottom - panelHeight) * 0.01));
}

namespace {

class TitlesForm : public QDialog {
  public:
    TitlesForm(int16_t lang, int count, const int16_t* lengths, const int16_t* titles,
               const int32_t* colours) {
        setObjectName(QStringLiteral("TForm7"));
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        resize(360, 310);
        bar_ = new QScrollBar(Qt::Vertical, this);
        bar_->setObjectName(QStringLiteral("ScrollBar1"));
        bar_->setRange(0, 100);
        bar_->setGeometry(8, 8, 17, 249);
        panel_ = new QGroupBox(
            isEnglish(lang) ? QStringLiteral("Affected colors") : QStringLiteral("Couleurs affectées"), this);
        panel_->setObjectName(QStringLiteral("GroupBox1"));
        panel_->setGeometry(28, 8, 185, 249);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setGeometry(220, 12, 113, 241);
        memo->setPlainText(titleLines(count, lengths, titles).join(QLatin1Char('\n')));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("BitBtn1"));
        ok->setGeometry(140, 270, 80, 28);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        // The layout has to be stored before the loop, which reads its places, and it stays in the
        // form because scrollTo needs them later.
        layout_ = layoutChips(count);
        const QFont font(layout_.fontName, layout_.fontSize);
        for (int k = 1; k <= count; ++k) {
            // panel_ is the parent and owns the label; chips_ keeps plain pointers in curve order,
            // so index i matches layout_.chips[i].
            auto* chip = new QLabel(QStringLiteral("     %1     ").arg(k), panel_);
            chip->setObjectName(QStringLiteral("chip%1").arg(k));
            chip->setFont(font);
            chip->setAutoFillBackground(true);
            QPalette p = chip->palette();
            p.setColor(QPalette::Window, colourOfValue(static_cast<uint32_t>(colours ? colours[k - 1] : 0)));
            chip->setPalette(p);
            chip->setGeometry(layout_.chips[k - 1]);
            chips_.push_back(chip);
        }
        connect(bar_, &QScrollBar::valueChanged, this, &TitlesForm::scrollTo);
    }

    void scrollTo(int p) {
        for (size_t i = 0; i < chips_.size(); ++i) {
            const QRect& d = layout_.chips[i];
            const int top = scrolledTop(d.top(), p, layout_.contentBottom, panel_->height());
            chips_[i]->move(d.left(), top);
            // The panel is at y = 8, so a chip stays visible while its bottom is at least 18;
            // higher ones would run over the group's caption.
            chips_[i]->setVisible(top + d.height() >= panel_->y() + 10);
        }
    }

  private:
    QScrollBar* bar_;
    QGroupBox* panel_;
    ChipLayout layout_;
    std::vector<QLabel*> chips_;
};

} // namespace

int32_t runTitles(int16_t lang, int count, const int16_t* lengths, const int16_t* titles,
                  const int32_t* colours) {
    TitlesForm f(lang, count, lengths, titles, colours);
    const int32_t handle = state().nextTitlesHandle++;
    execDialog(f, QStringLiteral("spans"));
    return handle;
}

} // namespace dorvik

DORVIK_API int32_t spans(int16_t lang, int16_t, int16_t count, const int16_t* lengths, const int16_t* titles,
                         const int32_t* colours) {
    dorvik::setLastLang(lang);
    return dorvik::guarded<int32_t>(0, [&] {
        // The low byte alone counts, then the limit applies: 255 becomes 251, and 256 becomes 0.
        // This keeps the k - 1 indexes inside arrays of titleCurvesMax entries.
        const int n = std::min<int>(count & 0xFF, dorvik::titleCurvesMax);
        return dorvik::runTitles(lang, n, lengths, titles, colours);
    });
}

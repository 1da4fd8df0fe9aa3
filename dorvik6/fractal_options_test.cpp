/*
 * Checks the rules that tie the option boxes together, first on FractalOptionsModel alone and then
 * through the window that rboxr opens. The model tests start from plain(), change the fields that
 * matter, and play the user with click, clickDepth and clickStored, reading back boxes and
 * options. The yes/no question is answered by a canned callback from model(), so those tests need
 * no window. The last test works real widgets, found by object name, from a timer that fires while
 * rboxr is waiting, then reads the record rboxr has written back.
 */
#include "dorvik6/fractal_options.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dorvik;
using M = FractalOptionsModel;

namespace {

mdlopts plain() {
    mdlopts o{};
    o.depth = 100;
    return o;
}

// asked is captured as a pointer, so the counter must outlive the model; two models given the same
// counter add to one total.
M model(const mdlopts& o, bool answer = true, int* asked = nullptr) {
    return M(
        o,
        [answer, asked](const QString&) {
            if (asked) ++*asked;
            return answer;
        },
        true);
}

} // namespace

TEST(FractalOptions, DepthListEntries) {
    const QStringList l = M::depthEntries();
    ASSERT_EQ(l.size(), 22);
    EXPECT_EQ(l.front(), "20");
    EXPECT_EQ(l[9], "200");
    // The step changes between rows 14 and 15: 20 * 15 = 300, then 400, and row 21 is 400 + 6 *
    // 100 = 1000.
    for (auto [index, depth] : {std::pair{14, 300}, {15, 400}, {21, 1000}}) {
        mdlopts o = plain();
        M m = model(o);
        // Row 9 reads "200" while the record says 100: the selected row does not show the depth in
        // force at opening.
        EXPECT_EQ(m.depthSelection(), 9);
        EXPECT_EQ(m.options().depth, 100); // kept until the list is clicked
        m.clickDepth(index);
        EXPECT_EQ(m.options().depth, depth) << index;
    }
}

TEST(FractalOptions, ColourBoxesInterlock) {
    mdlopts o = plain();
    o.bitmap = 1;
    M m = model(o);
    m.click(M::Grid, true);
    EXPECT_EQ(m.options().grid, 1);
    m.click(M::Standard, true); // standard colours bring 8 bits, which excludes the grid
    EXPECT_TRUE(m.box(M::EightBit).checked);
    EXPECT_FALSE(m.box(M::Grid).checked);
    EXPECT_EQ(m.options().standard, 1);
    EXPECT_EQ(m.options().eightbit, 1);
    EXPECT_EQ(m.options().grid, 0);
    m.click(M::EightBit, false); // and losing 8 bits loses the standard colours
    EXPECT_FALSE(m.box(M::Standard).checked);
    EXPECT_EQ(m.options().standard, 0);
    // Without bitmap display the image boxes are out of reach.
    m.click(M::Bitmap, false);
    EXPECT_FALSE(m.box(M::Grid).enabled);
    m.click(M::Grid, true);
    EXPECT_EQ(m.options().grid, 0);
    // At opening, standard colours set the 8-bit field before it is read.
    o.standard = 1;
    o.eightbit = 0;
    EXPECT_EQ(model(o).options().eightbit, 1);
}

TEST(FractalOptions, TableInMemoryAsksBeforeItGoes) {
    mdlopts o = plain();
    o.table = 1;
    o.bitmap = 1;
    int asked = 0;
    M no = model(o, false, &asked);
    EXPECT_TRUE(no.box(M::Table).checked);
    // bitmap went in as 1, yet a table in memory opens the model with that box unchecked.
    EXPECT_FALSE(no.box(M::Bitmap).checked);
    EXPECT_FALSE(no.box(M::Reuse).enabled);
    no.click(M::Table, false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(no.box(M::Table).checked);
    EXPECT_EQ(no.options().table, 1);
    EXPECT_FALSE(no.box(M::Bitmap).enabled);

    M yes = model(o, true, &asked);
    yes.click(M::Table, false);
    // 2 because the counter already holds the question put to the first model.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(yes.options().table, 0);
    EXPECT_TRUE(yes.box(M::Bitmap).enabled);
    EXPECT_TRUE(yes.box(M::Reuse).enabled);
    // Without the option at opening the box cannot be reached at all.
    EXPECT_FALSE(model(plain()).box(M::Table).enabled);
}

TEST(FractalOptions, ReuseOfStoredBitmaps) {
    struct Case {
        int16_t count, chosen;
        int16_t wantChosen;
        int wantSelection;
    } cases[] = {
        {0, 0, -1, -1}, // reuse asked, nothing stored
        {3, 0, 2, 2},   // the last one by default
    };
    for (const Case& c : cases) {
        mdlopts o = plain();
        o.count = c.count;
        o.chosen = c.chosen;
        o.print = 1;
        M m = model(o);
        EXPECT_FALSE(m.storedEnabled());
        m.click(M::Reuse, true);
        // With 3 stored the entries are 0, 1 and 2, so the default is count - 1 = 2.
        EXPECT_EQ(m.options().chosen, c.wantChosen) << c.count;
        EXPECT_EQ(m.storedSelection(), c.wantSelection);
        EXPECT_EQ(m.options().reuse, 1);
        EXPECT_EQ(m.options().bitmap, 1);
        // print went in as 1, so the 0 shows that reuse clears it.
        EXPECT_EQ(m.options().print, 0);
        EXPECT_FALSE(m.box(M::Print).enabled);
        m.click(M::Reuse, false);
        EXPECT_EQ(m.options().reuse, 0);
        EXPECT_FALSE(m.storedEnabled());
        EXPECT_TRUE(m.box(M::Print).enabled);
    }
    // Reopened with a choice: that entry stays chosen.
    mdlopts o = plain();
    o.count = 4;
    o.chosen = 1;
    M m = model(o);
    // reuse is 0 in this record: chosen = 1 is enough to open with the box checked.
    EXPECT_TRUE(m.box(M::Reuse).checked);
    EXPECT_EQ(m.storedSelection(), 1);
    EXPECT_EQ(m.options().chosen, 1);
    EXPECT_EQ(m.storedEntries(), (QStringList{"0", "1", "2", "3"}));
    m.clickStored(3);
    EXPECT_EQ(m.options().chosen, 3);
}

TEST(FractalOptionsWindow, ClosingReturnsTheChangedOptions) {
    mdlopts o = plain();
    o.bitmap = 1;
    o.grid = 1;
    o.count = 7;
    // Queued before rboxr is called, because that call returns only after the dialog closes; the
    // timer fires once the dialog's event loop runs.
    QTimer::singleShot(0, [] {
        QDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<QDialog*>(w); c && c->isVisible()) d = c;
        ASSERT_TRUE(d);
        EXPECT_EQ(d->findChild<QCheckBox*>("CheckBox7")->text(), "Standard Colors");
        d->findChild<QCheckBox*>("CheckBox5")->click(); // grid on
        d->findChild<QCheckBox*>("CheckBox7")->click(); // standard colours: 8 bits, no grid
        EXPECT_TRUE(d->findChild<QCheckBox*>("CheckBox8")->isChecked());
        EXPECT_FALSE(d->findChild<QCheckBox*>("CheckBox5")->isChecked());
        auto* depths = d->findChild<QListWidget*>("ListBox1");
        // The signal is emitted by hand, as no mouse event takes place; row 15 is depth 400.
        emit depths->itemClicked(depths->item(15));
        d->findChild<QCheckBox*>("CheckBox1")->click(); // reuse: the last stored bitmap
        EXPECT_EQ(d->findChild<QListWidget*>("ListBox2")->currentRow(), 6);
        d->findChild<QPushButton*>("Button1")->click();
    });
    rt::Script<rt::MessageRequest, int16_t> none(rt::messageSeam());
    // 65 brings the English texts, which the lambda checks on CheckBox7.
    EXPECT_EQ(rboxr(65, 0, &o), 1);
    EXPECT_EQ(o.standard, 1);
    EXPECT_EQ(o.eightbit, 1);
    EXPECT_EQ(o.grid, 0);
    EXPECT_EQ(o.depth, 400);
    EXPECT_EQ(o.reuse, 1);
    EXPECT_EQ(o.chosen, 6);
    EXPECT_EQ(o.count, 7);
    setLastLang(70);
}

// Targets, the tracked position, the screen and printer primitives.
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/pens.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace output;

namespace {

// Windows 3 (with picture Image1) and graph window instances with their surface.
struct Windows : testsupport::StateTest {
    // Keyed by 3 for window 3 and by 100 plus the instance for window 0, so graph 5 is found under
    // 105.
    std::map<int, std::unique_ptr<forms::Form>> forms_;
    // Plain pointers under the same keys as forms_; destroy() deletes each picture and drops its
    // entry.
    std::map<int, forms::PictureBox*> pics_;
    // Texts of the messages raised so far; tests read its size to prove that a call asked or
    // stayed silent.
    QStringList asked;
    // The button every message is answered with: 7 is No, 6 is Yes.
    int16_t reply = 7;
    rt::Seam<rt::MessageRequest, int16_t>::Fn oldSeam;
    WindowProvider oldProvider;

    // Makes the window at its first use and returns the same one afterwards. The picture's 1500 x
    // 1200 twips are 100 x 80 pixels at 15 twips per pixel.
    forms::Form* make(int key, const QString& name) {
        auto& f = forms_[key];
        // destroy() leaves a null entry behind, so a destroyed window is made anew here.
        if (!f) {
            f = std::make_unique<forms::Form>(name);
            f->resize(100, 80);
            pics_[key] = f->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 1500, 1200);
        }
        return f.get();
    }
    Windows() {
        // Bindings kept from an earlier test would point at pictures that are gone.
        resetbindings();
        oldSeam = rt::messageSeam().set([this](const rt::MessageRequest& r) {
            asked << r.text;
            return reply;
        });
        // The previous provider is kept for the destructor. Windows other than 0 and 3 get null,
        // which is how tests provoke a failed binding.
        oldProvider = setWindowProvider({
            [this](int16_t w, int16_t inst) -> forms::Form* {
                if (w == 3) return make(3, QStringLiteral("Feuille3"));
                if (w == 0) return make(100 + inst, QStringLiteral("Feuille1"));
                return nullptr;
            },
            [this](int16_t w, int16_t k, int16_t inst) -> forms::PictureBox* {
                // Only picture 1 exists, so code 192 (window 0, picture 2) finds nothing.
                if (k != 1) return nullptr;
                // The comma runs make() first, so that pics_ has its entry when it is read.
                if (w == 3) return make(3, QStringLiteral("Feuille3")), pics_[3];
                if (w == 0) return make(100 + inst, QStringLiteral("Feuille1")), pics_[100 + inst];
                return nullptr;
            },
        });
    }
    // Pictures go before their window (a window's own teardown does not
    // survive its controls being destroyed after it).
    void destroy(int key) {
        delete pics_[key];
        pics_.erase(key);
        forms_[key].reset();
    }
    ~Windows() override {
        // Null entries, left by windows a test destroyed itself, are passed over.
        std::vector<int> keys;
        for (auto& [k, f] : forms_)
            if (f) keys.push_back(k);
        for (int k : keys) destroy(k);
        // Bindings are dropped before the provider and the message handler go back, as both
        // lambdas capture this fixture.
        resetbindings();
        setWindowProvider(oldProvider);
        rt::messageSeam().set(oldSeam);
    }
    // Pixel of a picture in pixel coordinates. The flush comes first because drawing may still be
    // pending when the image is read.
    QRgb px(int key, int x, int y) {
        flushall();
        return pics_[key]->image().pixel(x, y);
    }
};

} // namespace

using Targets = testsupport::StateTest;

// The slot is not simply the first digit: 59 gives 5 but 591 gives 59, and 103 gives 10. 999 and
// 1001 both fall to slot 0.
TEST_F(Targets, SlotsAndDecoding) {
    struct Slot {
        int16_t code, slot;
    } slotcases[] = {{1, 1},    {11, 1},   {19, 1},   {191, 1},  {7, 7},   {12, 12},  {13, 13}, {41, 4},
                     {59, 5},   {110, 11}, {120, 12}, {130, 13}, {999, 0}, {1001, 0}, {31, 3},  {103, 10},
                     {111, 11}, {192, 19}, {591, 59}, {0, 0},    {25, 2},  {35, 4}};
    for (const Slot& s : slotcases) EXPECT_EQ(targetslot(s.code), s.slot) << s.code;

    // The last digit is the picture and the rest the window, so 103 is window 10, picture 3. 191
    // and 192 stand apart as window 0, and 5 has no window part and fails.
    struct Dec {
        int16_t code, result, window, picture;
    } decs[] = {{103, 1, 10, 3}, {41, 1, 4, 1},  {12, 1, 1, 2},  {111, 1, 11, 1},
                {191, 1, 0, 1},  {192, 1, 0, 2}, {999, 1, 0, 0}, {5, 0, -1, -1}};
    for (const Dec& d : decs) {
        // Starting at -1 shows whether a failed decoding wrote to its outputs, since 0 is a valid
        // window.
        int16_t w = -1, p = -1;
        EXPECT_EQ(drz_decodetarget(d.code, w, p), d.result) << d.code;
        EXPECT_EQ(w, d.window) << d.code;
        EXPECT_EQ(p, d.picture) << d.code;
    }
    QStringList asked;
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) {
        asked << r.text;
        return int16_t(1);
    });
    // 130 would end in picture 0: it is refused with one message, and the outputs keep 4 and 2.
    int16_t w = 4, p = 2;
    EXPECT_EQ(drz_decodetarget(130, w, p), 0);
    EXPECT_EQ(w, 4); // left as they were
    EXPECT_EQ(asked.size(), 1);
    rt::messageSeam().set(old);
}

// Control styles 4 and 5 change places as brush codes 3 and 2, so both are tried each way. Values
// outside the table (8, -3) and direction 7 give 0.
TEST_F(Targets, StyleMapBothWays) {
    int16_t there[][3] = {{4, 0, 3}, {3, 1, 4},  {5, 0, 2},  {2, 1, 5}, {1, 0, -2}, {-2, 1, 1},
                          {8, 0, 0}, {-3, 1, 0}, {-1, 1, 0}, {2, 7, 0}, {0, 0, -1}};
    for (auto& t : there) EXPECT_EQ(stylemap(t[0], t[1]), t[2]) << t[0] << "," << t[1];
}

// Both option words count together: "o" alone gives 1, "o" with "o" gives 3, and "oo" or "O" with
// "o" gives 2. "oo" without a preview gives 0.
TEST_F(Targets, OutputModeFromTheOptions) {
    struct Case {
        const char *print, *preview;
        int16_t mode;
    } cases[] = {{"o", "", 1},  {"o", "o", 3},  {"oo", "o", 2}, {"O", "of", 1},
                 {"O", "o", 2}, {"o", "of", 1}, {"oo", "", 0},  {"n", "", 0}};
    for (const Case& c : cases) {
        state().optprint = QString::fromLatin1(c.print);
        state().optpreview = QString::fromLatin1(c.preview);
        EXPECT_EQ(calcoutmode(false), c.mode) << c.print << "/" << c.preview;
        EXPECT_EQ(state().prnoutmode, c.mode);
    }
    // With true the answer is 0 and the stored mode is left alone, whereas false stores what it
    // returns.
    state().prnoutmode = 2;
    EXPECT_EQ(calcoutmode(true), 0);
    EXPECT_EQ(state().prnoutmode, 2);

    // Widths 2.5 and 6 fall back to 1, as do the negative ones; 4 and 5 are kept.
    state().prnaxeswidth = 2.5f;
    state().prncurvewidth = 6;
    chkprnscale();
    EXPECT_EQ(state().prnaxeswidth, 1.0f);
    EXPECT_EQ(state().prncurvewidth, 1);
    state().prnaxeswidth = -2.0f;
    state().prncurvewidth = -3;
    chkprnscale();
    EXPECT_EQ(state().prnaxeswidth, 1.0f);
    EXPECT_EQ(state().prncurvewidth, 1);
    state().prnaxeswidth = 4.0f;
    state().prncurvewidth = 5;
    chkprnscale();
    EXPECT_EQ(state().prnaxeswidth, 4.0f);
    EXPECT_EQ(state().prncurvewidth, 5);
}

// Code 31 is picture 1 of window 3. Code 191 is the graph surface, where the second argument picks
// the window instance.
TEST_F(Windows, SelectionBindsOnceAndRebindsGraphInstances) {
    EXPECT_EQ(drz_selimage(31, 0), 0);
    EXPECT_EQ(state().curtgtrec.imagecode, 31);
    EXPECT_EQ(state().lastselcode, 31);
    EXPECT_TRUE(forms_[3]->isLoaded()); // reached through its picture: loaded, hidden
    EXPECT_FALSE(forms_[3]->isVisible());

    EXPECT_EQ(drz_selimage(191, 5), 0);
    EXPECT_TRUE(forms_[105]->isLoaded());
    // Colours hold red in the low byte, so 0x0000FF is red. The line is 300 twips or 20 pixels
    // long, so pixel 10 lies on it.
    drz_line(191, 5, 0, 0, 300, 0, 0, 0, 0x0000FF, QString());
    EXPECT_EQ(px(105, 10, 0), qRgb(255, 0, 0));
    drz_line(191, 3, 0, 0, 300, 0, 0, 0, 0xFF0000, QString()); // instance 3 now
    EXPECT_EQ(px(103, 10, 0), qRgb(0, 0, 255));
    // Instance 5 keeps its red line, which proves that the blue one went to instance 3 alone.
    EXPECT_EQ(px(105, 10, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(asked.isEmpty());
}

// Code 12 decodes to window 1, for which the provider has nothing. The answer to the question then
// decides between giving up and going on.
TEST_F(Windows, UnknownCodeAbandonsAndAsks) {
    ASSERT_EQ(drz_selimage(31, 0), 0);
    reply = 7; // No to "go on anyway?"
    // No returns 2, sets the abort flag and restores the earlier target code, so later drawing
    // still finds a valid target.
    EXPECT_EQ(drz_selimage(12, 0), 2);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(state().curtgtrec.imagecode, 31); // put back
    ASSERT_FALSE(asked.isEmpty());
    // Yes keeps the new code and draws on the picture still bound.
    asked.clear();
    reply = 6;
    EXPECT_EQ(drz_selimage(192, 0), 0);
    EXPECT_EQ(state().curtgtrec.imagecode, 192);
}

// A graph window that cannot be made the first time the drawable image binds
// it: the object-error message asks, and its button decides. OK retries and
// the window is bound; Cancel goes on without it, after the question whether
// to draw on anyway; Retry and Ignore of an Abort/Retry/Ignore message do
// what they say. The module runs on in each case.
TEST_F(Windows, ABindingThatFailsRetriesOrGoesOnByTheButton) {
    const QString drawon = core::msg(1160);
    struct Case {
        int error;
        std::vector<std::pair<QString, int16_t>> boxes;
        bool bound;
    } cases[] = {{91, {{QStringLiteral("Undefined object."), rt::btnOK}}, true},
                 {91, {{QStringLiteral("Undefined object."), rt::btnCancel}, {drawon, rt::btnNo}}, false},
                 {424, {{QStringLiteral("An object required"), rt::btnRetry}}, true},
                 {424, {{QStringLiteral("An object required"), rt::btnIgnore}, {drawon, rt::btnNo}}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes.front().second);
        resetbindings();
        core::state().abortflag.clear();
        // The first request for the picture throws and the next one succeeds, so a retry is enough
        // to bind. The lambda counts down this variable by reference.
        int failures = 1;
        WindowProvider kept = setWindowProvider(
            {[this](int16_t, int16_t inst) { return make(100 + inst, QStringLiteral("Feuille1")); },
             [&, this](int16_t, int16_t, int16_t inst) -> forms::PictureBox* {
                 if (failures-- > 0) throw rt::Error(c.error);
                 make(100 + inst, QStringLiteral("Feuille1"));
                 return pics_[100 + inst];
             }});
        // Expects the listed messages and answers each with its button; it takes the place of the
        // fixture's handler for this case.
        rt::Script<rt::MessageRequest, int16_t> boxes(rt::messageSeam());
        for (const auto& [text, button] : c.boxes) boxes.expect(text, button);
        // Any call on the drawable image would do, as it has to bind its target before it can set
        // a width.
        drawelem().hscalewidth(191, 3, 5000);
        // The flag stays empty even where the second message is answered No.
        EXPECT_TRUE(core::state().abortflag.isEmpty());
        // count() is asked first because forms_[103] alone would insert an entry.
        EXPECT_EQ(forms_.count(103) == 1 && forms_[103] && forms_[103]->isLoaded(), c.bound);
        setWindowProvider(kept);
        // The next case must find no window. After an unbound case the entry may be null, and
        // deleting a null pointer does nothing.
        if (forms_.count(103)) destroy(103);
    }
}

// The second line uses the same code and graph as the first, so only noticing that the picture
// died can lead to a new binding. Drawing through the old pointer would touch freed memory.
TEST_F(Windows, AVanishedPictureIsBoundAgainNotUsed) {
    drz_line(31, 0, 0, 0, 300, 0, 0, 0, 0x0000FF, QString());
    destroy(3);                                                 // the window and its picture are destroyed
    drz_line(31, 0, 0, 15, 300, 15, 0, 0, 0x0000FF, QString()); // a new window is made and bound
    ASSERT_TRUE(forms_[3]);
    // 15 twips are one pixel, so the second line lies in row 1.
    EXPECT_EQ(px(3, 10, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(asked.isEmpty());
}

// A back colour given to a picture nothing has drawn on yet becomes its
// colour, as the property would: no store is made until something is drawn,
// and what is drawn lies on that colour.
TEST_F(Windows, ABackColourOnAnUntouchedPictureMakesNoStore) {
    make(3, QStringLiteral("Feuille3"));
    forms::PictureBox* pic = pics_[3];
    // 0x00FFFF has its low two bytes set, red and green, which is yellow.
    drz_backcolor(31, 0, 0x00FFFF);
    flushall();
    EXPECT_TRUE(pic->untouched()) << "the back colour made a store";
    EXPECT_EQ(pic->backColor().rgb(), qRgb(255, 255, 0));
    // grab() renders the control itself, so the colour must show on it although no store exists.
    EXPECT_EQ(pic->grab().toImage().pixel(50, 40), qRgb(255, 255, 0));
    drz_line(31, 0, 0, 0, 300, 0, 0, 0, 0x0000FF, QString());
    EXPECT_FALSE(pic->untouched());
    EXPECT_EQ(px(3, 10, 0), qRgb(255, 0, 0));
    // A point away from the line: the new store was filled with the back colour first.
    EXPECT_EQ(px(3, 50, 40), qRgb(255, 255, 0));
    // Drawn on, a new back colour clears the store to it.
    drz_backcolor(31, 0, 0xFFFFFF);
    EXPECT_EQ(px(3, 10, 0), qRgb(255, 255, 255));
}

// The target a run of primitives binds once must follow whatever changes
// under it: a grown or rewritten store, another provider, another preview.
TEST_F(Windows, ABoundTargetFollowsEveryChange) {
    drz_pset(31, 0, 15, 15, 0, 0, 0x0000FF);
    forms::PictureBox* first = pics_[3];
    first->resize(200, 160); // the store grows: the painter must move to the new one
    // 2700 and 2100 twips are pixel 180, 140, outside the former 100 x 80 store; a painter left on
    // the old one would lose the point.
    drz_pset(31, 0, 2700, 2100, 0, 0, 0x00FF00);
    drz_line(31, 0, 0, 30, 1500, 30, 0, 0, 0xFF0000, QString());
    EXPECT_EQ(px(3, 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(px(3, 180, 140), qRgb(0, 255, 0));
    EXPECT_EQ(px(3, 50, 2), qRgb(0, 0, 255));
    first->image().fill(Qt::white); // written from outside between two points
    drz_pset(31, 0, 30, 30, 0, 0, 0x0000FF);
    EXPECT_EQ(px(3, 2, 2), qRgb(255, 0, 0));
    // The blue line erased by the fill must not come back, as it would if a stale copy were
    // written over the store.
    EXPECT_EQ(px(3, 50, 2), qRgb(255, 255, 255));

    // Another provider answering another picture for the same code.
    forms::Form other(QStringLiteral("Feuille3"));
    other.resize(100, 80);
    auto* pic = other.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 1500, 1200);
    // Answers every code with the same picture. The return value is the fixture's provider, put
    // back at the end.
    WindowProvider mine = setWindowProvider(
        {[&](int16_t, int16_t) { return &other; }, [&](int16_t, int16_t, int16_t) { return pic; }});
    drz_selimage(11, 0); // a binding on the way back
    drz_pset(31, 0, 45, 45, 0, 0, 0x0000FF);
    flushall();
    EXPECT_EQ(pic->image().pixel(3, 3), qRgb(255, 0, 0));
    // The former picture stays white there, so the point went to the new provider's picture only.
    EXPECT_EQ(px(3, 3, 3), qRgb(255, 255, 255));

    // A binding holds until its picture goes: then the preview's new one.
    forms::Form prev(QStringLiteral("Apercu"));
    prev.resize(100, 80);
    auto* a = prev.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 1500, 1200);
    auto* b = prev.add<forms::PictureBox>(QStringLiteral("Image2"), 0, 0, 1500, 1200);
    setpreview(&prev, a);
    drz_pset(591, 0, 60, 60, 0, 0, 0x0000FF);
    // Picture a still exists, so the binding holds and the next point, pixel 5, 5, is expected on
    // a, not on b.
    setpreview(&prev, b);
    drz_pset(591, 0, 75, 75, 0, 0, 0x0000FF);
    flushall();
    EXPECT_EQ(a->image().pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(a->image().pixel(5, 5), qRgb(255, 0, 0));
    // Only now must code 591 be bound again, and the next point lands on b.
    delete a;
    drz_pset(591, 0, 90, 90, 0, 0, 0x00FF00);
    flushall();
    EXPECT_EQ(b->image().pixel(6, 6), qRgb(0, 255, 0));
    EXPECT_EQ(b->image().pixel(5, 5), qRgb(255, 255, 255));
    // Pictures are deleted before the local forms that hold them go out of scope, as in destroy(),
    // and bindings are dropped before the provider changes.
    delete b;
    delete pic;
    resetbindings();
    setWindowProvider(mine);
    EXPECT_TRUE(asked.isEmpty());
}

// Each step starts from the position the one before left, so their order matters. Both coordinates
// are read back after each.
TEST_F(Windows, TrackedPositionAfterEachPrimitive) {
    struct Step {
        const char* what;
        std::function<void()> act;
        float x, y;
    } steps[] = {
        {"line 0,0", [] { drz_line(191, 4, 10, 20, 30, 40, 0, 0, 0, QString()); }, 30, 40},
        {"line 1,0", [] { drz_line(191, 4, 99, 99, 5, 6, 1, 0, 0, QString()); }, 35, 46},
        {"line 0,1", [] { drz_line(191, 4, 100, 100, 5, 6, 0, 1, 0, QStringLiteral("B")); }, 105, 106},
        {"line 1,1 X", [] { drz_line(191, 4, 1, 2, 3, 4, 1, 1, 0, QStringLiteral("X")); }, 109, 112},
        {"line 2,0", [] { drz_line(191, 4, 1, 2, 3, 4, 2, 0, 0, QString()); }, 109, 112},
        {"currentx 0", [] { drz_currentx(191, 4, 7, 0, 0); }, 7, 112},
        {"currenty step", [] { drz_currenty(191, 4, 8, 1, 9); }, 7, 120},
        {"cls", [] { drz_cls(191, 4); }, 0, 0},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(drz_getcurrentx(191, 4), s.x) << s.what;
        EXPECT_EQ(drz_getcurrenty(191, 4), s.y) << s.what;
    }
    EXPECT_EQ(drz_getcurrentx(191, 5), 0); // another graph keeps its own

    // Print: width of spaces and text, then back to 0 and one line down.
    drz_print(191, 4, QStringLiteral("ab"), 1, 3);
    // Three spaces stand in front because the print above asked for 3, so the tracked x must equal
    // the width of both parts.
    float w = drz_textwidth(191, 4, QStringLiteral("   ab"), 1);
    EXPECT_GT(w, 0);
    EXPECT_EQ(drz_getcurrentx(191, 4), w);
    drz_print(191, 4, QStringLiteral("c"), 0, 0);
    EXPECT_EQ(drz_getcurrentx(191, 4), 0);
    // The height of an empty string is a full line, the distance the position moved down.
    EXPECT_EQ(drz_getcurrenty(191, 4), drz_textheight(191, 4, QString()));
    EXPECT_EQ(state().clscount, 1);

    // Code 41 is window 4, picture 1: the position lands in trackform[4][1], x at index 1 and y at
    // index 2.
    EXPECT_EQ(drz_trackset(41, 0, 3, 4, 3, 0), 1);
    EXPECT_EQ(state().trackform[4][1][1], 3);
    EXPECT_EQ(state().trackform[4][1][2], 4);
    EXPECT_EQ(drz_trackstep(59, 0, 1, 5, 0), 0);
    EXPECT_TRUE(asked.isEmpty());
    // A fifth argument of 0 is refused with a message and a result of 0, where 3 was accepted.
    EXPECT_EQ(drz_trackset(41, 0, 3, 4, 0, 0), 0); // message 1161
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(Windows, CoordinateCasesAddTheTuningShifts) {
    core::state().tuningtable[15] = 12; // tuntable(2, 2): screen x, horizontal
    drz_currentx(31, 0, 100, 0, 2);
    // 100 plus the shift of 12.
    EXPECT_EQ(drz_getcurrentx(31, 0), 112);
    EXPECT_TRUE(asked.isEmpty());
    drz_currentx(31, 0, 100, 0, 5); // message 1162, position 0
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(drz_getcurrentx(31, 0), 0);
    drz_circle(31, 0, 10, 10, 5, 0, 0, 0, 0, 4); // kind 4: message, nothing drawn
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(Windows, PropertiesFollowTheTargetAndTheBrushState) {
    drz_scale(191, 2, 1, 0, 100, 100, 0);
    EXPECT_EQ(drz_getscalemode(191, 2), 0);
    // The scale runs from 100 at the top to 0 at the bottom, so the height is 0 - 100 and
    // negative.
    EXPECT_EQ(drz_getscaleheight(191, 2), -100);
    EXPECT_TRUE(pics_[102]->scale().custom); // the control's own record follows
    EXPECT_EQ(pics_[102]->scale().height, -100);
    drz_scale(191, 2, 0, 0, 100, 100, 0); // any flag but 1: default
    EXPECT_EQ(drz_getscalemode(191, 2), 1);
    // The default is in twips, hence the picture's full 1500.
    EXPECT_EQ(drz_getscalewidth(191, 2), 1500);

    // Style 4 has a brush code that is not negative, so the brush becomes type 2 and keeps the
    // style number; style 1 below gives type 0.
    drz_fillstyle(191, 2, 4, 0);
    EXPECT_EQ(drz_getfillstyle(191, 2), 4);
    EXPECT_EQ(state().scrbrush.curtype, 2);
    EXPECT_EQ(state().scrbrush.curstyle, 4);
    drz_fillstyle(191, 2, 1, 0);
    EXPECT_EQ(state().scrbrush.curtype, 0);
    EXPECT_EQ(state().scrbrush.curstyle, 1);
    // Code 0 names no target: the getters answer zero values.
    EXPECT_EQ(drz_getforecolor(0, 0), 0);
    EXPECT_EQ(drz_getfillcolor(0, 0), ColorPair{});
    drz_fillcolor(191, 2, {7, 9});
    // The first colour of the pair reads back as 0; only the second is kept by the surface.
    EXPECT_EQ(drz_getfillcolor(191, 2), (ColorPair{0, 9}));

    // A saved and restored pair of brush colours brackets a drawing.
    state().scrbrush.brushcolors = {1, 2};
    state().scrbrush.curtype = 1;
    // Kind 7 is outside 0..3, so the brush type stays 1. Mode 1 saves {1, 2} before installing
    // {10, 20}, and mode -1 brings it back.
    changefillcolor(7, 10, 20, 1);
    EXPECT_EQ(state().scrbrush.curtype, 1);
    EXPECT_EQ(state().scrbrush.brushcolors, (ColorPair{10, 20}));
    changefillcolor(7, 0, 0, -1);
    EXPECT_EQ(state().scrbrush.brushcolors, (ColorPair{1, 2}));

    GraphObj b;
    b.applybrush(2, 0, 0, 0); // solid forced, no message
    EXPECT_EQ(b.curtype, 2);
    EXPECT_EQ(b.curstyle, 0);
    EXPECT_TRUE(asked.isEmpty());
    // A patterned style with both colours 0 raises the message but is still applied.
    b.applybrush(2, 6, 0, 0);
    EXPECT_EQ(b.curstyle, 6);
    EXPECT_EQ(asked, QStringList{QStringLiteral("couleurs de brosse incorrectes")});
}

TEST_F(Windows, PixelScaleConversions) {
    state().twipsx = 15;
    state().twipsy = 15;
    EXPECT_EQ(drz_pix2scale(31, 0, 10, 0), 150);
    drz_scalemode(31, 0, 4);
    // A character is 120 twips wide and 240 high, so 150 twips give 1.25 across and 0.625 down.
    EXPECT_EQ(drz_pix2scale(31, 0, 10, 0), 1.25f);
    EXPECT_EQ(drz_pix2scale(31, 0, 10, 1), 0.625f);
    drz_scalemode(31, 0, 5);
    // Mode 5 has no conversion here and gives 0.
    EXPECT_EQ(drz_pix2scale(31, 0, 10, 0), 0);
}

namespace {
// Darkness of each 8 x 8 block: 1 all black, 0 all white.
std::vector<double> blocks(const QImage& img, QPoint origin, QSize size) {
    // Averaging over blocks makes the comparison tolerant of antialiasing and of edges shifted by
    // a pixel. Results run row by row, so two images of the same size can be compared by index.
    std::vector<double> out;
    for (int by = 0; by < size.height(); by += 8)
        for (int bx = 0; bx < size.width(); bx += 8) {
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    QPoint p = origin + QPoint(bx + x, by + y);
                    // Pixels outside the image count as white, which lets the area reach past a
                    // smaller page.
                    sum += img.valid(p) ? 1.0 - qGray(img.pixel(p)) / 255.0 : 0.0;
                }
            out.push_back(sum / 64);
        }
    return out;
}

// Draws on the printer or on picture 31. The farthest points, 8640 and 2880 twips, are pixels 576
// and 192, inside the 640 x 240 area compared later.
void drawing(bool printer) {
    // The same figures in twips on either side.
    int32_t black = 0;
    if (printer) {
        prz_fillstyle(0, 0);
        prz_fillcolor({0, 0});
        prz_line(720, 720, 2880, 1800, 0, 0, black, QStringLiteral("BF"), QString());
        prz_line(3600, 720, 5760, 2160, 0, 0, black, QStringLiteral("B"), QString());
        prz_circle(7200, 1440, 720, 0, 0, 0, 1, 2);
        prz_line(720, 2880, 8640, 2880, 0, 0, black, QString(), QString());
    } else {
        drz_fillstyle(31, 0, 0, 0);
        drz_fillcolor(31, 0, {0, 0});
        drz_line(31, 0, 720, 720, 2880, 1800, 0, 0, 0, QStringLiteral("BF"));
        drz_line(31, 0, 3600, 720, 5760, 2160, 0, 0, 0, QStringLiteral("B"));
        drz_circle(31, 0, 7200, 1440, 720, 0, 0, 0, 1, 2);
        drz_line(31, 0, 720, 2880, 8640, 2880, 0, 0, 0, QString());
    }
}
} // namespace

TEST_F(Windows, PrinterSideGivesAValidPdfLikeTheScreen) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Both are outside programs, so the test is skipped where one is missing.
    if (qpdf.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm missing";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    // Sends the printer's output to a file; the empty name below ends that.
    setprinterfile(pdf);
    state().optprint = QStringLiteral("o");
    state().optpreview.clear();
    ASSERT_EQ(calcoutmode(false), 1);
    drawing(true);
    // The document must be closed before its file is checked.
    prz_enddoc();
    setprinterfile(QString());

    QProcess check;
    check.start(qpdf, {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    // Rendered at 96 dpi a pixel is 15 twips, as on the screen.
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    // With -singlefile the program adds no page number, hence this plain name.
    QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    forms::Form* f = make(3, QStringLiteral("Feuille3"));
    // The usual 100 x 80 pixels would cut off most of the drawing.
    f->resize(640, 240);
    pics_[3]->resize(640, 240);
    drawing(false);
    flushall();
    QImage screen = pics_[3]->image();

    // The drawing starts at the printable area's corner.
    QPrinter probe(QPrinter::HighResolution);
    // Margins in pixels at 96 dpi, the resolution of the rendered page, so both images start at
    // the same point of the drawing.
    QPoint origin = probe.pageLayout().paintRectPixels(96).topLeft();
    std::vector<double> a = blocks(screen, QPoint(0, 0), QSize(640, 240));
    std::vector<double> b = blocks(page, origin, QSize(640, 240));
    ASSERT_EQ(a.size(), b.size());
    int differ = 0, inked = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Up to 0.3 of difference in darkness is put down to rendering.
        differ += std::abs(a[i] - b[i]) > 0.3;
        inked += a[i] > 0.5;
    }
    if (qEnvironmentVariableIsSet("ZELM_KEEP_PAGES")) {
        screen.save(QStringLiteral("/tmp/draw-screen.png"));
        page.copy(QRect(origin, QSize(640, 240))).save(QStringLiteral("/tmp/draw-page.png"));
    }
    // Without this, two blank images would agree and pass.
    EXPECT_GT(inked, 30);
    // 80 x 30 blocks make 2400, so at most 48 may differ.
    EXPECT_LE(differ, int(a.size() / 50)) << differ << " of " << a.size() << " blocks differ";
}

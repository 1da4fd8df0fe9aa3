// Display labels of the general parameters.
#include "zelmcurvano/listedit/labels.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>
#include <map>

namespace listedit {
namespace {

class Labels : public testsupport::StateTest {
  protected:
    // The parameters live in global state, so each test starts from a reset one.
    Labels() { model::reset(); }
};

TEST_F(Labels, SigFigLabelAgainstTheCodeTable) {
    // The code table written out by hand; every code not in it is "0".
    const std::map<int, const char*> table = {
        {2, "2"},    {3, "3"},    {4, "4"},    {5, "5"},    {6, "6"},    {7, "7"},    {8, "7"},
        {9, "7"},    {12, "0+2"}, {13, "0+3"}, {14, "0+4"}, {15, "0+5"}, {16, "0+6"}, {17, "0+7"},
        {18, "0+7"}, {19, "0+7"}, {21, "1+1"}, {22, "1+2"}, {23, "1+3"}, {24, "1+4"}, {25, "1+5"},
        {26, "1+6"}, {30, "2+0"}, {31, "2+1"}, {32, "2+2"}, {33, "2+3"}, {34, "2+4"}, {35, "2+5"},
        {40, "3+0"}, {41, "3+1"}, {42, "3+2"}, {43, "3+3"}, {44, "3+4"}, {50, "4+0"}, {51, "4+1"},
        {52, "4+2"}, {53, "4+3"}, {60, "5+0"}, {61, "5+1"}, {62, "5+2"}, {70, "6+0"}, {71, "6+1"},
        {80, "7+0"},
    };
    // The range runs well past both ends of the table, so the gaps inside it (10, 11, 20, 27) and
    // the negative codes are checked as well.
    for (int c = -40; c <= 200; ++c) {
        int16_t code = int16_t(c);
        const auto it = table.find(c);
        EXPECT_EQ(sigfiglabel(code), QLatin1String(it == table.end() ? "0" : it->second)) << c;
        // The label function takes its argument by non-const reference; the caller's code must
        // come back unchanged.
        EXPECT_EQ(code, c);
    }
    // Both ends of the 16-bit range, and larger codes whose tens part is no single digit: 420
    // splits into 41 + 0, far above the largest sum of 7.
    for (int c : {-32768, 32767, 1000, 420}) {
        int16_t code = int16_t(c);
        EXPECT_EQ(sigfiglabel(code), "0") << c;
    }
}

// A record that mixes upper and lower case yes/no letters, written and never-written characters,
// and a filter extent lying exactly between two integers.
core::ParamRec sample() {
    core::ParamRec p;
    p.nbcurves = 3;
    p.chvarx = "o";
    p.chvary = "N";
    p.weighting = "O";
    p.dates = "n";
    p.dateopt = 2;
    p.sigy = 42;
    p.sigx = 7;
    p.colouropt = 1;
    p.xshift = 1.5f;
    p.nblines = 20;
    p.nbcols = 70;
    p.title = "A title";
    p.filter = "2";
    p.filteranchor = 12.25;
    p.filterextent = 2.5f;
    // A NUL stands for a character field that was never written, which must show as "n/a" and not
    // as a blank.
    p.anchorpos = QString(QChar(0));
    p.chvarxupd = "o";
    p.filteraxis = QString(QChar(0));
    p.nonumpts = 4;
    p.nonumaxis = "X";
    p.optflags = "!";
    return p;
}

TEST_F(Labels, YesNoLabelFillsTheDisplayCopy) {
    // "F" alone selects French; "U" and "A" must both give the English words.
    for (const char* lang : {"F", "U", "A"}) {
        core::state().lang = QLatin1String(lang);
        const bool fr = *lang == 'F';
        // Going through encode and decode checks the labels on a record as it comes back from its
        // stored form, not just on one built in memory.
        core::state().parambuf = core::ParamRec::decode(sample().encode());
        yesnolabel();
        const ParamDisp& d = state().paramdisp;
        const QString yes = fr ? "oui" : "yes", no = fr ? "non" : "no";
        EXPECT_EQ(d.curves, 3);
        EXPECT_EQ(d.xshiftopt, yes) << "lower-case o counts";
        EXPECT_EQ(d.yshiftopt, no);
        EXPECT_EQ(d.weighting, yes);
        EXPECT_EQ(d.xdates, no);
        EXPECT_EQ(d.xshiftupd, yes);
        EXPECT_EQ(d.datafilter, "2");
        EXPECT_EQ(d.anchorpos, "n/a") << "never written";
        EXPECT_EQ(d.filteredaxis, "n/a");
        EXPECT_EQ(d.nonnumaxis, "X");
        EXPECT_EQ(d.commentflags, yes) << "code 33 has its lowest bit set";
        EXPECT_EQ(d.filterextent, 2) << "halves to even";
        EXPECT_EQ(d.yfigures, 42);
        // Trimmed, so that padding from the stored form does not matter.
        EXPECT_EQ(d.graphtitle.trimmed(), "A title");
    }
    core::state().lang = "A";
    // Each row holds the three stored fields, then the labels expected for them in English.
    struct Case {
        const char *filter, *anchor, *flags, *filterlabel, *anchorlabel, *flaglabel;
    } cases[] = {
        {"o", "c", "0", "yes", "-(1,2)", "no"},
        {"N", "a", "1", "no", "-(1)", "yes"},
        {"4", "g", "\"", "no", "-(1,2,3)", "no"},
    };
    // Here the record is assigned directly, without encoding. The rows cover a yes/no filter
    // letter, a digit outside 1 to 3, three anchor letters and flag characters with the lowest bit
    // clear (48, 34) and set (49).
    for (const Case& k : cases) {
        core::ParamRec p = sample();
        p.filter = k.filter;
        p.anchorpos = k.anchor;
        p.optflags = k.flags;
        // The counterpart of 2.5 above: 3.5 rounds up to the even 4, so plain truncation would
        // fail here.
        p.filterextent = 3.5f;
        core::state().parambuf = p;
        yesnolabel();
        EXPECT_EQ(state().paramdisp.datafilter, k.filterlabel) << k.filter;
        EXPECT_EQ(state().paramdisp.anchorpos, k.anchorlabel) << k.anchor;
        EXPECT_EQ(state().paramdisp.commentflags, k.flaglabel) << k.flags;
        EXPECT_EQ(state().paramdisp.filterextent, 4);
    }
}

} // namespace
} // namespace listedit

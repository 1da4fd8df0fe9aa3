/*
 * Checks the numbered message catalogue against fixed expectations: which numbers have a text,
 * what chosen texts say in each language, and how the tables hand over to one another. The tests
 * steer the catalogue through core::state(): they set lang, then read texts through msg, getmsg or
 * a band table called directly. Further tests cover the colour marks, the texts built from current
 * state values and those that name folders. Since lang stays as last set, each comparison of
 * languages sets it again just before the read.
 */
#include "runtime/paths.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QChar>
#include <gtest/gtest.h>
#include <set>

using namespace core;

namespace {

// The numbers that have a text, as the catalogue's definition lists them.
std::set<int> listedNumbers() {
    // Inclusive first and last numbers of each run, so {2, 2} is the single number 2 and 3 is a
    // gap. The runs add up to 1404 numbers, which the first test checks as well. A text added to
    // or removed from the catalogue needs its change here.
    const int spans[][2] = {{2, 2},       {4, 14},      {16, 47},     {49, 58},     {60, 166},
                            {169, 208},   {210, 222},   {224, 698},   {700, 702},   {705, 887},
                            {889, 889},   {900, 916},   {918, 927},   {929, 948},   {953, 1020},
                            {1022, 1068}, {1070, 1251}, {1300, 1396}, {1400, 1484}, {1501, 1502}};
    std::set<int> s;
    for (auto& sp : spans)
        for (int n = sp[0]; n <= sp[1]; ++n) s.insert(n);
    return s;
}

// Builds the expected mark independently of msgmark, so a change of format there shows up here.
// For example "x" with "255" gives chr 179, x, chr 180, 255, chr 180.
QString mark(const QString& text, const char* colour) {
    return QChar(179) + text + QChar(180) + QString::fromLatin1(colour) + QChar(180);
}

// Gives the tests a short way to switch the language; the rest of the set-up comes from StateTest.
class Catalogue : public testsupport::StateTest {
  protected:
    void lang(const char* l) { core::state().lang = QString::fromLatin1(l); }
};

} // namespace

// Walks the whole int16_t range in both languages, so a stray text outside the listed runs fails
// just as a lost one does.
TEST_F(Catalogue, ExactlyTheListedNumbersHaveTextsInBothLanguages) {
    const std::set<int> listed = listedNumbers();
    for (const char* l : {"F", "A"}) {
        lang(l);
        // The counter is an int because an int16_t could never exceed 32767 and the loop would not
        // end.
        for (int n = -32768; n <= 32767; ++n) {
            const bool has = !core::msg(int16_t(n)).isEmpty();
            // ASSERT stops at the first wrong number instead of reporting thousands of them.
            ASSERT_EQ(has, listed.count(n) == 1) << "number " << n << " lang " << l;
        }
    }
    EXPECT_EQ(listed.size(), 1404u);
}

TEST_F(Catalogue, FrenchAndEnglishDifferWhereTheyAreNotTheSameWord) {
    // A sample of texts that are not identical in the two languages.
    for (int n : {9, 11, 98, 101, 405, 698, 743, 812, 1162, 1466}) {
        lang("F");
        QString fr = core::msg(int16_t(n));
        lang("A");
        EXPECT_NE(fr, core::msg(int16_t(n))) << n;
    }
}

// Pins the exact wording, including leading and trailing spaces: 101 begins with a space and 929
// ends with one, and code that joins texts may depend on them.
TEST_F(Catalogue, QuotedTexts) {
    struct Case {
        int n;
        const char* fr;
        const char* en;
    };
    const Case cases[] = {
        {98, "message d'erreur", "error message"},
        {101, " Voulez-vous continuer ?", " Do you want to continue ?"},
        {698, "Tentative de reprise ?", "Attempt to resume ?"},
        {743, "réponse non valide, recommencez", "invalid answer, please recommence"},
        {929, "Zelm-Curvano ", "Zelm-Curvano "},
        {812, "Vous devez entrer une valeur valide, voulez-vous recommencer ?",
         "You must enter a valid name, do you want to recommence ?"},
        {405, "Voulez-vous quitter l'application ?", "Do you want to leave the program ?"},
        {18, "Zelm-Curvano : réponse incorrecte", "Zelm-Curvano : incorrect answer"},
        {124, "entrez le nombre de courbes (normalement inférieur à 15) ?",
         "enter the number of curves (normally under 15)"},
        {129, "vous devez entrer un nombre inférieur ou égal à 80, supérieur ou égal à 20, cliquez sur 'ok'",
         "You must enter a number equal to or lesser than 80 and equal to or greater than 20, click on 'ok'"},
        {1466, "Accès en écriture impossible pour le fichier numéro : ",
         "Write access impossible for the file number : "},
        // The field-type words of the database browsers and the range-edit
        // question of the list editor.
        {818, "Entier signé", "Signed integer"},
        {827, "Type non reconnu", "Type unrecognised"},
        {434, "date/heure", "date/time"},
        {427, "booléen", "boolean"},
        {80, "Voulez-vous modifier globalement une plage de lignes ?",
         "Do you want to edit uniformly a lines area"},
    };
    for (const Case& c : cases) {
        lang("F");
        // The accented literals are UTF-8 bytes, so they are decoded with fromUtf8 before the
        // comparison.
        EXPECT_EQ(core::msg(int16_t(c.n)), QString::fromUtf8(c.fr)) << c.n;
        lang("A");
        EXPECT_EQ(core::msg(int16_t(c.n)), QString::fromUtf8(c.en)) << c.n;
    }
}

// The language test is an exact comparison: lower case "f", an empty value and "F " with a
// trailing space all give English.
TEST_F(Catalogue, FrenchOnlyForExactlyCapitalF) {
    const QString fr = QStringLiteral("message d'erreur"), en = QStringLiteral("error message");
    struct Case {
        const char* lang;
        QString want;
    };
    for (const Case& c :
         {Case{"F", fr}, Case{"f", en}, Case{"A", en}, Case{"U", en}, Case{"", en}, Case{"F ", en}}) {
        lang(c.lang);
        EXPECT_EQ(core::msg(98), c.want) << c.lang;
        // the same rule in the two upper bands
        EXPECT_EQ(core::msg(1162).startsWith(u"Un "), c.want == fr) << c.lang;
    }
}

TEST_F(Catalogue, BandsHandOverAndRefuseNumbersOutsideThem) {
    lang("F");
    // These fall below the first text, in gaps inside a band (3, 1397, 1485), between the bands
    // (1252 to 1299) or past the last text at 1502. Each must give the empty text.
    for (int n : {3, 1, 0, -5, 1252, 1260, 1299, 1397, 1485, 1500, 1503, 32767})
        EXPECT_TRUE(core::msg(int16_t(n)).isEmpty()) << n;
    EXPECT_FALSE(core::msg(1251).isEmpty());
    EXPECT_FALSE(core::msg(1502).isEmpty());

    // English tables entered directly hand over by band, whatever lang says.
    EXPECT_EQ(msgen1(98, 0), QStringLiteral("error message"));
    lang("A");
    // Reference texts taken the normal way in English; the language then goes back to French, so
    // the direct calls below show that the English tables ignore lang.
    const QString en743 = core::msg(743), en1381 = core::msg(1381);
    lang("F");
    EXPECT_EQ(msgen1(743, 0), en743);
    EXPECT_EQ(msgen1(1381, 0), en1381);
    EXPECT_EQ(msgen2(1381, 0), en1381);
    // Handing over goes upwards only: a number below a table's own band gives the empty text and
    // is not passed back.
    EXPECT_TRUE(msgen2(98, 0).isEmpty());
    EXPECT_TRUE(msgen3(743, 0).isEmpty());
    // The French tables of the upper bands serve only their own band.
    EXPECT_TRUE(msgfr2(98, 0).isEmpty());
    EXPECT_EQ(msgfr2(1381, 0), QStringLiteral("Environnement : language"));
    EXPECT_EQ(msgfr3(1381, 0), QStringLiteral("Environnement : language"));
    // In English the French tables pass the number on to their English counterparts, so a direct
    // call still follows lang.
    lang("A");
    EXPECT_EQ(msgfr2(743, 0), en743);
    EXPECT_EQ(msgfr3(1381, 0), en1381);
}

// Only the flag value 1 adds marks; -1 and 2 give the same plain note as 0.
TEST_F(Catalogue, DefaultNotesAreMarkedOnlyWhenAsked) {
    lang("F");
    EXPECT_EQ(getmsg(62, 1), mark(QStringLiteral("(par défaut non)"), "255"));
    EXPECT_EQ(core::msg(62), QStringLiteral("(par défaut non)"));
    EXPECT_EQ(getmsg(62, -1), QStringLiteral("(par défaut non)"));
    EXPECT_EQ(getmsg(62, 2), QStringLiteral("(par défaut non)"));
    EXPECT_EQ(getmsg(63, 1), mark(QStringLiteral("(par défaut oui)"), "65280"));
    EXPECT_EQ(getmsg(728, 1), mark(QStringLiteral(". Par défaut : "), "16711680"));
    lang("A");
    EXPECT_EQ(getmsg(63, 1), mark(QStringLiteral("(yes by default)"), "65280"));
    // 916 takes green in English, blue in French
    EXPECT_TRUE(getmsg(916, 1).endsWith(QChar(180) + QStringLiteral("65280") + QChar(180)));
    lang("F");
    EXPECT_TRUE(getmsg(916, 1).endsWith(QChar(180) + QStringLiteral("16711680") + QChar(180)));
}

// Some texts hold a default note inside a longer sentence. In 28 and 66 the note is coloured even
// with flag 0, while in 393 it is coloured only when the caller passes 1.
TEST_F(Catalogue, NestedNotesKeepTheirMarkOrFollowTheCaller) {
    lang("F");
    const QString red = mark(QStringLiteral("(par défaut non)"), "255");
    EXPECT_EQ(core::msg(28), QStringLiteral("fiches ?") + red);
    EXPECT_EQ(getmsg(28, 1), QStringLiteral("fiches ?") + red);
    // In 66 the marked note stands in the middle of the sentence, so text follows the closing chr
    // 180.
    EXPECT_EQ(core::msg(66), QStringLiteral("voulez-vous mettre à jour la fiche (") +
                                 mark(QStringLiteral("(par défaut oui)"), "65280") +
                                 QStringLiteral(", sinon n/N)"));
    EXPECT_FALSE(core::msg(393).contains(QChar(179)));
    EXPECT_TRUE(core::msg(393).endsWith(QStringLiteral("(par défaut non)")));
    EXPECT_TRUE(getmsg(393, 1).endsWith(red));
    // A built text keeps the language of its table.
    EXPECT_EQ(msgen1(28, 0), QStringLiteral("records ?") + mark(QStringLiteral("(No by default)"), "255"));
    // Plain nested message
    EXPECT_TRUE(core::msg(1196).contains(core::msg(1199)));
}

TEST_F(Catalogue, MsgmarkAndMaxmsgnum) {
    EXPECT_EQ(msgmark(QStringLiteral("x"), 16711680, 1), mark(QStringLiteral("x"), "16711680"));
    EXPECT_EQ(msgmark(QStringLiteral("x"), 255, 0), QStringLiteral("x"));
    // An empty text is still wrapped: the result is chr 179, chr 180, 255, chr 180 and not an
    // empty string.
    EXPECT_EQ(msgmark(QString(), 255, 1), mark(QString(), "255"));
    // The bound is below numbers that do have texts, such as 1251 and 1502, so it must not serve
    // as a limit for lookups.
    EXPECT_EQ(maxmsgnum(), 1238);
}

// These texts are put together from core::state() at each call, so a value must be set before the
// text is fetched.
TEST_F(Catalogue, BuiltTextsShowCurrentValues) {
    core::State& s = core::state();
    lang("F");
    s.curfile = QStringLiteral("/data/essai.xy");
    s.lockcount = 2;
    const QString t = core::msg(903);
    EXPECT_TRUE(t.startsWith(QStringLiteral("Le fichier : /data/essai.xy est déjà ouvert par ") + QChar(177) +
                             QStringLiteral("2") + QChar(178) + QStringLiteral(" utilisateur ;")))
        << t.toStdString();
    // Changing the state and asking again must show the new values, which rules out a text kept
    // from the first call.
    s.lockcount = 3;
    s.curfile = QStringLiteral("/b.xy");
    EXPECT_TRUE(core::msg(903).contains(QChar(177) + QStringLiteral("3") + QChar(178)));
    EXPECT_TRUE(core::msg(903).contains(QStringLiteral("/b.xy")));
    lang("A");
    EXPECT_TRUE(
        getmsg(903, 1).startsWith(QStringLiteral("The file : /b.xy is already opened by ") + QChar(177)));

    s.imgext = QStringLiteral("bmp");
    s.tempdir = QStringLiteral("/w/temp/");
    // The extension is followed directly by the comma and the folder is inserted as it stands,
    // with its closing slash.
    EXPECT_EQ(core::msg(1053),
              QStringLiteral("No file of defined type : bmp,named mdl.. could be found in : /w/temp/"));
    s.curoffset = 417;
    EXPECT_TRUE(core::msg(1159).startsWith(QStringLiteral("The date of the record 417 is false")));
    EXPECT_TRUE(core::msg(1159).contains(QStringLiteral("0.\r\nPlease")));
    s.hintcount = QStringLiteral("12");
    EXPECT_EQ(core::msg(970), QStringLiteral("(the value is submitted as example for 12 classes)"));
    // The texts of 1501 and 1502 end with their own message number.
    EXPECT_EQ(core::msg(1501), QStringLiteral("an error condition was met : 1501"));
    lang("F");
    EXPECT_EQ(core::msg(1501), QStringLiteral("Une condition d'erreur a été rencontrée : 1501"));
    EXPECT_TRUE(core::msg(1502).endsWith(QStringLiteral("1502")));
}

// The texts about the statistical tables name the folder the readers and
// the table programs use, never the old drive path.
TEST_F(Catalogue, TablesFolderTextsShowTheMappedFolder) {
    // The expected folder comes from the same mapping call the program uses, so the test holds on
    // whatever machine it runs. The assertion first makes sure that the mapping leads into the
    // data folder.
    const QString folder = rt::mapFixedPath(QStringLiteral("c:\\varneth\\"));
    ASSERT_TRUE(folder.startsWith(rt::appDataDir())) << folder.toStdString();
    struct Case {
        int16_t number;
        const char* lang;
        int times;
    };
    for (const Case& c : {Case{584, "F", 1}, Case{584, "A", 1}, Case{709, "F", 2}, Case{709, "A", 2}}) {
        lang(c.lang);
        const QString t = core::msg(c.number);
        // The space after the folder is part of the search, so a folder name that runs straight
        // into the next word does not count. Text 584 names the folder once, 709 twice.
        EXPECT_EQ(t.count(folder + QStringLiteral(" ")), c.times) << c.number << c.lang << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("c:"), Qt::CaseInsensitive)) << c.number << c.lang;
    }
}

// Here the span characters belong to the stored text itself, so both flag values return them: chr
// 179 and 180 around a phrase in 188, chr 177 and 178 around the whole of 925.
TEST_F(Catalogue, HighlightSpansAreStoredWhateverTheFlag) {
    lang("F");
    for (int flag : {0, 1}) {
        EXPECT_TRUE(
            getmsg(188, int16_t(flag)).contains(QChar(179) + QStringLiteral("jours/secondes") + QChar(180)));
        EXPECT_TRUE(getmsg(925, int16_t(flag)).startsWith(QChar(177)));
        EXPECT_TRUE(getmsg(925, int16_t(flag)).endsWith(QChar(178)));
    }
}

TEST_F(Catalogue, EveryTextIsTranslatedExceptNamesAndSharedWords) {
    // Texts that read the same in both languages: product names, the word
    // "information", words spelt alike, and prompts the program shows
    // unchanged to every user.
    const std::set<int> same = {37, 564, 730, 823, 826, 929};
    for (int n : listedNumbers()) {
        lang("F");
        const QString fr = core::msg(int16_t(n));
        lang("A");
        const QString en = core::msg(int16_t(n));
        if (same.count(n))
            EXPECT_EQ(fr, en) << n;
        else
            EXPECT_NE(fr, en) << n << " " << fr.toStdString();
        // A text beginning with these words fails the test, in either language.
        EXPECT_FALSE(fr.startsWith(u"message de service")) << n;
        EXPECT_FALSE(en.startsWith(u"service message")) << n;
    }
}

// The print failure report breaks its lines where its definition says, and
// the restore notice names this system's two folders.
TEST_F(Catalogue, PrintFailureLinesAndTheRestoreFolders) {
    lang("F");
    EXPECT_EQ(core::msg(1394),
              QString::fromUtf8("Erreur dans\r\nla définition des paramêtres de l'impression "
                                "ou\r\nfichier d'impression ou imprimante non accessible "
                                "ou\r\nappels de méthode graphiques"));
    lang("A");
    EXPECT_EQ(core::msg(1394),
              QStringLiteral("Error in\r\ndefining printing settings or\r\nprinting to file or "
                             "printer not accessible or\r\ncall to graphical methods"));
    for (const char* l : {"F", "A"}) {
        lang(l);
        const QString t = core::msg(1476);
        // The share folder ends a line and the data folder ends the text, so the two checks also
        // fix their order.
        EXPECT_TRUE(t.contains(QStringLiteral(" : ") + rt::installShareDir() + QStringLiteral("\r\n"))) << l;
        EXPECT_TRUE(t.endsWith(QStringLiteral(" : ") + rt::appDataDir())) << l;
        // With an empty folder the first check would look only for a colon and a line break, so
        // the name itself is checked as well.
        EXPECT_FALSE(rt::installShareDir().isEmpty());
    }
}

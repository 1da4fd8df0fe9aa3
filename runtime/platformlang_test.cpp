/*
 * Switches the French catalogue on and off and reads the effect from real Qt buttons, so it needs
 * a widget application and the installed catalogue. A new box is built for each comparison.
 */
#include "runtime/platformlang.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The texts Qt itself puts on a box's standard buttons.
QStringList buttonTexts() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    // Mnemonic ampersands are dropped, and the sort below makes the list independent of the
    // platform's button order.
    for (QAbstractButton* b : box.buttons()) texts << b->text().remove('&');
    texts.sort();
    return texts;
}

struct PlatformLanguage : ::testing::Test {
    // Takes French away even when an ASSERT leaves the test early, so that the next test starts in
    // English.
    void TearDown() override { rt::usePlatformFrench(false); }
};

TEST_F(PlatformLanguage, FrenchCatalogueComesAndGoesWithTheLanguage) {
    ASSERT_FALSE(rt::platformFrench());
    EXPECT_EQ(buttonTexts(), (QStringList{"Cancel", "No", "Yes"}));

    ASSERT_TRUE(rt::usePlatformFrench(true)) << "qt6-translations-l10n is missing";
    EXPECT_TRUE(rt::platformFrench());
    EXPECT_EQ(buttonTexts(), (QStringList{"Annuler", "Non", "Oui"}));
    // Asked again: still one catalogue, which one removal takes away.
    ASSERT_TRUE(rt::usePlatformFrench(true));
    QDialogButtonBox bar(QDialogButtonBox::Open | QDialogButtonBox::Close);
    EXPECT_EQ(bar.button(QDialogButtonBox::Open)->text().remove('&'), "Ouvrir");

    EXPECT_TRUE(rt::usePlatformFrench(false));
    EXPECT_FALSE(rt::platformFrench());
    EXPECT_EQ(buttonTexts(), (QStringList{"Cancel", "No", "Yes"}));
}

} // namespace

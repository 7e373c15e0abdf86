/*
 * Shows each form of the about box, then checks whether it carries a button box and how it reacts
 * to a key press and a left click.
 */
#include "gui/app/AboutBox.h"

#include <QDialogButtonBox>
#include <QTest>
#include <gtest/gtest.h>

using tv::AboutBox;

TEST(AboutBoxTest, TheModalFormClosesOnAnyKeyOrClickTheSplashDoesNot) {
    // The modal box is rebuilt on each pass, so the key and the click are each tried on a freshly
    // shown box.
    for (const bool byKey : {true, false}) {
        AboutBox about(AboutBox::Form::Modal);
        EXPECT_NE(about.findChild<QDialogButtonBox*>(), nullptr);
        about.show();
        if (byKey)
            QTest::keyClick(&about, Qt::Key_Space);
        else
            QTest::mouseClick(&about, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible()) << byKey;
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }

    AboutBox splash(AboutBox::Form::Splash);
    EXPECT_EQ(splash.findChild<QDialogButtonBox*>(), nullptr);
    splash.show();
    QTest::mouseClick(&splash, Qt::LeftButton);
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_TRUE(splash.isVisible());
}

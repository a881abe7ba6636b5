/*
 * Presses, holds and releases the two arrows of a SpinButton and counts its upClicked and
 * downClicked signals. A click is reported at the release, provided the pointer is on the arrow
 * that was pressed, and a held arrow also reports at each tick of a repeat timer. The fixture
 * fires that timer by hand, except in one test that waits for it to run.
 */
#include "tests/ui/brief_modal.h"
#include "ui/widgets/spin_button.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The spin button as the window places it, with its two signals counted.
class SpinFixture : public ::testing::Test {
protected:
    // The points up and down below belong to this size: y 6 lies in the upper 13 rows and y 19 in
    // the lower 13.
    SpinFixture() { spin.resize(17, 26); }

    QTimer* repeatTimer() { return spin.findChild<QTimer*>(); }
    void fireRepeat() { QMetaObject::invokeMethod(repeatTimer(), "timeout"); }

    const QPoint up{8, 6};
    const QPoint down{8, 19};
    SpinButton spin;
    // The spies connect to spin when they are built, so they must be declared after it.
    QSignalSpy ups{&spin, &SpinButton::upClicked};
    QSignalSpy downs{&spin, &SpinButton::downClicked};
};

TEST_F(SpinFixture, ClickReportsAtReleaseOnTheArrowPressed)
{
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), 0);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), 1);

    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);
}

// With TabFocus the button takes the focus from the keyboard but not from a click. Right changes
// neither count.
TEST_F(SpinFixture, UpAndDownKeysClickTheArrowsOthersPassOn)
{
    EXPECT_EQ(spin.focusPolicy(), Qt::TabFocus);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_Right);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 2);
}

// The first release lands on the other arrow, the second outside the widget, which is 17 pixels
// wide. Neither arrow may report.
TEST_F(SpinFixture, ReleaseAwayFromThePressedArrowReportsNothing)
{
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    QTest::mouseMove(&spin, down);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, down);
    QTest::mousePress(&spin, Qt::LeftButton, {}, down);
    QTest::mouseMove(&spin, QPoint(60, 19));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(60, 19));
    EXPECT_EQ(ups.count(), 0);
    EXPECT_EQ(downs.count(), 0);
}

TEST_F(SpinFixture, PointerBackOnTheArrowBeforeReleaseStillClicks)
{
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    QTest::mouseMove(&spin, down);
    QTest::mouseMove(&spin, up);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), 1);
}

TEST_F(SpinFixture, OtherButtonsDoNothing)
{
    QTest::mouseClick(&spin, Qt::RightButton, {}, up);
    QTest::mouseClick(&spin, Qt::MiddleButton, {}, down);
    EXPECT_EQ(ups.count() + downs.count(), 0);
}

// Unlike the slider's rail, the double-click event counts here as a second press, so quick
// clicking loses no step.
TEST_F(SpinFixture, DoubleClickCountsTwoClicks)
{
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    QTest::mouseDClick(&spin, Qt::LeftButton, {}, up);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), 2);
}

// Three repeats and the click at the release make 4 signals. The interval drops from 400 to 100 at
// the first repeat and then stays.
TEST_F(SpinFixture, HeldArrowRepeatsAfter400ThenEvery100AndReleaseAddsTheClick)
{
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    ASSERT_TRUE(repeatTimer()->isActive());
    EXPECT_EQ(repeatTimer()->interval(), 400);
    EXPECT_EQ(ups.count(), 0);

    fireRepeat();  // 400 ms
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(repeatTimer()->interval(), 100);
    fireRepeat();  // 500 ms
    EXPECT_EQ(ups.count(), 2);
    fireRepeat();  // 600 ms
    EXPECT_EQ(ups.count(), 3);
    EXPECT_EQ(repeatTimer()->interval(), 100);

    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), 4);
    EXPECT_FALSE(repeatTimer()->isActive());
    EXPECT_EQ(downs.count(), 0);
}

// Off the arrow a tick reports nothing but the press lives on, so repeats resume when the pointer
// returns. The release adds the second signal.
TEST_F(SpinFixture, RepeatPausesWhileThePointerIsOffTheArrow)
{
    QTest::mousePress(&spin, Qt::LeftButton, {}, down);
    QTest::mouseMove(&spin, up);
    fireRepeat();
    EXPECT_EQ(downs.count(), 0);
    QTest::mouseMove(&spin, down);
    fireRepeat();
    EXPECT_EQ(downs.count(), 1);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(ups.count(), 0);
}

TEST_F(SpinFixture, HeldArrowRepeatsOnItsOwn)
{
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    // A loaded machine may let one more repeat through before the wait sees the third.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ups.count() >= 3; }, 5000))
        << "stopped at " << ups.count();
    // Read before the release, since the number of repeats can vary; the release must add exactly
    // one.
    const auto repeated = ups.count();
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), repeated + 1);
}

TEST_F(SpinFixture, ErrorBoxDuringTheRepeatEndsThePress)
{
    // The box swallows the release; without ending the press the repeat would run on behind it.
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    // The box opens inside the signal, so fireRepeat() returns only once it has closed. By then
    // the press must be over, or the release below would count as a second click.
    QObject::connect(&spin, &SpinButton::upClicked, &spin, briefModal);
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    fireRepeat();
    EXPECT_EQ(ups.count(), 1);
    EXPECT_FALSE(repeatTimer()->isActive());
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), 1) << "the release after the box is not a click";
}

}  // namespace

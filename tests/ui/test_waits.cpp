// The form every widget test waits in: a condition that never comes true fails the test, and one
// that the event loop makes true ends the wait. A modal box nobody answers fails its test too,
// rather than hanging the run.
#include "tests/ui/modal_watch.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(WaitForCondition, ConditionThatNeverHoldsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(QTest::qWaitFor([] { return false; }, 50)), "qWaitFor");
    EXPECT_FATAL_FAILURE(ASSERT_TRUE(QTest::qWaitFor([] { return false; }, 50)), "qWaitFor");
}

TEST(WaitForCondition, ConditionMadeTrueByTheEventLoopEndsTheWait)
{
    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&fired] { return fired; }, 5000));
}

TEST(ModalBoxLeftOpen, FailsTheTestAndIsClosed)
{
    ModalWatch watch(std::chrono::milliseconds(200));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarvelle"),
                    QStringLiteral("Nobody answers"));
    EXPECT_NONFATAL_FAILURE(box.exec(), "a modal window was left open: \"Nobody answers\"");
    EXPECT_FALSE(box.isVisible());
}

TEST(ModalBoxLeftOpen, ABoxAnsweredInTimeIsLeftAlone)
{
    ModalWatch watch(std::chrono::milliseconds(500));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarvelle"), QStringLiteral("Answered"));
    QTimer::singleShot(100, &box, &QMessageBox::accept);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace

// The form every widget test waits in: a condition that never comes true fails the test, and one
// that the event loop makes true ends the wait.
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

}  // namespace

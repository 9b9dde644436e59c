/*
 * Exercises a timer component that runs on a Qt timer, and the countdown that splits long periods
 * into waits a Qt timer can hold. Settings and single ticks are checked directly through
 * DeliverTick, without running the event loop, while the later tests let real time pass with QTest
 * waits. The shared fixture owns the application, the timer and a tick counter that its default
 * handler raises. Tests that install their own handler replace that one, so they must raise the
 * counter themselves if they read it.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "text/exceptions.h"
#include "ui/timer_countdown.h"
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        application.Initialize();
        timer.SetOnTimer([this](TObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++ticks;
        });
    }

    // Members are built in this order and destroyed in reverse, so the application exists before
    // the timer receives its address and outlives it.
    TApplication application;
    FakeDialogs seam;
    TTimer timer{&application};
    int ticks = 0;
};

TEST_F(TimerTest, StartsEnabledWithOneSecond) {
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_TRUE(timer.QtTimer().isActive());
    EXPECT_EQ(timer.QtTimer().interval(), 1000);
}

struct StateCase {
    const char* name;
    bool enabled;
    std::uint32_t interval;
    bool waiting;   // whether the Qt timer runs
    int firstWait;  // its wait in milliseconds, when it runs
};
// A failing row prints its name.
void PrintTo(const StateCase& row, std::ostream* out) { *out << row.name; }

class TimerStateTest : public TimerTest, public ::testing::WithParamInterface<StateCase> {};

// Interval() gives back exactly what was set, while the Qt timer gets a wait held between 10 and
// INT_MAX: 5 waits 10, 11 waits 11, and 2147483648 first waits 2147483647. Interval 0 stops the
// waiting but leaves Enabled() true.
TEST_P(TimerStateTest, WaitsTheIntervalNoShorterThanTenMilliseconds) {
    timer.SetInterval(GetParam().interval);
    timer.SetEnabled(GetParam().enabled);
    EXPECT_EQ(timer.Enabled(), GetParam().enabled);
    EXPECT_EQ(timer.Interval(), GetParam().interval);
    ASSERT_EQ(timer.QtTimer().isActive(), GetParam().waiting);
    if (GetParam().waiting) {
        EXPECT_EQ(timer.QtTimer().interval(), GetParam().firstWait);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TimerStateTest,
    ::testing::Values(StateCase{"Five", true, 5, true, 10}, StateCase{"One", true, 1, true, 10},
                      StateCase{"Ten", true, 10, true, 10}, StateCase{"Eleven", true, 11, true, 11},
                      StateCase{"Zero", true, 0, false, 0}, StateCase{"Disabled", false, 5, false, 0},
                      StateCase{"IntMax", true, INT_MAX, true, INT_MAX},
                      StateCase{"AboveIntMax", true, 2147483648u, true, INT_MAX},
                      StateCase{"Uint32Max", true, UINT32_MAX, true, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeliveryCase {
    const char* name;
    bool enabled;
    std::uint32_t interval;
    bool delivered;
};
void PrintTo(const DeliveryCase& row, std::ostream* out) { *out << row.name; }

class DeliverTickTest : public TimerTest, public ::testing::WithParamInterface<DeliveryCase> {};

// The event loop does not run here, so the counter shows only the direct call. The return value
// must agree with whether the handler ran.
TEST_P(DeliverTickTest, DeliversOnlyWhenEnabledWithAnInterval) {
    timer.SetInterval(GetParam().interval);
    timer.SetEnabled(GetParam().enabled);
    EXPECT_EQ(timer.DeliverTick(), GetParam().delivered);
    EXPECT_EQ(ticks, GetParam().delivered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, DeliverTickTest,
                         ::testing::Values(DeliveryCase{"Enabled", true, 5, true},
                                           DeliveryCase{"Disabled", false, 5, false},
                                           DeliveryCase{"ZeroInterval", true, 0, false},
                                           DeliveryCase{"Longest", true, UINT32_MAX, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler disables the timer before it throws. The first call still counts as delivered, the
// exception ends up in the error box instead of reaching the caller, and the second call finds the
// timer disabled.
TEST_F(TimerTest, AnErrorInATickGoesToTheErrorBoxAndTheTimerStaysAsItWas) {
    timer.SetOnTimer([this](TObject*) {
        timer.SetEnabled(false);
        throw EOverflow();
    });
    EXPECT_TRUE(timer.DeliverTick());
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Orbivane", "Floating point overflow."}}));
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer.DeliverTick());
}

// The period restarts exactly when a fresh wait begins: the Qt timer's
// remaining time then jumps back up to the whole period.
class TimerRestartTest : public TimerTest {
protected:
    // Far longer than a test takes, so the period cannot run out and restart by itself between two
    // readings.
    static constexpr std::uint32_t kPeriod = 100000;

    void SetUp() override {
        TimerTest::SetUp();
        timer.SetInterval(kPeriod);
        // Some of the period must be used up first, or a restarted wait would look the same as one
        // that simply went on. If the assertion below fails, the test body is skipped.
        QTest::qWait(30);
        remainingBefore = timer.QtTimer().remainingTime();
        ASSERT_LT(remainingBefore, static_cast<int>(kPeriod));
    }

    int remainingBefore = 0;
};

// An undisturbed wait can only have the same time or less remaining, hence the comparison with the
// earlier reading.
TEST_F(TimerRestartTest, TheSameIntervalChangesNothing) {
    timer.SetInterval(kPeriod);
    EXPECT_LE(timer.QtTimer().remainingTime(), remainingBefore);
}

TEST_F(TimerRestartTest, EnablingAnEnabledTimerChangesNothing) {
    timer.SetEnabled(true);
    EXPECT_LE(timer.QtTimer().remainingTime(), remainingBefore);
}

TEST_F(TimerRestartTest, DisablingThenEnablingRestartsThePeriod) {
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.QtTimer().isActive());
    timer.SetEnabled(true);
    EXPECT_GT(timer.QtTimer().remainingTime(), remainingBefore);
}

TEST_F(TimerRestartTest, ANewIntervalRestartsAnEnabledTimer) {
    timer.SetInterval(kPeriod + 1);
    EXPECT_GT(timer.QtTimer().remainingTime(), remainingBefore);
    EXPECT_EQ(timer.QtTimer().interval(), static_cast<int>(kPeriod + 1));
}

// The 5000 is only an upper limit for slow machines; the wait ends as soon as a tick has been
// counted.
TEST_F(TimerTest, ATickArrivesFromTheMessageLoop) {
    timer.SetInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return ticks > 0; }, 5000));
}

// Each 40 ms pause has room for several of the 10 ms waits that interval 1 gives, so a timer still
// running would be noticed. The two ways of stopping are tried in turn.
TEST_F(TimerTest, NoTickArrivesWhileDisabledOrWithIntervalZero) {
    timer.SetInterval(1);
    timer.SetEnabled(false);
    QTest::qWait(40);
    timer.SetEnabled(true);
    timer.SetInterval(0);
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer.Enabled());
}

// The second wait gives a surplus tick time to arrive; checking right after the first one would
// prove nothing.
TEST_F(TimerTest, AHandlerThatDisablesTheTimerGetsNoFurtherTick) {
    timer.SetInterval(1);
    timer.SetOnTimer([this](TObject*) {
        ++ticks;
        timer.SetEnabled(false);
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticks > 0; }, 5000));
    QTest::qWait(40);
    EXPECT_EQ(ticks, 1);
}

// Three ticks are required because the first was already due before the handler touched the timer;
// later ones show that enabling it inside the handler starts a new wait.
TEST_F(TimerTest, AHandlerThatReenablesTheTimerKeepsItTicking) {
    timer.SetInterval(1);
    timer.SetOnTimer([this](TObject*) {
        timer.SetEnabled(false);
        ++ticks;
        timer.SetEnabled(true);
    });
    EXPECT_TRUE(QTest::qWaitFor([this] { return ticks >= 3; }, 5000));
}

struct CountdownCase {
    const char* name;
    std::uint64_t period;
    std::vector<int> chunks;  // the waits of one period, the last one ending it
};
void PrintTo(const CountdownCase& row, std::ostream* out) { *out << row.name; }

class TimerCountdownTest : public ::testing::TestWithParam<CountdownCase> {};

// The second round uses the same object, so it shows that a finished period starts over by itself.
// The loop stops one chunk past the expected count, so a countdown that never falls due fails the
// comparison instead of looping forever.
TEST_P(TimerCountdownTest, WaitsThePeriodInChunksAQtTimerCanTake) {
    TimerCountdown countdown(GetParam().period);
    for (int round = 0; round < 2; ++round) {
        std::vector<int> waited;
        bool due = false;
        while (!due && waited.size() <= GetParam().chunks.size()) {
            waited.push_back(countdown.NextChunk());
            due = countdown.Elapse(waited.back());
        }
        EXPECT_EQ(waited, GetParam().chunks) << "period " << round;
    }
}

// The chunks add up to the period: 4294967295 is twice 2147483647 plus 1, which gives two full
// waits and a last one of 1.
INSTANTIATE_TEST_SUITE_P(Periods, TimerCountdownTest,
                         ::testing::Values(CountdownCase{"Short", 10, {10}},
                                           CountdownCase{"IntMax", INT_MAX, {INT_MAX}},
                                           CountdownCase{"JustAbove", 2147483648u, {INT_MAX, 1}},
                                           CountdownCase{"Uint32Max", UINT32_MAX, {INT_MAX, INT_MAX, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

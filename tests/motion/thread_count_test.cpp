// A tick computes its images on the worker pool: the list, the working
// circle, the step fields, the error and every pixel must be what one thread
// leaves, for any thread count, also when the tick ends in an error.

#include "motion_window.h"
#include "raster/canvas.h"
#include "raster/scene_painting.h"
#include "threads/worker_pool.h"

#include <QImage>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCircles = 70000;  // more than one block computed ahead
const int kThreadCounts[] = {1, 2, 3, 8};

// Mirrors at the head of the list (in path mode also a point mirror as circle
// 2), then small circles spread over the window,
// with a faulty circle at `faultAt` (none when it is past the end).
std::deque<circle> Scene(bool pathMode, const circle& faulty, std::size_t faultAt) {
    std::deque<circle> scene = {CircleAt(400, 190).Radius(150), CircleAt(430, 190).Radius(160)};
    std::mt19937 random(7u);
    std::uniform_real_distribution<double> x(0, 1000), y(0, 380), radius(2, 7);
    std::uniform_int_distribution<Colour> colour(0, 0xFFFFFF);
    const std::string words[] = {"01", "n10", "", "0", "1101"};
    while (scene.size() < kCircles) {
        CircleAt c = CircleAt(x(random), y(random));
        c.Radius(radius(random)).Colour(colour(random)).Filled(scene.size() % 3 == 0);
        if (pathMode)
            c.Path(words[scene.size() % 5]);
        scene.push_back(c);
    }
    // A point mirror without a word for path words to name.
    if (pathMode)
        scene[2] = CircleAt(300, 300);
    if (faultAt < scene.size())
        scene[faultAt] = faulty;
    return scene;
}

// What a run leaves behind.
struct Outcome {
    std::deque<circle> circles;
    circle current;
    std::int32_t pathPos;
    std::int32_t pathDigit;
    std::string workText;
    std::vector<std::string> errors;
    bool timerEnabled;
    QImage surface;
};

struct ThreadRow {
    const char* name;
    bool pathMode;
    circle faulty;
    std::size_t faultAt;
    const char* error;  // nullptr: none
};

std::ostream& operator<<(std::ostream& out, const ThreadRow& row) { return out << row.name; }

class TickThreads : public WindowTest, public ::testing::WithParamInterface<ThreadRow> {
protected:
    void TearDown() override {
        WorkerPool::Shared().SetThreads(DefaultThreadCount());
        WindowTest::TearDown();
    }

    // Two ticks from a fresh start (the second does not come after an error).
    Outcome Run(int threads) {
        const ThreadRow& row = GetParam();
        WorkerPool::Shared().SetThreads(threads);
        window->scene.circles = Scene(row.pathMode, row.faulty, row.faultAt);
        window->scene.pathTotal = row.pathMode ? 4 : 0;
        window->scene.pathPos = window->scene.pathDigit = 0;
        window->scene.current = circle();
        window->scene.workText.clear();
        dialogs.errorBoxes.clear();
        // Stopped, the repaint draws the whole scene; then every tick keeps
        // the earlier pictures.
        window->ToolButton3->Click();
        window->Refresh();
        window->ToolButton1->Click();
        window->ToolButton1->Click();
        window->Timer1->DeliverTick();
        window->Timer1->DeliverTick();
        return {window->scene.circles,           window->scene.current, window->scene.pathPos, window->scene.pathDigit, window->scene.workText,
                dialogs.ErrorTexts(),          window->Timer1->Enabled(), window->Canvas()->Surface()->copy()};
    }
};

TEST_P(TickThreads, LeaveWhatOneThreadLeaves) {
    const Outcome alone = Run(1);
    if (GetParam().error) {
        ASSERT_EQ(alone.errors, std::vector<std::string>{GetParam().error});
        EXPECT_FALSE(alone.timerEnabled);
    } else {
        EXPECT_TRUE(alone.errors.empty());
    }
    for (const int threads : kThreadCounts) {
        SCOPED_TRACE(threads);
        const Outcome shared = Run(threads);
        EXPECT_EQ(shared.errors, alone.errors);
        EXPECT_EQ(shared.timerEnabled, alone.timerEnabled);
        EXPECT_EQ(shared.current, alone.current);
        EXPECT_EQ(shared.pathPos, alone.pathPos);
        EXPECT_EQ(shared.pathDigit, alone.pathDigit);
        EXPECT_EQ(shared.workText, alone.workText);
        ASSERT_EQ(shared.circles.size(), alone.circles.size());
        for (std::size_t i = 0; i < alone.circles.size(); ++i)
            ASSERT_EQ(shared.circles[i], alone.circles[i]) << i;
        EXPECT_TRUE(shared.surface == alone.surface);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TickThreads,
    ::testing::Values(
        ThreadRow{"moversWithoutError", false, circle(), kCircles, nullptr},
        // The far point of a source of radius -d is the first mirror's centre.
        ThreadRow{"moversDivisionByZero", false, CircleAt(500, 190).Radius(-100), 68000, "Floating point division by zero."},
        ThreadRow{"moversOverflow", false, CircleAt(410, 190).Radius(1e160), 3000, "Floating point overflow."},
        ThreadRow{"pathsWithoutError", true, circle(), kCircles, nullptr},
        ThreadRow{"pathsLetter", true, CircleAt(10, 10).Radius(3).Path("01x0"), 66000, "'x' is not a valid integer value."},
        // Its far point is the point mirror's centre: 0 / 0.
        ThreadRow{"pathsInvalidOperation", true, CircleAt(400, 300).Radius(-100).Path("2"), 12000,
                  "Invalid floating point operation."},
        ThreadRow{"pathsDivisionByZero", true, CircleAt(550, 190).Radius(-150).Path("0"), 9000,
                  "Floating point division by zero."}),
    [](const auto& info) { return std::string(info.param.name); });

// A tick long enough to share out draws its circles in the same fork-join as
// their images: the picture must be the one before the tick with the moved
// circles painted on it one at a time in list order, up to the failed one.
struct OneByOneRow {
    const char* name;
    int threads;
    circle faulty;
    std::size_t faultAt;
};

std::ostream& operator<<(std::ostream& out, const OneByOneRow& row) { return out << row.name; }

class SharedTickDrawing : public WindowTest, public ::testing::WithParamInterface<OneByOneRow> {
protected:
    void TearDown() override {
        WorkerPool::Shared().SetThreads(DefaultThreadCount());
        WindowTest::TearDown();
    }
};

TEST_P(SharedTickDrawing, LeavesWhatPaintingTheCirclesOneByOneLeaves) {
    const OneByOneRow& row = GetParam();
    WorkerPool::Shared().SetThreads(row.threads);
    window->scene.circles = Scene(false, row.faulty, row.faultAt);
    // The scene drawn while stopped, then ticks that keep earlier pictures.
    window->ToolButton3->Click();
    window->Refresh();
    window->ToolButton1->Click();
    window->ToolButton1->Click();
    QImage expected = window->Canvas()->Surface()->copy();

    window->Timer1->DeliverTick();
    ASSERT_EQ(dialogs.ErrorTexts().empty(), row.faultAt >= kCircles);

    Canvas oneByOne(&expected, WorkerPool::Shared());
    const std::size_t drawnEnd = std::min(row.faultAt, window->scene.circles.size());
    for (std::size_t i = 2; i < drawnEnd; ++i) {
        PaintCircle(oneByOne, window->scene.circles[i]);
        oneByOne.Flush();
    }
    const QImage& shown = *window->Canvas()->Surface();
    ASSERT_EQ(shown.size(), expected.size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SharedTickDrawing,
    ::testing::Values(OneByOneRow{"oneThread", 1, circle(), kCircles},
                      OneByOneRow{"eightThreads", 8, circle(), kCircles},
                      OneByOneRow{"eightThreadsDivisionByZero", 8, CircleAt(500, 190).Radius(-100), 41000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

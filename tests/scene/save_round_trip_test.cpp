// A saved scene read back by "load" in a new window: radius, x and y to 15
// significant digits, everything else exactly, on either decimal separator.

#include "scene_window.h"

#include "text/conversions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Also fixes the path count expected at the end: 999 records are each followed by "circle:", 7
// characters, so 7 * 999 = 6993 plus the length of the last path, 0 to 48.
constexpr std::size_t kCircleCount = 1000;

// The value a decimal text of 15 significant digits gives back.
double RoundedTo15Digits(double value) {
    // Scientific notation puts one digit before the point and 14 after it, 15 in all:
    // 1234.56789012345678 becomes 1.23456789012346e+03 and reads back as 1234.56789012346. The
    // classic locale on both streams keeps the point whatever separator is under test.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(14);
    out << std::scientific << value;
    std::istringstream in(out.str());
    in.imbue(std::locale::classic());
    double rounded = 0;
    in >> rounded;
    return rounded;
}

class RandomScene {
public:
    explicit RandomScene(std::uint64_t seed) : engine_(seed) {}

    // Signed values over many magnitudes, with zeros and whole numbers among them.
    double Number() {
        // About one number in ten is zero and one in ten whole; the rest have magnitudes from 1e-9
        // up to about 1e21, drawn by exponent so that small and large ones are equally likely.
        switch (std::uniform_int_distribution<int>(0, 9)(engine_)) {
        case 0:
            return 0;
        case 1:
            return static_cast<double>(std::uniform_int_distribution<std::int64_t>(-100000, 100000)(engine_));
        default: {
            const double mantissa = std::uniform_real_distribution<double>(1, 10)(engine_);
            const int exponent = std::uniform_int_distribution<int>(-9, 20)(engine_);
            const double sign = std::bernoulli_distribution(0.5)(engine_) ? -1 : 1;
            return sign * mantissa * std::pow(10.0, exponent);
        }
        }
    }

    // An optional "n" and up to 48 characters in all.
    std::string Path() {
        std::string path = std::bernoulli_distribution(0.2)(engine_) ? "n" : "";
        // The "n" counts towards the 48, leaving at most 47 digits after it. A length of 0 gives
        // an empty path or a lone "n".
        const int length = std::uniform_int_distribution<int>(0, 48 - static_cast<int>(path.size()))(engine_);
        for (int i = 0; i < length; ++i)
            path += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(engine_));
        return path;
    }

    circle Circle() {
        // C++ leaves the order of these three draws open, so one seed can give different circles
        // under different compilers. The test allows for it by comparing against the scene it
        // saved, not against fixed values.
        circle c(Number(), Number(), Number());
        c.colour = std::uniform_int_distribution<std::int32_t>(std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max())(engine_);
        c.fill = std::bernoulli_distribution(0.5)(engine_);
        c.path = Path();
        return c;
    }

    // Plain colours only, because a save writes the window colour as its plain value and a system
    // colour would not compare equal after the reload.
    Colour PlainColour() { return std::uniform_int_distribution<Colour>(0, 0xFFFFFF)(engine_); }
    std::int16_t Short() { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(-32768, 32767)(engine_)); }
    std::int32_t Int() {
        return std::uniform_int_distribution<std::int32_t>(std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max())(engine_);
    }

private:
    std::mt19937_64 engine_;
};

class SaveRoundTripTest : public SceneWindowTest, public ::testing::WithParamInterface<char> {};

TEST_P(SaveRoundTripTest, ReadsBackTheScene) {
    SetDecimalSeparator(GetParam());
    RandomScene random(GetParam() == '.' ? 20261222 : 12222026);
    SetSceneColour(form(), random.PlainColour());
    form().scene.secondGlobal = random.Short();
    form().scene.moverCount = random.Int();
    for (std::size_t i = 0; i < kCircleCount; ++i)
        form().scene.circles.push_back(random.Circle());
    // A scene that runs its path words, as its file's count says.
    form().scene.pathTotal = 4;
    const std::string path = InFolder("scene.kro");
    PressSave(path);
    ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});

    // A second window starts without the saved scene, so what it holds afterwards came from the
    // file. PressLoad would load into the fixture's own window.
    TForm1* reader = nullptr;
    application->CreateForm(reader);
    dialogs.fileAnswers = {path};
    reader->ToolButton4->Click();

    ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(reader->Color(), form().Color());
    EXPECT_EQ(reader->scene.secondGlobal, form().scene.secondGlobal);
    EXPECT_EQ(reader->scene.moverCount, form().scene.moverCount);
    // Stops the test on a wrong size, since the loop below indexes both lists up to kCircleCount.
    ASSERT_EQ(reader->scene.circles.size(), kCircleCount);
    for (std::size_t i = 0; i < kCircleCount; ++i) {
        const circle& saved = form().scene.circles[i];
        // Starting from a copy keeps colour, fill and path exact; only the three floating point
        // fields are rounded.
        circle expected = saved;
        expected.radius = RoundedTo15Digits(saved.radius);
        expected.centre = point2(RoundedTo15Digits(saved.centre.x), RoundedTo15Digits(saved.centre.y));
        ASSERT_EQ(reader->scene.circles[i], expected) << "circle " << i << ", saved as " << saved;
    }
    // Every record is followed by the next "circle:" line, the last by the
    // end of the file.
    EXPECT_EQ(reader->scene.pathTotal,
              static_cast<std::int32_t>(7 * (kCircleCount - 1) + form().scene.circles.back().path.size()));
}

// The separators cannot serve as test names, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Separators, SaveRoundTripTest, ::testing::Values('.', ','),
                         [](const auto& info) { return std::string(info.param == '.' ? "Point" : "Comma"); });

}  // namespace

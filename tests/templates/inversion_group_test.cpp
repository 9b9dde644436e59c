// The images of an inversion group: how many each depth holds, each nested
// in the mirror of its last inversion, the touches at the mirrors' touching
// points, and every touch kept while the movers turn the picture.

#include "templates/inversion_group.h"

#include "templates/touches.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GroupCase {
    std::string name;
    GroupParameters parameters;
};

class InversionGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(InversionGroups, NestEachImageInAMirrorAndKeepTheirTouchesWhileTurning) {
    const GroupParameters& parameters = GetParam().parameters;
    const int k = parameters.mirrors;
    const Scene scene = InversionGroupScene(parameters);
    ASSERT_EQ(scene.moverCount, 2);
    std::size_t expected = 2;
    for (int d = 0; d <= parameters.depth; ++d)
        expected += GroupImagesAtDepth(k, d);
    ASSERT_EQ(scene.circles.size(), expected);

    const std::deque<circle> mirrors(scene.circles.begin() + 2, scene.circles.begin() + 2 + k);
    for (int j = 0; j < k; ++j)
        EXPECT_TRUE(Touch(mirrors[j], mirrors[(j + 1) % k])) << "mirror " << j;
    // Depth 1: mirror j inverted in mirror i, for i != j, lies inside i; the
    // neighbours' images touch the mirror they were inverted in.
    for (std::size_t n = 2 + k; n < scene.circles.size(); ++n) {
        const circle& image = scene.circles[n];
        const bool nested = std::any_of(mirrors.begin(), mirrors.end(), [&](const circle& m) {
            return Length(image.centre - m.centre) + image.radius <= m.radius * (1 + 1e-9);
        });
        EXPECT_TRUE(nested) << "circle " << n;
    }
    for (int i = 0; i < k; ++i)
        for (int j : {(i + 1) % k, (i + k - 1) % k})
            EXPECT_TRUE(Touch(InvertCircle(mirrors[i], mirrors[j]), mirrors[i]));
    int touching = 0;
    const std::size_t first = 2 + static_cast<std::size_t>(k);
    for (std::size_t n = first; n < first + GroupImagesAtDepth(k, 1); ++n)
        touching += std::any_of(mirrors.begin(), mirrors.end(), [&](const circle& m) { return Touch(scene.circles[n], m); });
    EXPECT_EQ(touching, 2 * k);

    const int touches = CountTouches(scene.circles, 2, 1e-9);
    EXPECT_EQ(CountTouches(AfterTicks(scene, 100), 0, 1e-7), touches);
}

INSTANTIATE_TEST_SUITE_P(Mirrors, InversionGroups,
                         ::testing::Values(GroupCase{"ThreeToDepthFive", {3, 5}}, GroupCase{"FourToDepthFour", {4, 4}},
                                           GroupCase{"SixToDepthThree", {6, 3}},
                                           GroupCase{"TwelveToDepthOne", {12, 1}}),
                         [](const auto& info) { return info.param.name; });

struct Refusal {
    std::string name;
    GroupParameters parameters;
    std::string message;
};

class GroupRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(GroupRefusals, SayWhatIsWrong) {
    try {
        InversionGroupScene(GetParam().parameters);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, GroupRefusals,
    ::testing::Values(Refusal{"TwoMirrors", {2, 3}, "An inversion group has from 3 to 12 mirrors"},
                      Refusal{"ThirteenMirrors", {13, 1}, "An inversion group has from 3 to 12 mirrors"},
                      Refusal{"NoDepth", {4, 0}, "The depth must be from 1 to 12"},
                      Refusal{"DepthThirteen", {3, 13}, "The depth must be from 1 to 12"},
                      Refusal{"TooManyImages", {4, 12}, "4 mirrors to depth 12 make more than 100000 circles"},
                      Refusal{"JustOverTheBound", {5, 7}, "5 mirrors to depth 7 make more than 100000 circles"}),
    [](const auto& info) { return info.param.name; });

// The largest that fits: 3 mirrors to depth 12 are 3 (2^13 - 1) = 24573
// circles; 5 mirrors to depth 6 are 5 (4^7 - 1) / 3 = 27305, and to depth 7, 109225.
TEST(GroupRefusals, AllowWhatFitsUnderTheBound) {
    EXPECT_EQ(InversionGroupScene({3, 12}).circles.size(), 2u + 24573);
    EXPECT_EQ(InversionGroupScene({5, 6}).circles.size(), 2u + 27305);
}

}  // namespace

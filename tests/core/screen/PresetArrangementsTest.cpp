// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/PresetArrangements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kivo::test {
namespace {

// The name becomes the test's name. Placements are x, y, width and height, listed front window
// first.
struct PresetCase {
    std::string name;
    Preset preset;
    unsigned windows;
    std::vector<Placement> placements;
};

class PresetLayout : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetLayout, PlacesTheWindowsInStackingOrderOn640x480)
{
    const PresetCase& c = GetParam();
    // Compares the whole sequence, so order matters as well as the rectangles.
    EXPECT_EQ(presetPlacements(c.preset, c.windows, 640, 480), c.placements);
}

// The large corner window takes two thirds of each side for four windows (640 · 2/3 = 426, 480 ·
// 2/3 = 320), with 213 x 160 cells around it. For ten windows it takes four fifths (512 x 384),
// with 128 x 96 cells. Centre puts a half-size window at the quarter point. Centre of seven fills
// a 3 x 3 grid but skips the middle cell at 213, 160.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetLayout,
    ::testing::Values(
        PresetCase{"GridOfTwoSideBySideAlongTheTop",
                   Preset::grid,
                   2,
                   {{0, 0, 320, 240}, {320, 0, 320, 240}}},
        PresetCase{
            "GridOfFour",
            Preset::grid,
            4,
            {{0, 0, 320, 240}, {320, 0, 320, 240}, {0, 240, 320, 240}, {320, 240, 320, 240}}},
        PresetCase{
            "CentreOfFour",
            Preset::centre,
            4,
            {{160, 120, 320, 240}, {0, 0, 320, 240}, {320, 0, 320, 240}, {0, 240, 320, 240}}},
        PresetCase{
            "TopLeftOfFour",
            Preset::topLeft,
            4,
            {{0, 0, 426, 320}, {426, 0, 213, 160}, {426, 160, 213, 160}, {426, 320, 213, 160}}},
        PresetCase{
            "TopRightOfFour",
            Preset::topRight,
            4,
            {{213, 0, 426, 320}, {426, 320, 213, 160}, {213, 320, 213, 160}, {0, 320, 213, 160}}},
        PresetCase{
            "BottomRightOfFour",
            Preset::bottomRight,
            4,
            {{213, 160, 426, 320}, {0, 320, 213, 160}, {0, 160, 213, 160}, {0, 0, 213, 160}}},
        PresetCase{"BottomLeftOfFour",
                   Preset::bottomLeft,
                   4,
                   {{0, 160, 426, 320}, {0, 0, 213, 160}, {213, 0, 213, 160}, {426, 0, 213, 160}}},
        PresetCase{"TopLeftOfTen",
                   Preset::topLeft,
                   10,
                   {{0, 0, 512, 384},
                    {512, 0, 128, 96},
                    {512, 96, 128, 96},
                    {512, 192, 128, 96},
                    {512, 288, 128, 96},
                    {512, 384, 128, 96},
                    {384, 384, 128, 96},
                    {256, 384, 128, 96},
                    {128, 384, 128, 96},
                    {0, 384, 128, 96}}},
        PresetCase{"CentreOfSevenLeavesTheMiddleCellFree",
                   Preset::centre,
                   7,
                   {{160, 120, 320, 240},
                    {0, 0, 213, 160},
                    {213, 0, 213, 160},
                    {426, 0, 213, 160},
                    {0, 160, 213, 160},
                    {426, 160, 213, 160},
                    {0, 320, 213, 160}}}),
    [](const auto& info) { return info.param.name; });

// With ten windows, the centre layout also uses the middle cell that seven windows leave free.
TEST(PresetArrangements, CentreOfTenFillsTheMiddleCell)
{
    const auto placements = presetPlacements(Preset::centre, 10, 640, 480);
    ASSERT_EQ(placements.size(), 10u);
    EXPECT_NE(std::find(placements.begin(), placements.end(), Placement{213, 160, 213, 160}),
              placements.end());
}

// One window, a zero width, or a height of 4000000000 each give no placements.
TEST(PresetArrangements, NothingForOneWindowOrAnOutputWithoutSize)
{
    EXPECT_TRUE(presetPlacements(Preset::grid, 1, 640, 480).empty());
    EXPECT_TRUE(presetPlacements(Preset::grid, 4, 0, 480).empty());
    EXPECT_TRUE(presetPlacements(Preset::topLeft, 4, 640, 4000000000u).empty());
}

// Modes 2 to 7 map to presets in the order grid, centre, topLeft, topRight, bottomRight,
// bottomLeft, and the modes on either side map to none.
TEST(PresetArrangements, ModesOutsideTwoToSevenAreUnknown)
{
    EXPECT_EQ(presetFromMode(1), std::nullopt);
    EXPECT_EQ(presetFromMode(8), std::nullopt);
    EXPECT_EQ(presetFromMode(2), Preset::grid);
    EXPECT_EQ(presetFromMode(7), Preset::bottomLeft);
}

} // namespace
} // namespace kivo::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image/ImageLevels.h"
#include "core/mirror/WindowRecord.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kivo::test {
namespace {

// One row per input type and level; expected is the whole LevelDisplay the fixed window below must
// produce, from group string and range through step, position and text to the enabled flag.
struct DisplayCase {
    const char* name;
    InputType input;
    Level level;
    LevelDisplay expected;
};
// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class LevelDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(LevelDisplayTest, ShowsTheStoredLevelInTheInputsRange)
{
    // Every case reads the same stored levels, so only the input type and the chosen level vary
    // between rows.
    WindowRecord window;
    window.inputType = GetParam().input;
    window.brightness = -120;
    window.contrast = 100;
    window.hue = 45;
    window.saturation = 150;
    // Gamma is stored as a double; the expected rows show it as position 14 with text "1.4", that
    // is, in tenths.
    window.gamma = 1.4;
    EXPECT_EQ(levelDisplay(window, GetParam().level), GetParam().expected);
}

using enum InputType;

// Disabled rows expect an empty text and false; their position is the range minimum (-180 for
// colour, 0 for RGB saturation) rather than the stored value.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LevelDisplayTest,
    ::testing::Values(
        DisplayCase{"Brightness",
                    video,
                    Level::brightness,
                    {StringId::brightnessGroup, -500, 500, 50, -120, "-120", true}},
        DisplayCase{"Contrast",
                    video,
                    Level::contrast,
                    {StringId::contrastGroup, 0, 182, 10, 100, "100", true}},
        DisplayCase{
            "Colour", video, Level::colour, {StringId::colorGroup, -180, 180, 18, 45, "45", true}},
        DisplayCase{"Saturation",
                    video,
                    Level::saturation,
                    {StringId::saturationGroup, 0, 199, 10, 150, "150", true}},
        DisplayCase{
            "Gamma", video, Level::gamma, {StringId::gammaGroup, 5, 20, 1, 14, "1.4", true}},
        // Colour applies to video up to 640 wide only.
        DisplayCase{"WideVideoColour",
                    wideVideo,
                    Level::colour,
                    {StringId::colorGroup, -180, 180, 18, -180, "", false}},
        DisplayCase{"WideVideoSaturation",
                    wideVideo,
                    Level::saturation,
                    {StringId::saturationGroup, 0, 199, 10, 150, "150", true}},
        DisplayCase{"RgbContrast",
                    rgb,
                    Level::contrast,
                    {StringId::rgbContrastGroup, 88, 118, 2, 100, "100", true}},
        DisplayCase{"RgbColour",
                    rgb,
                    Level::colour,
                    {StringId::colorGroup, -180, 180, 18, -180, "", false}},
        DisplayCase{"RgbSaturation",
                    rgb,
                    Level::saturation,
                    {StringId::saturationGroup, 0, 199, 10, 0, "", false}},
        DisplayCase{
            "RgbGamma", rgb, Level::gamma, {StringId::gammaGroup, 5, 20, 1, 14, "1.4", true}}),
    [](const auto& info) { return std::string(info.param.name); });

// storeLevel takes a slider position: colour lands in hue unchanged, while gamma 7 is kept as 0.7.
// levelCommandText builds "<command> <window> <value>" from the stored field, so gamma prints as
// 0.7 again.
TEST(LevelCommandTest, SendsTheStoredLevel)
{
    WindowRecord window;
    storeLevel(window, Level::colour, -30);
    storeLevel(window, Level::gamma, 7);
    EXPECT_EQ(window.hue, -30);
    EXPECT_DOUBLE_EQ(window.gamma, 0.7);
    EXPECT_EQ(levelCommandText(window, 3, Level::colour), "hue 3 -30");
    EXPECT_EQ(levelCommandText(window, 3, Level::gamma), "gamma 3 0.7");
}

} // namespace
} // namespace kivo::test

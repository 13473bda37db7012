// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "gui/app/ReadableInk.h"
#include "gui/presentations/PresentationPage.h"
#include "gui/presentations/PresentationPageIds.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kivo::test {
namespace {

// How far apart two colours read, as the web's accessibility rules measure it: 1 for the same
// colour, 21 for black on white.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](float value) {
            return value <= 0.03928F ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette paletteOn(const QColor& window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

// The banners' inks: the Terminal's progress and abort hint, the player's info line.
const QColor designedInks[] = {QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 0, 170)};

TEST(ReadableInk, KeepsTheDesignedInkOnALightWindow)
{
    for (const QColor& ink : designedInks)
        for (const QColor& window : {QColor(240, 240, 240), QColor(255, 255, 255)})
            EXPECT_EQ(gui::readableInk(ink, paletteOn(window)), ink) << ink.name().toStdString();
}

TEST(ReadableInk, StandsOutOnADarkWindowInTheSameHue)
{
    for (const QColor& ink : designedInks)
        for (const QColor& window : {QColor(53, 53, 53), QColor(30, 30, 30), QColor(0, 0, 0)}) {
            const QColor drawn = gui::readableInk(ink, paletteOn(window));
            EXPECT_GE(contrast(drawn, window), 3.0)
                << ink.name().toStdString() << " on " << window.name().toStdString();
            EXPECT_EQ(drawn.hslHue(), ink.hslHue()) << ink.name().toStdString();
        }
}

// The application's palette is a dark theme's while the panel is built, as a desktop set to
// dark hands it over; the light one comes back afterwards.
class DarkApplicationPalette {
public:
    DarkApplicationPalette() : light_(QApplication::palette())
    {
        QPalette dark = light_;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
    }
    ~DarkApplicationPalette() { QApplication::setPalette(light_); }
    DarkApplicationPalette(const DarkApplicationPalette&) = delete;
    DarkApplicationPalette& operator=(const DarkApplicationPalette&) = delete;

private:
    QPalette light_;
};

class DarkTheme : private DarkApplicationPalette, public MainWindowFixture {
protected:
    static double legibility(const QLabel& label)
    {
        const QPalette& palette = label.palette();
        return contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
    }
};

TEST_F(DarkTheme, BannersStandOutFromTheWindow)
{
    EXPECT_GE(legibility(terminal().progressLabel()), 3.0);
    EXPECT_GE(legibility(terminal().abortHintLabel()), 3.0);
    auto& presentations =
        dynamic_cast<gui::PresentationPage&>(window->page(Page::presentationEngine));
    EXPECT_GE(legibility(findControl<QLabel>(presentations, gui::presentationPageIds::info)), 3.0);
}

} // namespace
} // namespace kivo::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/ReadableInk.h"

#include <algorithm>

namespace kivo::gui {

namespace {

// Lightness of the ink on a dark background: light enough for a contrast above 3:1 on the
// darkest greys themes use, saturated enough to keep its meaning (blue for progress, purple
// for the abort hint).
constexpr float darkThemeInkLightness = 0.8F;

} // namespace

QColor readableInk(const QColor& designed, const QPalette& palette)
{
    if (palette.color(QPalette::Window).lightnessF() >= 0.5F)
        return designed;
    const float lightness = std::max(darkThemeInkLightness, 1.0F - designed.lightnessF());
    return QColor::fromHslF(designed.hslHueF(), designed.hslSaturationF(), lightness);
}

} // namespace kivo::gui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image/ImageLevels.h"

#include "core/app/CNumbers.h"
#include "core/mirror/WindowRecord.h"
#include "core/protocol/Commands.h"

namespace kivo {
namespace {

// An integer level: its command, the window's field, its range and tick, its caption.
struct IntegerLevel {
    std::string (*command)(int window, int value);
    // A member pointer lets one entry both read the value (integerDisplay, levelCommandText) and
    // write it (storeLevel) through `w.*field`.
    int WindowRecord::*field;
    int minimum;
    int maximum;
    int tick;
    StringId caption;
};

constexpr IntegerLevel brightness{
    &commands::brightness,    &WindowRecord::brightness, minimumBrightness, maximumBrightness, 50,
    StringId::brightnessGroup};
constexpr IntegerLevel contrast{
    &commands::contrast,    &WindowRecord::contrast, minimumContrast, maximumContrast, 10,
    StringId::contrastGroup};
// An RGB input takes a narrower contrast.
constexpr IntegerLevel rgbContrast{&commands::contrast,       &WindowRecord::contrast, 88, 118, 2,
                                   StringId::rgbContrastGroup};
// Hue spans 360 with a tick every 18, so its trackbar shows 20 intervals.
constexpr IntegerLevel colour{&commands::hue,      &WindowRecord::hue, -180, 180, 18,
                              StringId::colorGroup};
constexpr IntegerLevel saturation{&commands::saturation,    &WindowRecord::saturation, 0, 199, 10,
                                  StringId::saturationGroup};

// The level's entry; contrast's command and field are the same for every input.
const IntegerLevel& integerLevel(Level level)
{
    // Saturation breaks out to the return below; gamma lands there too, but storeLevel and
    // levelCommandText test for gamma before they call this.
    switch (level) {
    case Level::brightness:
        return brightness;
    case Level::contrast:
        return contrast;
    case Level::colour:
        return colour;
    case Level::saturation:
    case Level::gamma:
        break;
    }
    return saturation;
}

bool isRgb(const WindowRecord& w) { return w.inputType == InputType::rgb; }

// With `applies` false the display is disabled, parked at the minimum and blank: colour on an RGB
// input gives position -180 and empty text.
LevelDisplay integerDisplay(const WindowRecord& w, const IntegerLevel& level, bool applies)
{
    // Read even when the level does not apply; it is shown only when it does.
    const int value = w.*level.field;
    // A level that does not apply shows an empty box and its trackbar at the bottom.
    return {level.caption,
            level.minimum,
            level.maximum,
            level.tick,
            applies ? value : level.minimum,
            applies ? std::to_string(value) : std::string(),
            applies};
}

// Precision 1 is in step with the trackbar counting tenths of gamma.
std::string gammaText(double gamma) { return formatFixed(gamma, 1); }

} // namespace

// Brightness and contrast always apply, contrast taking the 88 to 118 range on RGB inputs; colour
// applies only to video inputs, and saturation to all but RGB.
LevelDisplay levelDisplay(const WindowRecord& w, Level level)
{
    switch (level) {
    case Level::brightness:
        return integerDisplay(w, brightness, true);
    case Level::contrast:
        return integerDisplay(w, isRgb(w) ? rgbContrast : contrast, true);
    case Level::colour:
        return integerDisplay(w, colour, w.inputType == InputType::video);
    case Level::saturation:
        return integerDisplay(w, saturation, !isRgb(w));
    case Level::gamma:
        break;
    }
    // Gamma's trackbar runs 5 to 20 in tenths, that is 0.5 to 2.0; the cast truncates, so a gamma
    // of 1.25 sits at position 12 while the text is formatted from the stored value.
    return {StringId::gammaGroup, 5,   20, 1, static_cast<int>(w.gamma * gammaScale),
            gammaText(w.gamma),   true};
}

void storeLevel(WindowRecord& window, Level level, int position)
{
    // A position of 15 stores 1.5.
    if (level == Level::gamma)
        window.gamma = position / gammaScale;
    else
        window.*integerLevel(level).field = position;
}

std::string levelCommandText(const WindowRecord& window, int number, Level level)
{
    // Gamma's command carries the stored double, not a trackbar position.
    if (level == Level::gamma)
        return commands::gamma(number, window.gamma);
    return integerLevel(level).command(number, window.*integerLevel(level).field);
}

bool motionFilterApplies(const WindowRecord& window) { return !isRgb(window); }

} // namespace kivo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/protocol/Commands.h"

#include "core/app/Strings.h"

#include <tuple>

namespace kivo::commands {
namespace {

// Spreads the elements of the tuple-like limits, in their stored order, after the template id into
// formatString. The current and the old chroma limit commands therefore take the same values in
// the same order and differ only by the template they use.
std::string withLimits(StringId id, const ChromaLimitValues& limits)
{
    return std::apply([&](auto... values) { return formatString(id, values...); }, limits);
}

} // namespace

// Each query and command below only builds its text from a string-table template and the numbers
// it is given. Nothing here sends it to the device or reads an answer.
std::string windowDestinationQuery(int window)
{
    return formatString(StringId::windowDestQuery, window);
}
std::string windowSourceQuery(int window)
{
    return formatString(StringId::windowSourceQuery, window);
}
std::string windowInputSizeQuery(int window)
{
    return formatString(StringId::windowInputSizeQuery, window);
}
std::string windowTimingQuery(int window)
{
    return formatString(StringId::windowTimingQuery, window);
}
// Place and source take the rectangle in the same order after the window number: left, top, width,
// height. Swapping width and height at a call site still compiles and changes the command
// silently.
std::string place(int window, int left, int top, int width, int height)
{
    return formatString(StringId::placeCommand, window, left, top, width, height);
}
std::string source(int window, int left, int top, int width, int height)
{
    return formatString(StringId::sourceCommand, window, left, top, width, height);
}
// Raise names only the window; priority also takes the place the window is to have.
std::string raise(int window) { return formatString(StringId::raiseCommand, window); }
std::string priority(int window, int place)
{
    return formatString(StringId::priorityCommand, window, place);
}

// These queries take only the window number; the matching set commands below add one value after
// it.
std::string brightnessQuery(int window) { return formatString(StringId::brightnessQuery, window); }
std::string contrastQuery(int window) { return formatString(StringId::contrastQuery, window); }
std::string saturationQuery(int window) { return formatString(StringId::saturationQuery, window); }
std::string hueQuery(int window) { return formatString(StringId::hueQuery, window); }
std::string gammaQuery(int window) { return formatString(StringId::gammaQuery, window); }
std::string motionQuery(int window) { return formatString(StringId::motionQuery, window); }
std::string freezeQuery(int window) { return formatString(StringId::freezeQuery, window); }
std::string inputQuery(int window) { return formatString(StringId::inputQuery, window); }
std::string brightness(int window, int value)
{
    return formatString(StringId::brightnessCommand, window, value);
}
std::string contrast(int window, int value)
{
    return formatString(StringId::contrastCommand, window, value);
}
std::string saturation(int window, int value)
{
    return formatString(StringId::saturationCommand, window, value);
}
std::string hue(int window, int value) { return formatString(StringId::hueCommand, window, value); }
// Gamma is the only picture setting passed as a double; brightness, contrast, saturation and hue
// pass int values.
std::string gamma(int window, double value)
{
    return formatString(StringId::gammaCommand, window, value);
}
// Freeze, motion and input-type commands take only the window. On and off, field and frame are
// separate templates rather than a value.
std::string freezeOn(int window) { return formatString(StringId::freezeOnCommand, window); }
std::string freezeOff(int window) { return formatString(StringId::freezeOffCommand, window); }
std::string motionOn(int window) { return formatString(StringId::motionOnCommand, window); }
std::string motionOff(int window) { return formatString(StringId::motionOffCommand, window); }
std::string motionField(int window) { return formatString(StringId::motionFieldCommand, window); }
std::string motionFrame(int window) { return formatString(StringId::motionFrameCommand, window); }
std::string composite(int window) { return formatString(StringId::compositeCommand, window); }
std::string svideo(int window) { return formatString(StringId::svideoCommand, window); }
std::string autoInput(int window) { return formatString(StringId::autoInputCommand, window); }

// The window number comes first, then every element of the picture timing in its stored order.
// Reordering the elements of PictureTiming reorders the fields of the command.
std::string inputTiming(int window, const PictureTiming& picture)
{
    return std::apply(
        [&](auto... values) { return formatString(StringId::inputTimingLine, window, values...); },
        picture);
}
std::string inputAdjust(int window) { return formatString(StringId::inputAdjustCommand, window); }
std::string inputRecall(int window, int setting)
{
    return formatString(StringId::inputRecallCommand, window, setting);
}
// The name goes into the command as given: no quotes are added here.
std::string inputName(int window, const std::string& quotedName)
{
    return formatString(StringId::inputNameCommand, window, quotedName.c_str());
}
std::string inputSave(int window, int setting)
{
    return formatString(StringId::inputSaveCommand, window, setting);
}
// Deleting an input setting names only the setting, with no window, unlike recall and save.
std::string inputDelete(int setting) { return formatString(StringId::inputDeleteCommand, setting); }

// The autosync line carries only the picture timing values, with no window number.
std::string autosyncOutputTiming(const PictureTiming& picture)
{
    return std::apply(
        [](auto... values) { return formatString(StringId::autosyncOutputLine, values...); },
        picture);
}
// The free-run line puts the picture timing values first. Then come line frequency, sync wires,
// horizontal polarity, vertical polarity and the interlace value, in that order.
std::string freeRunOutputTiming(const PictureTiming& picture, int lineFrequency, int syncWires,
                                int horizontalPolarity, int verticalPolarity, int interlaced)
{
    return std::apply(
        [&](auto... values) {
            return formatString(StringId::freeOutputLine, values..., lineFrequency, syncWires,
                                horizontalPolarity, verticalPolarity, interlaced);
        },
        picture);
}
// Output recall, save and delete take only the setting number, with no window.
std::string outputRecall(int setting)
{
    return formatString(StringId::outputRecallCommand, setting);
}
std::string outputName(const std::string& quotedName)
{
    return formatString(StringId::outputNameCommand, quotedName.c_str());
}
std::string outputSave(int setting) { return formatString(StringId::outputSaveCommand, setting); }
std::string outputDelete(int setting)
{
    return formatString(StringId::outputDeleteCommand, setting);
}

std::string chromaLimits(const ChromaLimitValues& limits)
{
    return withLimits(StringId::chromaLimitsCommand, limits);
}
std::string oldChromaLimits(const ChromaLimitValues& limits)
{
    return withLimits(StringId::oldChromaLimitsCommand, limits);
}

// Baud takes the rate and sleep a time in milliseconds, each as the only value in its template.
std::string baud(int rate) { return formatString(StringId::baudCommand, rate); }
std::string sleep(int msecs) { return formatString(StringId::sleepCommand, msecs); }

} // namespace kivo::commands

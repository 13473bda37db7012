// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The wire commands that carry values, one builder each: only these fill a command template of
// the string table, so a template's conversions are checked against one typed signature (the
// protocol tests do) instead of against every caller's arguments. Commands without values are
// sent as the string table holds them.
namespace kivo::commands {

// Horizontal then vertical front porch, sync width, back porch and active size: the order in
// which every timing line writes a picture.
using PictureTiming = std::array<int, 8>;
// Red, green and blue minimum and maximum in mV.
using ChromaLimitValues = std::array<int, 6>;

// A command that takes only a window, for a choice made at run time.
using WindowCommand = std::string (*)(int window);

// What a window shows and where.
std::string windowDestinationQuery(int window);
std::string windowSourceQuery(int window);
std::string windowInputSizeQuery(int window);
std::string windowTimingQuery(int window);
std::string place(int window, int left, int top, int width, int height);
std::string source(int window, int left, int top, int width, int height);
std::string raise(int window);
std::string priority(int window, int place);

// A window's picture levels and states.
std::string brightnessQuery(int window);
std::string contrastQuery(int window);
std::string saturationQuery(int window);
std::string hueQuery(int window);
std::string gammaQuery(int window);
std::string motionQuery(int window);
std::string freezeQuery(int window);
std::string inputQuery(int window);
std::string brightness(int window, int value);
std::string contrast(int window, int value);
std::string saturation(int window, int value);
std::string hue(int window, int value);
std::string gamma(int window, double value);
std::string freezeOn(int window);
std::string freezeOff(int window);
std::string motionOn(int window);
std::string motionOff(int window);
std::string motionField(int window);
std::string motionFrame(int window);
std::string composite(int window);
std::string svideo(int window);
std::string autoInput(int window);

// Input timing and its settings list.
std::string inputTiming(int window, const PictureTiming& picture);
std::string inputAdjust(int window);
std::string inputRecall(int window, int setting);
std::string inputName(int window, const std::string& quotedName);
std::string inputSave(int window, int setting);
std::string inputDelete(int setting);

// Output timing and its settings list.
std::string autosyncOutputTiming(const PictureTiming& picture);
std::string freeRunOutputTiming(const PictureTiming& picture, int lineFrequency, int syncWires,
                                int horizontalPolarity, int verticalPolarity, int interlaced);
std::string outputRecall(int setting);
std::string outputName(const std::string& quotedName);
std::string outputSave(int setting);
std::string outputDelete(int setting);

// The chroma key limits, in the spelling of current firmware and of the firmware before it.
std::string chromaLimits(const ChromaLimitValues& limits);
std::string oldChromaLimits(const ChromaLimitValues& limits);

std::string baud(int rate);
// A pause in a presentation script.
std::string sleep(int msecs);

} // namespace kivo::commands

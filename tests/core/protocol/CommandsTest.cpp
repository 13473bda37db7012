// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/protocol/Commands.h"

#include "core/app/Strings.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kivo::test {
namespace {

// The values a template's printf conversions take, a letter each: 'd' an int, 'u' an unsigned,
// 'f' a double, 's' a text; '?' for any conversion no builder passes (a long, a '*' width ...).
std::string conversionsOf(std::string_view format)
{
    // One letter is appended per value-taking conversion, in the order the conversions appear, so
    // the result can be compared directly with parametersOf's string.
    std::string kinds;
    for (std::size_t at = format.find('%'); at != std::string_view::npos;
         at = format.find('%', at)) {
        // The search stops on a '%', so stepping past it lands on the flags or the conversion; a
        // "%%" pair prints a literal percent, takes no value and is skipped whole.
        ++at;
        if (at < format.size() && format[at] == '%') {
            ++at;
            continue;
        }
        // This skips the flags, width and precision: for "%-5.2f", `at` is on '-' and `length`
        // ends on 'f'. A '*' width is not in the set, so it stops here and later becomes '?'.
        const std::size_t length = format.find_first_not_of("-+ #0123456789.", at);
        // This skips length modifiers: for "%ld" the modifier is "l" and the conversion 'd', which
        // gives '?' because no builder passes a long. If `length` is npos, this search returns
        // npos too.
        const std::size_t letter = format.find_first_not_of("hlLjztq", length);
        // A '%' that ends the text, or a run of modifiers with no conversion letter, counts as one
        // '?' and ends the scan.
        if (letter == std::string_view::npos) {
            kinds += '?';
            break;
        }
        const std::string_view modifier = format.substr(length, letter - length);
        const char conversion = format[letter];
        // Only 'f', 'e' and 'g' also accept "l", since printf reads a double for "%lf" as for
        // "%f".
        const bool plain = modifier.empty();
        if ((conversion == 'd' || conversion == 'i') && plain)
            kinds += 'd';
        else if (conversion == 'u' && plain)
            kinds += 'u';
        else if ((conversion == 'f' || conversion == 'e' || conversion == 'g') &&
                 (plain || modifier == "l"))
            kinds += 'f';
        else if (conversion == 's' && plain)
            kinds += 's';
        else
            kinds += '?';
        // Scanning resumes after the conversion letter, so the characters of one conversion are
        // never searched again for a '%'.
        at = letter + 1;
    }
    // For example, "wdr %d %d" gives "dd" and "bright %d %%" gives "d".
    return kinds;
}

// The same letters for the values a builder takes, in the order it takes them.
template <typename T> struct Passed;
template <> struct Passed<int> {
    static std::string kinds() { return "d"; }
};
template <> struct Passed<double> {
    static std::string kinds() { return "f"; }
};
template <> struct Passed<std::string> {
    static std::string kinds() { return "s"; }
};
// An array of `count` ints counts as `count` int conversions, one per element.
template <std::size_t count> struct Passed<std::array<int, count>> {
    static std::string kinds() { return std::string(count, 'd'); }
};

// The parameter types are deduced from the builder's own function pointer, so the letters follow
// its real signature. The fold adds left to right, keeping parameter order, and a builder without
// parameters gives "". remove_cvref_t lets const reference parameters match the specialisations.
template <typename... Parameters> std::string parametersOf(std::string (*)(Parameters...))
{
    return (std::string() + ... + Passed<std::remove_cvref_t<Parameters>>::kinds());
}

// `parameters` and `line` are both computed when builderCases() runs, so a builder that fails
// shows up in both tests.
struct BuilderCase {
    const char* name;
    StringId id;
    std::string parameters;
    std::string line;
    const char* expected;
};

// Eight ints for the timing values and six for the chroma limits; the expected lines below repeat
// them in this order.
const commands::PictureTiming picture{16, 96, 48, 640, 10, 2, 33, 480};
const commands::ChromaLimitValues limits{-270, 175, 522, 1250, -270, 175};

// Every template with values, its builder's parameters and a line the builder writes.
std::vector<BuilderCase> builderCases()
{
    using namespace commands;
    // A new vector is built on every call, so each test runs every builder afresh.
    return {
        {"wdr", StringId::windowDestQuery, parametersOf(&windowDestinationQuery),
         windowDestinationQuery(3), "wdr 3"},
        {"wsr", StringId::windowSourceQuery, parametersOf(&windowSourceQuery), windowSourceQuery(3),
         "wsr 3"},
        {"mwsr", StringId::windowInputSizeQuery, parametersOf(&windowInputSizeQuery),
         windowInputSizeQuery(3), "mwsr 3"},
        {"rgb", StringId::windowTimingQuery, parametersOf(&windowTimingQuery), windowTimingQuery(3),
         "rgb 3"},
        {"place", StringId::placeCommand, parametersOf(&place), place(2, 10, 20, 300, 200),
         "wdr 2 10 20 300 200"},
        {"source", StringId::sourceCommand, parametersOf(&source), source(2, 0, 4, 640, 476),
         "wsr 2 0 4 640 476"},
        {"raise", StringId::raiseCommand, parametersOf(&commands::raise), commands::raise(4),
         "priority 4 1"},
        {"priority", StringId::priorityCommand, parametersOf(&priority), priority(4, 3),
         "priority 4 3"},
        {"bright?", StringId::brightnessQuery, parametersOf(&brightnessQuery), brightnessQuery(1),
         "bright 1"},
        {"contrast?", StringId::contrastQuery, parametersOf(&contrastQuery), contrastQuery(1),
         "contrast 1"},
        {"saturation?", StringId::saturationQuery, parametersOf(&saturationQuery),
         saturationQuery(1), "saturation 1"},
        {"hue?", StringId::hueQuery, parametersOf(&hueQuery), hueQuery(1), "hue 1"},
        {"gamma?", StringId::gammaQuery, parametersOf(&gammaQuery), gammaQuery(1), "gamma 1"},
        {"motion?", StringId::motionQuery, parametersOf(&motionQuery), motionQuery(1), "motion 1"},
        {"freeze?", StringId::freezeQuery, parametersOf(&freezeQuery), freezeQuery(1), "freeze 1"},
        {"input?", StringId::inputQuery, parametersOf(&inputQuery), inputQuery(1), "input 1"},
        {"bright", StringId::brightnessCommand, parametersOf(&brightness), brightness(5, -120),
         "bright 5 -120"},
        {"contrast", StringId::contrastCommand, parametersOf(&contrast), contrast(5, 118),
         "contrast 5 118"},
        {"saturation", StringId::saturationCommand, parametersOf(&saturation), saturation(5, 199),
         "saturation 5 199"},
        {"hue", StringId::hueCommand, parametersOf(&hue), hue(5, -180), "hue 5 -180"},
        // One decimal, rounded as the device's own panel writes it.
        {"gamma", StringId::gammaCommand, parametersOf(&commands::gamma), commands::gamma(5, 0.66),
         "gamma 5 0.7"},
        {"freeze on", StringId::freezeOnCommand, parametersOf(&freezeOn), freezeOn(6),
         "freeze 6 on"},
        {"freeze off", StringId::freezeOffCommand, parametersOf(&freezeOff), freezeOff(6),
         "freeze 6 off"},
        {"motion on", StringId::motionOnCommand, parametersOf(&motionOn), motionOn(6),
         "motion 6 on"},
        {"motion off", StringId::motionOffCommand, parametersOf(&motionOff), motionOff(6),
         "motion 6 off"},
        {"motion field", StringId::motionFieldCommand, parametersOf(&motionField), motionField(6),
         "motion 6 field"},
        {"motion frame", StringId::motionFrameCommand, parametersOf(&motionFrame), motionFrame(6),
         "motion 6 frame"},
        {"composite", StringId::compositeCommand, parametersOf(&composite), composite(7),
         "input 7 composite"},
        {"svideo", StringId::svideoCommand, parametersOf(&svideo), svideo(7), "input 7 svideo"},
        {"auto input", StringId::autoInputCommand, parametersOf(&autoInput), autoInput(7),
         "input 7 auto"},
        {"rgbt", StringId::inputTimingLine, parametersOf(&inputTiming), inputTiming(8, picture),
         "rgbt 8 16 96 48 640 10 2 33 480"},
        {"rgbi", StringId::inputAdjustCommand, parametersOf(&inputAdjust), inputAdjust(8),
         "rgbi 8"},
        {"rgbload", StringId::inputRecallCommand, parametersOf(&inputRecall), inputRecall(8, 12),
         "rgbload 8  12"},
        {"rgbn", StringId::inputNameCommand, parametersOf(&inputName), inputName(8, "\"VGA 60\""),
         "rgbn 8 \"VGA 60\""},
        {"rgbs", StringId::inputSaveCommand, parametersOf(&inputSave), inputSave(8, 12),
         "rgbs 8 12"},
        {"rgbdel", StringId::inputDeleteCommand, parametersOf(&inputDelete), inputDelete(12),
         "rgbdel 12"},
        {"autosync ht", StringId::autosyncOutputLine, parametersOf(&autosyncOutputTiming),
         autosyncOutputTiming(picture), "ht 16 96 48 640 10 2 33 480"},
        {"free-run ht", StringId::freeOutputLine, parametersOf(&freeRunOutputTiming),
         freeRunOutputTiming(picture, 31469, 5, 0, 1, 0),
         "ht 16 96 48 640 10 2 33 480 31469 5 0 1 0"},
        {"host load", StringId::outputRecallCommand, parametersOf(&outputRecall), outputRecall(9),
         "host load 9"},
        {"host name", StringId::outputNameCommand, parametersOf(&outputName),
         outputName("\"SVGA\""), "host name \"SVGA\""},
        {"host save", StringId::outputSaveCommand, parametersOf(&outputSave), outputSave(9),
         "host save 9"},
        {"hdel", StringId::outputDeleteCommand, parametersOf(&outputDelete), outputDelete(9),
         "hdel 9"},
        {"ckc", StringId::chromaLimitsCommand, parametersOf(&chromaLimits), chromaLimits(limits),
         "ckc -270 175 522 1250 -270 175"},
        {"ckey limits", StringId::oldChromaLimitsCommand, parametersOf(&oldChromaLimits),
         oldChromaLimits(limits), "ckey limits -270 175 522 1250 -270 175"},
        {"baud", StringId::baudCommand, parametersOf(&baud), baud(57600), "baud 57600"},
        {"sleep", StringId::sleepCommand, parametersOf(&commands::sleep), commands::sleep(2500),
         "sleep 2500"},
    };
}

// A template that gains, loses or changes a conversion no longer matches what its builder
// passes: printf would read a value that is not there, or of another type.
TEST(CommandBuilders, TemplateConversionsMatchWhatTheBuilderPasses)
{
    // All cases share one loop, so SCOPED_TRACE adds the case name to any failure inside it.
    for (const BuilderCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        // The template text comes from the string table by its id, so this checks the stored
        // template rather than the builder's output.
        EXPECT_EQ(conversionsOf(loadString(c.id)), c.parameters);
    }
}

TEST(CommandBuilders, EachBuilderWritesItsCommand)
{
    for (const BuilderCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        // The double space in "rgbload 8  12" is part of the expected line, so a template that
        // drops it fails here.
        EXPECT_EQ(c.line, c.expected);
    }
}

} // namespace
} // namespace kivo::test

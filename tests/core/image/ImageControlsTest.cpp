// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/BringUpWithCores.h"
#include "tests/support/PanelFixture.h"

#include "core/app/PanelPages.h"
#include "core/image/PictureLevels.h"
#include "core/image/SourceRectangle.h"
#include "core/mirror/PanelState.h"
#include "core/panel/BringUp.h"
#include "core/screen/VirtualScreen.h"

#include "sim/SimLink.h"

#include <gmock/gmock.h>

#include <optional>
#include <ostream>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The Image Controls page's source rectangle and picture levels over the panel brought up
// against the simulated Quadrix: window 1 shows a 640 x 480 video input, 2 an RGB 1024 x 768
// one, 3 a wider video one of 720 x 480, 5 RGB 800 x 600. An RGB window does not take a source
// below a quarter of its input.
class ImageControlsTest : public PanelFixture {
protected:
    // Every line written to the device goes to the simulated Quadrix and is also recorded in
    // written. The final sent() call drops the bring-up's traffic, so each test sees only the
    // commands it causes.
    ImageControlsTest()
    {
        app.serialHandle = std::make_unique<ForwardingLink>(simulated, &written);
        bringUp.reset(true);
        app.currentWindow = 1;
        sent();
    }

    // The commands written since the last call, without their line feeds.
    std::vector<std::string> sent()
    {
        // Advances seen_ through written, so each call returns only lines added since the last
        // call. A line with no line feed is kept whole, because find gives npos.
        std::vector<std::string> lines;
        for (; seen_ < written.size(); ++seen_)
            lines.push_back(written[seen_].substr(0, written[seen_].find('\n')));
        return lines;
    }
    // The mirror's record of one window; tests change it directly to set up a state.
    WindowRecord& window(int number) { return state.mirror.window(number); }

    sim::SimLink simulated;
    std::vector<std::string> written;
    PanelState state;
    PanelPages pages;
    // Members are built in the order declared, so state and pages must come before context,
    // context before cores, and cores before the bringUp reference into it.
    PanelContext context{app, channel, state, clock, prompter, pages, progress};
    NoReopening reopener;
    BringUpWithCores cores{context, keys, terminal, reopener};
    BringUp& bringUp = cores.bringUp;
    VirtualScreen screen{{app, channel, state, prompter, keys}};
    SourceRectangle source{context};
    PictureLevels picture{context};

private:
    // How many lines of written the last sent() call has already returned.
    std::size_t seen_ = 0;
};

TEST_F(ImageControlsTest, ZoomAndPanSendEachStepAndReadTheSourceBack)
{
    struct Click {
        ZoomKind kind;
        // A step that cannot move the source rectangle sends nothing.
        const char* sends; // empty: the step does not move
    };
    // Window 1's input is 640 by 480, so each step moves 32 across or 24 down. Zooming in takes 32
    // 24 off each side, giving 576 by 432. Two left steps reach 0 and then stop. Right stops at
    // 64, where 64 + 576 = 640. Zooming out grows the rectangle while keeping it inside the input,
    // giving 32 0 608 480.
    const Click clicks[] = {
        {ZoomKind::in, "wsr 1 32 24 576 432"},
        {ZoomKind::left, "wsr 1 0 24 576 432"},
        {ZoomKind::left, ""},
        {ZoomKind::right, "wsr 1 32 24 576 432"},
        {ZoomKind::right, "wsr 1 64 24 576 432"},
        {ZoomKind::right, ""},
        {ZoomKind::out, "wsr 1 32 0 608 480"},
    };
    for (const Click& click : clicks) {
        source.step(click.kind);
        const std::string command = click.sends;
        if (command.empty()) {
            EXPECT_THAT(sent(), IsEmpty());
            continue;
        }
        // Each step that moves sends the new rectangle and then the bare "wsr 1" query that reads
        // the source back.
        EXPECT_THAT(sent(), ElementsAre(command, "wsr 1")) << command;
        EXPECT_EQ("wsr 1 " + source.sourceBoxText(), command);
    }
    // The record holds left, top, right and bottom ({32, 0, 640, 480}), while sourceText holds
    // left, top, width and height.
    EXPECT_EQ(window(1).sourceRect, (Rect{32, 0, 640, 480}));
    EXPECT_EQ(window(1).sourceText, "32 0 608 480");
}

TEST_F(ImageControlsTest, AStepUnfreezesThePicture)
{
    picture.toggleFreeze();
    // Drops the freeze command, so only the step's own effect is checked.
    sent();
    source.step(ZoomKind::in);
    EXPECT_FALSE(window(1).frozen);
    EXPECT_EQ(picture.freezeCaption(), "&Freeze Image");
}

TEST_F(ImageControlsTest, UnZoomAlwaysSendsTheFullInput)
{
    app.currentWindow = 3;
    source.step(ZoomKind::in);
    source.step(ZoomKind::left);
    sent();
    // After a zoom and a pan, unzoom always asks for the full 720 by 480 input, and zoomInLimit is
    // false afterwards.
    source.unzoom();
    EXPECT_THAT(sent(), ElementsAre("mwsr 3", "wsr 3", "wsr 3 0 0 720 480", "wsr 3"));
    EXPECT_EQ(window(3).sourceRect, (Rect{0, 0, 720, 480}));
    EXPECT_EQ(source.fullSourceText(), "0 0 720 480");
    EXPECT_EQ(source.sourceBoxText(), "0 0 720 480");
    EXPECT_FALSE(source.zoomInLimit());
}

TEST_F(ImageControlsTest, RgbZoomInThatTheDeviceRefusesIsUndoneAndExplained)
{
    source.selectWindow(5);
    // Window 5's input is 800 wide, so each step moves by 800 / 20 = 40 across, and by 30 down.
    ASSERT_EQ(window(5).zoomStepX, 40);
    for (int step = 0; step < 7; ++step)
        source.step(ZoomKind::in);
    // Seven steps take 7 × 40 = 280 and 7 × 30 = 210 off each side, leaving 240 by 180.
    ASSERT_EQ(window(5).sourceRect, (Rect{280, 210, 520, 390}));
    EXPECT_THAT(prompter.texts, IsEmpty());
    sent();

    // Holding the button first shows that the refusal also releases the held button.
    source.autoRepeat(ZoomKind::in).press();
    source.step(ZoomKind::in);
    // The eighth step asks for 160 by 120. The device does not keep it, so the earlier 240 by 180
    // rectangle is sent again and read back.
    EXPECT_THAT(sent(),
                ElementsAre("wsr 5 320 240 160 120", "wsr 5", "wsr 5 280 210 240 180", "wsr 5"));
    EXPECT_EQ(window(5).sourceRect, (Rect{280, 210, 520, 390}));
    EXPECT_THAT(prompter.texts,
                ElementsAre("The Kivo has determined that the current minimum size of the source "
                            "rectangle for this input signal is approximately 240 by 180."));
    // Once the limit is met, zooming in is disabled until something clears it.
    EXPECT_TRUE(source.zoomInLimit());
    EXPECT_FALSE(source.buttons().zoomIn);
    EXPECT_FALSE(source.autoRepeat(ZoomKind::in).pressed());
}

TEST_F(ImageControlsTest, HoldingAButtonGivesEightStepsAndOneMoreAtRelease)
{
    // The rectangle is given as left, top, right and bottom: 64 by 48 at the top-left corner.
    ASSERT_TRUE(source.setSourceRectangle(1, {0, 0, 64, 48}));
    sent();
    AutoRepeat& right = source.autoRepeat(ZoomKind::right);
    right.press();
    int steps = 0;
    // Five seconds held: ten beats of the button's timer.
    for (int beat = 0; beat < 10; ++beat)
        steps += source.repeatTick(ZoomKind::right) ? 1 : 0;
    // Ten beats are held but only maxRepeats steps happen, so the repeat count stops at its cap.
    EXPECT_EQ(steps, AutoRepeat::maxRepeats);
    EXPECT_EQ(right.repeats(), AutoRepeat::maxRepeats);
    source.step(ZoomKind::right); // the click at release
    int sources = 0;
    for (const std::string& command : sent())
        sources += command.starts_with("wsr 1 ") ? 1 : 0;
    // Eight repeats plus the release click make nine steps of 32, and 9 × 32 = 288 gives the final
    // {288, 0, 352, 48}.
    EXPECT_EQ(sources, 9);
    EXPECT_EQ(window(1).sourceRect, (Rect{288, 0, 352, 48}));
}

TEST_F(ImageControlsTest, AnRgbWindowIsRefreshedAfterTheDeferredTick)
{
    app.currentWindow = 2;
    // Activating an RGB window sends nothing at once; the reads wait for the deferred tick.
    EXPECT_TRUE(source.activate());
    EXPECT_THAT(sent(), IsEmpty());
    source.deferredRefresh();
    EXPECT_THAT(sent(), ElementsAre("rgb 2", "wsr 2"));
    // The adjust rectangle is one tenth in from each edge of 1024 by 768: 102, 76, 1024 - 102 =
    // 922 and 768 - 76 = 692. The zoom step is 1024 / 20 = 51, with the fraction dropped.
    EXPECT_EQ(window(2).adjustRect, (Rect{102, 76, 922, 692}));
    EXPECT_EQ(window(2).zoomStepX, 51);
    EXPECT_EQ(source.fullSourceText(), "0 0 1024 768");
    EXPECT_EQ(source.sourceBoxText(), "0 0 1024 768");
}

TEST_F(ImageControlsTest, ActivationFallsBackToTheFrontWindowAndShowsItsState)
{
    // Window 11 is outside 1 to 10, so activation falls back to the front window, 3.
    app.currentWindow = 11;
    app.topWindow = 3;
    window(3).frozen = true;
    window(3).motionFilterOn = true;
    // Activation returns false in this case, sends nothing, and the captions and full source text
    // come from window 3's record.
    EXPECT_FALSE(source.activate());
    EXPECT_EQ(app.currentWindow, 3);
    EXPECT_EQ(picture.freezeCaption(), "Un&Freeze Image");
    EXPECT_EQ(picture.motionCaption(), "Turn &Motion Filter Off");
    EXPECT_EQ(source.fullSourceText(), "0 0 720 480");
    EXPECT_THAT(sent(), IsEmpty());

    // While a bring-up runs, an invalid current window is left as it is and not replaced.
    app.idle = false;
    app.currentWindow = 0;
    EXPECT_FALSE(source.activate());
    EXPECT_EQ(app.currentWindow, 0);
}

TEST_F(ImageControlsTest, RadioCaptionsCarryTheDescription)
{
    window(2).description = "Camera";
    // '&' marks the window's digit as the accelerator, and for window 10 it marks the 0. A
    // description follows after three blanks in parentheses; a window with none gets no
    // parentheses.
    EXPECT_EQ(source.windowCaption(2), "&2   (Camera)");
    EXPECT_EQ(source.windowCaption(10), "1&0");
}

// Typed source text, and either the command it must send or the message it must show.
struct TypedCase {
    const char* name;
    const char* text;
    std::optional<std::string> sends;
    std::optional<std::string> message;
};
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedSourceTest : public ImageControlsTest,
                        public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedSourceTest, SendsFourNumbersCutAtTheInputOrSaysWhyNot)
{
    const TypedCase& c = GetParam();
    // The picture is frozen and the rectangle in force reads "32 24 576 432", so a refusal can be
    // seen to change neither.
    window(1).frozen = true;
    window(1).sourceRect = {32, 24, 608, 456};
    // The commit returns true exactly when a command is expected.
    EXPECT_EQ(source.sourceTextCommitted(c.text), c.sends.has_value());
    if (c.sends) {
        EXPECT_THAT(sent(), ElementsAre(*c.sends, "wsr 1"));
        EXPECT_EQ("wsr 1 " + source.sourceBoxText(), *c.sends);
        EXPECT_FALSE(window(1).frozen);
        EXPECT_THAT(prompter.texts, IsEmpty());
    } else {
        EXPECT_THAT(sent(), IsEmpty());
        EXPECT_THAT(prompter.texts, ElementsAre(*c.message));
        EXPECT_EQ(source.sourceBoxText(), "32 24 576 432") << "the rectangle in force is put back";
        EXPECT_TRUE(window(1).frozen);
    }
}

const std::string fourValues = "To adjust the source rectangle from the source rectangle text "
                               "box, include four values for left, top, width and height, "
                               "respectively.\n\nExample:  \"0  0  640  480\"";
const std::string outsideInput = "The source rectangle must start inside the input picture, "
                                 "which is 640 by 480, and have a width and a height above 0.";

// A rectangle that runs past the input is cut at its edge: 100 50 640 480 becomes width 640 - 100
// = 540 and height 480 - 50 = 430. A start at 640 is already outside the 640 by 480 input.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedSourceTest,
    ::testing::Values(TypedCase{"FourNumbers", "0 0 640 100", "wsr 1 0 0 640 100", std::nullopt},
                      TypedCase{"CutAtTheInputEdge", "100 50 640 480", "wsr 1 100 50 540 430",
                                std::nullopt},
                      TypedCase{"ThreeNumbers", "0 0 640", std::nullopt, fourValues},
                      TypedCase{"NoNumbers", "full", std::nullopt, fourValues},
                      TypedCase{"NegativeLeft", "-10 0 100 100", std::nullopt, outsideInput},
                      TypedCase{"ZeroWidth", "0 0 0 480", std::nullopt, outsideInput},
                      TypedCase{"HugeTop", "0 99999999999 10 10", std::nullopt, outsideInput},
                      TypedCase{"LeftAtTheInputEdge", "640 0 10 10", std::nullopt, outsideInput}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageControlsTest, WhileABringUpRunsTypedValuesPassUnsent)
{
    // With a bring-up running, typed values are accepted as they stand but not checked, sent or
    // reported, and the freeze stays.
    app.idle = false;
    window(1).frozen = true;
    EXPECT_TRUE(source.sourceTextCommitted("0 0 3"));
    EXPECT_EQ(picture.levelEdited(Level::brightness, "abc"), (BoxVerdict{true, {}, "abc"}));
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_TRUE(window(1).frozen);
}

TEST_F(ImageControlsTest, ASliderSendsAtMostOneLevelIn200MsAndItsLastAtRelease)
{
    // Starting 1000 ms past the clock keeps earlier sends out of the 200 ms window.
    const std::int64_t start = clock.now + 1000;
    const std::pair<std::int64_t, int> moves[] = {
        {0, 10}, {100, 20}, {200, 30}, {201, 40}, {300, 50}};
    for (const auto& [at, position] : moves) {
        clock.now = start + at;
        picture.levelSliderMoved(Level::brightness, position);
        EXPECT_EQ(window(1).brightness, position);
    }
    // 10 is sent at 0 ms. 20 and 30 come within 200 ms of it and are held back, 40 at 201 ms is
    // sent, and 50 at 300 ms is held back again. The record still follows every move.
    EXPECT_THAT(sent(), ElementsAre("bright 1 10", "bright 1 40"));
    picture.levelSliderReleased(Level::brightness);
    // Releasing sends the last position held back; a second release has nothing left to send.
    EXPECT_THAT(sent(), ElementsAre("bright 1 50"));
    picture.levelSliderReleased(Level::brightness);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ImageControlsTest, GammaIsSentOnlyWhenTheSliderIsLetGo)
{
    window(1).frozen = true;
    // Gamma positions count tenths, so position 12 is 1.2.
    for (int position : {8, 9, 12}) {
        clock.now += 1000;
        picture.levelSliderMoved(Level::gamma, position);
    }
    EXPECT_THAT(sent(), IsEmpty());
    // The record and the box follow the slider while nothing is sent.
    EXPECT_DOUBLE_EQ(window(1).gamma, 1.2);
    EXPECT_EQ(picture.level(Level::gamma).text, "1.2");
    picture.levelSliderReleased(Level::gamma);
    EXPECT_THAT(sent(), ElementsAre("gamma 1 1.2"));
    // Sending the level on release also unfreezes the picture.
    EXPECT_FALSE(window(1).frozen);
}

// Window, level and typed text, then the command it must send, or the message it must show when
// refused.
struct LevelCase {
    const char* name;
    int window;
    Level level;
    const char* text;
    std::optional<std::string> sends; // nothing: refused with `message`
    std::string message;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class LevelEntryTest : public ImageControlsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelEntryTest, AcceptsAValueInTheInputsRangeAndStoresIt)
{
    const LevelCase& c = GetParam();
    // Taken before the entry, to show that a refusal leaves the display exactly as it was.
    const LevelDisplay before = levelDisplay(window(c.window), c.level);
    const BoxVerdict verdict = picture.setLevel(c.window, c.level, c.text);
    EXPECT_EQ(verdict.accepted, c.sends.has_value());
    if (c.sends) {
        // A headless level sends only its set command, with no read-back query.
        EXPECT_THAT(sent(), ElementsAre(*c.sends));
        EXPECT_EQ(levelDisplay(window(c.window), c.level).text, c.text);
    } else {
        EXPECT_THAT(sent(), IsEmpty());
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(levelDisplay(window(c.window), c.level), before);
    }
}

// Window 1 is video: brightness runs from -500 to 500 and colour from -180 to 180. RGB window 2
// limits contrast to 88 to 118. Gamma runs from 0.50 to 2.00.
INSTANTIATE_TEST_SUITE_P(
    Values, LevelEntryTest,
    ::testing::Values(
        LevelCase{"Brightness", 1, Level::brightness, "150", "bright 1 150", {}},
        LevelCase{"BrightnessTooHigh", 1, Level::brightness, "501", std::nullopt,
                  "The current range of values allowed for this parameter is -500 to 500, "
                  "inclusive. Integers only."},
        LevelCase{"ColourNotANumber", 1, Level::colour, "red", std::nullopt,
                  "The current range of values allowed for this parameter is -180 to 180, "
                  "inclusive. Integers only."},
        LevelCase{"RgbContrast", 2, Level::contrast, "110", "contrast 2 110", {}},
        LevelCase{"RgbContrastOutsideItsRange", 2, Level::contrast, "150", std::nullopt,
                  "The current range of values allowed for this parameter is 88 to 118, "
                  "inclusive. Integers only."},
        LevelCase{"Gamma", 3, Level::gamma, "1.5", "gamma 3 1.5", {}},
        LevelCase{"GammaTooHigh", 3, Level::gamma, "2.5", std::nullopt,
                  "The current range of values allowed for this parameter is 0.50 to 2.00, "
                  "inclusive."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageControlsTest, AHeadlessLevelIsRefusedWhileABringUpRuns)
{
    // Unlike an edited box, which passes unsent during a bring-up, setLevel refuses outright and
    // the record keeps brightness 0.
    app.idle = false;
    EXPECT_FALSE(picture.setLevel(1, Level::brightness, "100").accepted);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(window(1).brightness, 0);
}

TEST_F(ImageControlsTest, AnEditedLevelMovesItsTrackbarAndUnfreezes)
{
    window(1).frozen = true;
    EXPECT_TRUE(picture.levelEdited(Level::colour, "-40").accepted);
    // The colour level goes out as a hue command.
    EXPECT_THAT(sent(), ElementsAre("hue 1 -40"));
    EXPECT_EQ(picture.level(Level::colour).position, -40);
    EXPECT_EQ(window(1).hue, -40);
    EXPECT_FALSE(window(1).frozen);
    EXPECT_EQ(picture.freezeCaption(), "&Freeze Image");
}

TEST_F(ImageControlsTest, ALevelChangeUnfreezesThePictureEvenWhenRefused)
{
    window(1).frozen = true;
    // Refused text still unfreezes the picture.
    EXPECT_FALSE(picture.levelEdited(Level::brightness, "abc").accepted);
    EXPECT_FALSE(window(1).frozen);
    EXPECT_EQ(picture.freezeCaption(), "&Freeze Image");
}

TEST_F(ImageControlsTest, AnEditedLevelKeepsWhatWasTypedCutToTheBox)
{
    // The brightness box is cut to five characters and the gamma box to seven, as in NumericEntry.
    EXPECT_EQ(picture.levelEdited(Level::brightness, "  25  ").text, "  25 ");
    EXPECT_EQ(picture.levelEdited(Level::gamma, "1.3900000").text, "1.39000");
    // 1.39 sets the trackbar to 13 tenths, while the command carries 1.4.
    EXPECT_EQ(picture.level(Level::gamma).position, 13) << "the trackbar counts whole tenths";
    EXPECT_THAT(sent(), ElementsAre("bright 1 25", "gamma 1 1.4"));
}

struct DefaultsCase {
    const char* name;
    int window;
    std::vector<std::string> sends;
};
void PrintTo(const DefaultsCase& c, std::ostream* out) { *out << c.name; }

class RestoreDefaultsTest : public ImageControlsTest,
                            public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(RestoreDefaultsTest, SendsTheLevelsThatApplyToTheInput)
{
    // Brightness is moved away from its default so that the restore can be seen.
    app.currentWindow = GetParam().window;
    window(GetParam().window).brightness = 200;
    picture.restoreDefaults();
    EXPECT_THAT(sent(), ElementsAreArray(GetParam().sends));
    EXPECT_EQ(window(GetParam().window).brightness, 0);
    EXPECT_DOUBLE_EQ(window(GetParam().window).gamma, 1.0);
    EXPECT_EQ(picture.level(Level::gamma).text, "1.0");
}

// Video window 1 gets five levels ending with hue. Wide video window 3 gets no hue. RGB window 2
// gets only brightness, contrast and gamma.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RestoreDefaultsTest,
    ::testing::Values(
        DefaultsCase{
            "Video",
            1,
            {"bright 1 0", "contrast 1 100", "gamma 1 1.0", "saturation 1 100", "hue 1 0"}},
        DefaultsCase{
            "WideVideo", 3, {"bright 3 0", "contrast 3 100", "gamma 3 1.0", "saturation 3 100"}},
        DefaultsCase{"Rgb", 2, {"bright 2 0", "contrast 2 100", "gamma 2 1.0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageControlsTest, FreezeTogglesWithItsCaption)
{
    // The first toggle freezes, sends "on" and changes the caption to Unfreeze; the second undoes
    // all three.
    picture.toggleFreeze();
    EXPECT_THAT(sent(), ElementsAre("freeze 1 on"));
    EXPECT_TRUE(window(1).frozen);
    EXPECT_EQ(picture.freezeCaption(), "Un&Freeze Image");
    picture.toggleFreeze();
    EXPECT_THAT(sent(), ElementsAre("freeze 1 off"));
    EXPECT_FALSE(window(1).frozen);
    EXPECT_EQ(picture.freezeCaption(), "&Freeze Image");
}

TEST_F(ImageControlsTest, TogglesGoByTheWindowsRecordNotByWhatTheButtonLastSaid)
{
    // Frozen and filtered since the page last drew its buttons.
    window(1).frozen = true;
    window(1).motionFilterOn = true;
    picture.toggleFreeze();
    picture.toggleMotionFilter();
    EXPECT_THAT(sent(), ElementsAre("freeze 1 off", "motion 1 off"));
    EXPECT_EQ(picture.freezeCaption(), "&Freeze Image");
    EXPECT_EQ(picture.motionCaption(), "Turn &Motion Filter On");
}

struct MotionCase {
    const char* name;
    double firmware;
    const char* on;
    const char* off;
};
void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

class MotionFilterTest : public ImageControlsTest,
                         public ::testing::WithParamInterface<MotionCase> {};

// The command words depend on the firmware revision, so each case sets it before toggling.
TEST_P(MotionFilterTest, TogglesInTheFirmwaresWords)
{
    state.mirror.firmwareRevision = GetParam().firmware;
    picture.toggleMotionFilter();
    EXPECT_THAT(sent(), ElementsAre(GetParam().on));
    EXPECT_TRUE(window(1).motionFilterOn);
    EXPECT_EQ(picture.motionCaption(), "Turn &Motion Filter Off");
    picture.toggleMotionFilter();
    EXPECT_THAT(sent(), ElementsAre(GetParam().off));
    EXPECT_FALSE(window(1).motionFilterOn);
    EXPECT_EQ(picture.motionCaption(), "Turn &Motion Filter On");
}

// Firmware 3.0 and above says on and off; below 3.0 the same toggles say field and frame.
INSTANTIATE_TEST_SUITE_P(
    Firmware, MotionFilterTest,
    ::testing::Values(MotionCase{"Current", 3.1, "motion 1 on", "motion 1 off"},
                      MotionCase{"Three", 3.0, "motion 1 on", "motion 1 off"},
                      MotionCase{"BelowThree", 2.9, "motion 1 field", "motion 1 frame"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageControlsTest, RestoreInitialSizeSendsOnlyTheRectangleOfAWindowThatIsOff)
{
    // Switches window 1 off, then drops the switch command so only the restore's output is
    // counted.
    screen.switchWindow(1, false);
    sent();
    WindowRecord& w = window(1);
    // Narrows the view to 20 wide so that the restore has something to undo.
    w.viewRect.right = w.viewRect.left + 20;
    source.restoreInitialSize(screen);
    const std::vector<std::string> commands = sent();
    // For a window that is off, only the one rectangle command goes out, and the view width is
    // back to the canvas width.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_TRUE(commands[0].starts_with("wdr 1 "));
    EXPECT_EQ(w.viewRect.width(), w.canvasWidth);
}

} // namespace
} // namespace kivo::test

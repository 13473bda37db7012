// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/presentations/PresentationFixture.h"

#include "core/app/Strings.h"
#include "core/presentations/PresentationEditor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;

// Tests PresentationEditor and makeUniqueName. The fixture's editor works on the fixture's store,
// display, player, mirror and prompter. The helpers fill a name box with its flag set to true,
// which marks it as typed, and read the last prompter text. Tests follow what each command does to
// the store, to the profile's P<n>INFO lines, to the player state, focus and device, and what it
// refuses: duplicate names, maximum counts, hold times out of range, and removal without a yes.
TEST(MakeUniqueName, PrefixesCopyThenCountsCopies)
{
    struct Case {
        std::vector<std::string> names;
        std::string text;
        std::string unique;
    };
    // Traced: a free name is kept; a taken one gets "Copy of " in front. A name that is already a
    // copy is counted up from the highest number: "Copy (9) of X" gives "Copy (10) of X", and
    // "Copy of X" with "Copy (2) of X" taken gives "Copy (3) of X".
    const std::vector<Case> cases{
        {{"Intro"}, "Intro", "Copy of Intro"},
        {{"Intro", "Copy of Intro"}, "Intro", "Copy (2) of Intro"},
        {{"Copy of X", "Copy (2) of X"}, "Copy of X", "Copy (3) of X"},
        {{"Copy (9) of X"}, "Copy (9) of X", "Copy (10) of X"},
        {{"intro"}, "Intro", "Intro"}, // a different case is a different name
        {{}, "Fresh", "Fresh"},
        {{"Copycat"}, "Copycat", "Copy (2) of "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeUniqueName(c.names, c.text), c.unique) << c.text;
}

class PresentationEditorTest : public PresentationFixture {
protected:
    void typePresentation(const std::string& name) { editor.presentationName = {name, true}; }
    void typeShot(const std::string& name) { editor.shotName = {name, true}; }
    std::string last() const { return prompter.texts.empty() ? "" : prompter.texts.back(); }

    // Holds references to fixture members declared before it.
    PresentationEditor editor{store, display, player, state.mirror, prompter};
};

TEST_F(PresentationEditorTest, AddingATypedNameThatExistsEmptiesTheBox)
{
    typePresentation("Show");
    editor.addPresentation();
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(player.state(), PlayerState::building);
    EXPECT_EQ(editor.focus, EditorFocus::shotName);
    // "SHOW" is refused although only its case differs, unlike in makeUniqueName, and the box is
    // emptied.
    typePresentation("SHOW");
    editor.addPresentation();
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(editor.presentationName.text, "");
    EXPECT_EQ(last(), std::string(loadString(StringId::needPresentationName)));
}

TEST_F(PresentationEditorTest, CopyingTakesATypedNameOrMakesOneUnique)
{
    choose(presentation("Show", 2));
    choose(presentation("Other", 1));
    editor.choosePresentation(0);
    // The clash is case-insensitive here too, and the message gives the other presentation's
    // number.
    typePresentation("other");
    editor.copyPresentation();
    EXPECT_EQ(last(), "Presentation 2 already has this name. Please provide a unique name for "
                      "the new presentation.");
    // A name not typed is made unique rather than refused. The copy becomes presentation 3, whose
    // profile section holds the same shot lines, with s2 being the second shot.
    editor.presentationName = {"Show", false};
    editor.copyPresentation();
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.at(2).name, "Copy of Show");
    EXPECT_EQ(store.at(2).shots, store.at(0).shots);
    EXPECT_EQ(profile.readString("P3INFO", "s2"), formatShotLine(store.shot(0, 1)));
}

TEST_F(PresentationEditorTest, ShotsTakeTheCanvasAndLoseTheDelimiter)
{
    choose(presentation("Show", 0));
    // Traced: the view rect {200, 100, 100, 50} is stored as {100, 50, 200, 100} in slot 1, the
    // second window.
    window(2).viewRect = {200, 100, 100, 50};
    typeShot("a~b");
    editor.holdTime = "";
    // An empty hold time gives 4000, which is written back to the box. The "~" in the name becomes
    // "_", since the profile line uses "~" to end the name.
    editor.addShot();
    ASSERT_EQ(store.shotCount(0), 1);
    const Shot& shot = store.shot(0, 0);
    EXPECT_EQ(shot.name, "a_b");
    EXPECT_EQ(shot.priority, (std::array<int, 10>{1, 2, 3, 4}));
    EXPECT_EQ(shot.rect[1], (Rect{100, 50, 200, 100}));
    EXPECT_EQ(shot.msecs, 4000);
    EXPECT_EQ(editor.holdTime, "4000");
    EXPECT_EQ(profile.readString("P1INFO", "s1").substr(0, 9), "4000 a_b~");
}

TEST_F(PresentationEditorTest, EnterAddsTypedShotsButRenamesAChosenShotWhoseNameWasEdited)
{
    choose(presentation("Show", 0));
    // Built one after another: each typed name and Enter adds a shot.
    for (const char* name : {"Wall", "Moved"}) {
        typeShot(name);
        editor.commitShotName();
    }
    ASSERT_EQ(store.shotCount(0), 2);
    // Chosen in the list, its name edited: Enter renames it in place.
    editor.chooseShot(0);
    typeShot("Wide wall");
    editor.commitShotName();
    ASSERT_EQ(store.shotCount(0), 2);
    EXPECT_EQ(store.shot(0, 0).name, "Wide wall");
    EXPECT_EQ(store.currentShot, 0);
    EXPECT_THAT(profile.readString("P1INFO", "s1"), ::testing::StartsWith("4000 Wide wall~"));
    EXPECT_EQ(editor.focus, EditorFocus::shotList);
}

TEST_F(PresentationEditorTest, TheMaximumsAreRefused)
{
    // Filled to the maximum through the store; the editor refuses the 21st and names the limit of
    // 20.
    for (int i = 0; i < PresentationStore::maxPresentations; ++i)
        store.addPresentation({"P" + std::to_string(i), {}});
    typePresentation("One more");
    editor.addPresentation();
    EXPECT_EQ(store.count(), 20);
    EXPECT_EQ(last(), formatString(StringId::maxPresentationsMessage, 20));
    EXPECT_EQ(editor.presentationCountLabel(), "20  Presentations (maximum)");

    for (int i = 0; i < PresentationStore::maxShots; ++i)
        store.addShot(0, Shot{});
    store.currentPresentation = 0;
    typeShot("One more");
    editor.addShot();
    EXPECT_EQ(store.shotCount(0), 100);
    EXPECT_EQ(last(), formatString(StringId::maxShotsMessage, 100));
    EXPECT_EQ(editor.shotCountLabel(), "100 Shots (maximum)");
}

TEST_F(PresentationEditorTest, AssigningTheScreenAsItIsAsksNothing)
{
    choose(presentation("Show", 0));
    typeShot("Now");
    editor.addShot();
    editor.holdTime = "5000";
    // Windows unchanged, assign asks nothing and just stores the 5000 ms hold. Once window 1 has
    // moved it asks first, and "no" leaves the shot's rect alone.
    editor.assign();
    EXPECT_TRUE(prompter.texts.empty());
    EXPECT_EQ(store.shot(0, 0).msecs, 5000);
    window(1).viewRect = {50, 50, 150, 150};
    prompter.answers = {Prompter::Answer::no};
    editor.assign();
    EXPECT_THAT(prompter.texts,
                ElementsAre("This will assign the current window configuration to shot 1  of "
                            "presentation 1. The current window configuration for this shot will "
                            "be lost. Continue?"));
    EXPECT_NE(store.shot(0, 0).rect[0], (Rect{50, 50, 150, 150}));
}

TEST_F(PresentationEditorTest, AHoldTimeOutOfRangeIsRefusedAndTheOldOneShown)
{
    choose(presentation("Show", 1));
    editor.chooseShot(0);
    // 799 is just under the 800 minimum: the old 4000 comes back, and focus stays on the box for
    // another try. 1200 is accepted.
    editor.holdTime = "799";
    editor.commitHoldTime();
    EXPECT_EQ(last(), formatString(StringId::integerRange, 800, 9999999));
    EXPECT_EQ(editor.holdTime, "4000");
    EXPECT_EQ(editor.focus, EditorFocus::holdTime);
    editor.holdTime = "1200";
    editor.commitHoldTime();
    EXPECT_EQ(store.shot(0, 0).msecs, 1200);
}

TEST_F(PresentationEditorTest, UpOnTheFirstShotMovesItToTheEndOnlyWithLoop)
{
    choose(presentation("Show", 3));
    editor.chooseShot(1);
    editor.chooseShot(0);
    store.setLoop(false);
    // Without loop, the first shot cannot move up.
    EXPECT_FALSE(editor.buttons().up);
    EXPECT_TRUE(editor.buttons().down);
    store.setLoop(true);
    EXPECT_TRUE(editor.buttons().up);
    // With loop it wraps to the end, giving Shot 2, Shot 3, Shot 1 with the moved shot still
    // chosen.
    editor.moveShotUp();
    EXPECT_EQ(store.currentShot, 2);
    EXPECT_EQ(store.shot(0, 2).name, "Shot 1");
    EXPECT_EQ(store.shot(0, 0).name, "Shot 2");
}

TEST_F(PresentationEditorTest, RemovingAPresentationAsksFirst)
{
    choose(presentation("Show", 1));
    // One "no" is queued: the first removal keeps the presentation, and the second, with no answer
    // queued, removes it.
    prompter.answers = {Prompter::Answer::no};
    editor.removePresentation();
    EXPECT_EQ(store.count(), 1);
    editor.removePresentation();
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(last(), "Are you sure you want to remove the presentation called [Show], and all of "
                      "its shots?");
    // With none left, nothing is chosen and focus goes back to the name box.
    EXPECT_EQ(store.currentPresentation, -1);
    EXPECT_EQ(editor.focus, EditorFocus::presentationName);
}

TEST_F(PresentationEditorTest, ChoosingAShotShowsItOnTheDevice)
{
    choose(presentation("Show", 2));
    sent();
    // Choosing a shot pauses the player and sends the shot to the device, so window 2 comes to
    // priority 1.
    editor.chooseShot(1);
    EXPECT_EQ(player.state(), PlayerState::paused);
    EXPECT_EQ(editor.shotName.text, "Shot 2");
    EXPECT_EQ(window(2).priority, 1);
    EXPECT_FALSE(sent().empty());
    // The caption shows the file name that scriptFileName gives for "Show".
    EXPECT_EQ(editor.saveAsCaption(), "Sa&ve As [Show.txt]");
}

} // namespace
} // namespace kivo::test

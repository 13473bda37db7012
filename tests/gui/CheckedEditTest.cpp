// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CheckedEdit.h"
#include "gui/app/EditRouter.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace kivo::test {
namespace {

using gui::CheckedEdit;

// A dialog with a default button and two boxes; its router answers commits from a script and
// records which box asked, and whether Tab or Enter started it.
class Host : public QDialog, public gui::EditRouter {
public:
    // The host's own control ids: the router claims a range, and one id lies outside it.
    static constexpr int firstRoutedId = 1250;
    // The router claims 1250..1254; unroutedId lies outside that range.
    static constexpr int lastRoutedId = 1254;
    static constexpr int unroutedId = 1219;

    Host()
    {
        auto* layout = new QVBoxLayout(this);
        // The members are built in declaration order before this body runs. So the focus chain
        // runs first, second, OK, and an accepted Tab from first lands on second.
        for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                                static_cast<QWidget*>(defaultButton)})
            layout->addWidget(widget);
        // With a default button, any Enter that escaped a box would click it, and defaultClicks
        // would count the click.
        defaultButton->setDefault(true);
        // Each commit in the claimed range is recorded with its box id and whether Tab started it.
        // The answer given is whatever accept holds at that moment.
        routeEdits(firstRoutedId, lastRoutedId, [this](CheckedEdit& box) {
            commits.push_back({box.controlId(), box.tabPressed()});
            return accept;
        });
    }

    struct Commit {
        int id;
        bool tab;
    };
    CheckedEdit* first = new CheckedEdit(firstRoutedId, CheckedEdit::Mode::routed, this);
    // second has id 1251, so it falls inside the routed range too, in number mode.
    CheckedEdit* second = new CheckedEdit(firstRoutedId + 1, CheckedEdit::Mode::routedNumber, this);
    QPushButton* defaultButton = new QPushButton(QStringLiteral("OK"), this);
    std::vector<Commit> commits;
    // Tests set this before a key press to choose whether the router accepts or refuses.
    bool accept = true;
};

class CheckedEditTest : public ::testing::Test {
protected:
    CheckedEditTest()
    {
        host.show();
        host.activateWindow();
        // Key clicks and focus changes need an active window; the test fails here if the window
        // never becomes active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        // Every test starts with the focus in first.
        host.first->setFocus();
    }

    Host host;
    // Counts clicks of the default button; every test expects 0.
    QSignalSpy defaultClicks{host.defaultButton, &QPushButton::clicked};
};

// accepted is the router's answer; focusMoves is whether the focus should leave first as a result.
struct KeyCase {
    const char* name;
    Qt::Key key;
    bool accepted;
    bool focusMoves;
};

// Cases show by name in test output.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class CommitKeys : public CheckedEditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CommitKeys, OnlyAnAcceptedTabMovesTheFocusAndEnterNeverReachesTheDefaultButton)
{
    host.accept = GetParam().accepted;
    QTest::keyClick(host.first, GetParam().key);
    // One key press gives exactly one commit, whether it is accepted or refused.
    ASSERT_EQ(host.commits.size(), 1u);
    EXPECT_EQ(host.commits[0].id, Host::firstRoutedId);
    EXPECT_EQ(host.commits[0].tab, GetParam().key == Qt::Key_Tab);
    // The focus lands on second only for an accepted Tab; otherwise it stays in first.
    EXPECT_EQ(host.second->hasFocus(), GetParam().focusMoves);
    EXPECT_EQ(host.first->hasFocus(), !GetParam().focusMoves);
    // Enter is kept by the box even when accepted, so the default button never fires and the
    // dialog stays open.
    EXPECT_EQ(defaultClicks.count(), 0);
    EXPECT_TRUE(host.isVisible());
}

// The name lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, CommitKeys,
                         ::testing::Values(KeyCase{"acceptedTab", Qt::Key_Tab, true, true},
                                           KeyCase{"refusedTab", Qt::Key_Tab, false, false},
                                           KeyCase{"acceptedEnter", Qt::Key_Return, true, false},
                                           KeyCase{"refusedEnter", Qt::Key_Return, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckedEditTest, BoxNoPageHasClaimedIsAccepted)
{
    // Id 1219 lies below 1250, so no router claims it; Tab moves on without a commit.
    auto* unclaimed = new CheckedEdit(Host::unroutedId, CheckedEdit::Mode::routed, &host);
    host.layout()->addWidget(unclaimed);
    unclaimed->show();
    unclaimed->setFocus();
    ASSERT_TRUE(unclaimed->hasFocus());
    QTest::keyClick(unclaimed, Qt::Key_Tab);
    EXPECT_TRUE(host.commits.empty());
    EXPECT_FALSE(unclaimed->hasFocus());
}

TEST_F(CheckedEditTest, DialogBoxUsesItsOwnCheckNotTheRouter)
{
    // In inputTiming mode the box calls its own check, so the router records nothing.
    auto* field = new CheckedEdit(Host::unroutedId, CheckedEdit::Mode::inputTiming, &host);
    host.layout()->addWidget(field);
    int checks = 0;
    // Returning false refuses the value, which keeps the focus in the box.
    field->setCheck([&checks](CheckedEdit&) {
        ++checks;
        return false;
    });
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
    // One Tab runs the check exactly once.
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(host.commits.empty());
}

TEST_F(CheckedEditTest, TypingMarksTheBoxUntilItLosesTheFocus)
{
    EXPECT_FALSE(host.first->typedSinceFocus());
    QTest::keyClicks(host.first, QStringLiteral("12"));
    EXPECT_TRUE(host.first->typedSinceFocus());
    EXPECT_EQ(host.first->text(), "12");
    // Moving the focus to second clears first's typed mark.
    host.second->setFocus();
    EXPECT_FALSE(host.first->typedSinceFocus());
}

} // namespace
} // namespace kivo::test

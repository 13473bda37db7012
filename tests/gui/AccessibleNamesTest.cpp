// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {
namespace {

using ::testing::IsEmpty;

// One control as a screen reader finds it in the accessibility tree.
struct Control {
    int page;
    QAccessible::Role role;
    QString name;
    bool labelled; // a label beside it names it
    std::string className;
};

// What an operator can work: the roles of controls, and any other leaf that takes the focus
// (the canvas). Containers that take the focus, such as the page area, are no controls.
bool isControl(QAccessibleInterface& node)
{
    switch (node.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
        return true;
    default:
        return node.state().focusable && node.childCount() == 0;
    }
}

void collect(QAccessibleInterface& node, int page, std::vector<Control>& found)
{
    if (node.state().invisible)
        return;
    if (isControl(node))
        found.push_back({page, node.role(), node.text(QAccessible::Name),
                         !node.relations(QAccessible::Label).isEmpty(),
                         node.object() ? node.object()->metaObject()->className() : ""});
    for (int i = 0; i < node.childCount(); ++i)
        if (QAccessibleInterface* child = node.child(i))
            collect(*child, page, found);
}

// Every page brought to the front in turn, with the tree walked from the main window as the
// platform's accessibility bridge walks it.
class AccessibleNames : public MainWindowFixture {
protected:
    AccessibleNames()
    {
        startUp();
        window->show();
        for (int page = 0; page < pageCount; ++page) {
            window->setActivePage(static_cast<Page>(page));
            collect(*QAccessible::queryAccessibleInterface(window.get()), page, controls);
        }
    }

    std::vector<Control> controls;
};

TEST_F(AccessibleNames, EveryControlOfEveryPageIsNamed)
{
    ASSERT_GT(controls.size(), 150u);
    std::vector<std::string> unnamed;
    for (const Control& c : controls)
        if (c.name.trimmed().isEmpty() && !c.labelled)
            unnamed.push_back("page " + std::to_string(c.page) + ": " + c.className);
    EXPECT_THAT(unnamed, IsEmpty());
}

TEST_F(AccessibleNames, EditBoxesOfAPageAreToldApart)
{
    std::map<std::pair<int, std::string>, int> boxesNamed;
    for (const Control& c : controls)
        if (c.role == QAccessible::EditableText)
            ++boxesNamed[{c.page, c.name.toStdString()}];
    std::vector<std::string> shared;
    for (const auto& [named, count] : boxesNamed)
        if (count > 1)
            shared.push_back("page " + std::to_string(named.first) + ": " + named.second);
    EXPECT_THAT(shared, IsEmpty());
}

TEST_F(AccessibleNames, DescriptionBoxesAndTheCanvasSayWhatTheyAre)
{
    std::vector<std::string> names;
    for (const Control& c : controls)
        if (c.page == static_cast<int>(Page::virtualScreen) &&
            (c.role == QAccessible::EditableText || c.className == "kivo::gui::CanvasWidget"))
            names.push_back(c.name.toStdString());
    EXPECT_THAT(names, ::testing::IsSupersetOf({
                           "Output screen",
                           "Description of window 1",
                           "Description of window 2",
                           "Description of window 3",
                           "Description of window 4",
                           "Description of window 5",
                           "Description of window 6",
                           "Description of window 7",
                           "Description of window 8",
                           "Description of window 9",
                           "Description of window 10",
                           "Name of user arrangement 1",
                           "Name of user arrangement 4",
                       }));
}

} // namespace
} // namespace kivo::test

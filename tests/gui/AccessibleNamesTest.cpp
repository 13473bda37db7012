// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "gui/inputs/AdjustInputDialog.h"
#include "gui/inputs/InputTimingDialog.h"
#include "gui/output/AdjustOutputDialog.h"
#include "gui/output/ChromaKeyDialog.h"
#include "gui/output/OutputTimingDialog.h"

#include "core/panel/PanelSession.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>

#include <gmock/gmock.h>

#include <initializer_list>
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

// A label beside the control names it; the group box around it does not count, as it says
// what a whole group is for.
bool labelledByText(QAccessibleInterface& node)
{
    for (const auto& [label, relation] : node.relations(QAccessible::Label))
        if (qobject_cast<QLabel*>(label->object()))
            return true;
    return false;
}

void collect(QAccessibleInterface& node, int page, std::vector<Control>& found)
{
    if (node.state().invisible)
        return;
    if (isControl(node))
        found.push_back({page, node.role(), node.text(QAccessible::Name), labelledByText(node),
                         node.object() ? node.object()->metaObject()->className() : ""});
    for (int i = 0; i < node.childCount(); ++i)
        if (QAccessibleInterface* child = node.child(i))
            collect(*child, page, found);
}

// The controls no text names: neither their own name nor a label beside them.
std::vector<std::string> unnamed(const std::vector<Control>& controls)
{
    std::vector<std::string> found;
    for (const Control& c : controls)
        if (c.name.trimmed().isEmpty() && !c.labelled)
            found.push_back("page " + std::to_string(c.page) + ": " + c.className);
    return found;
}

// The names more than one edit box of a page (or dialog) carries.
std::vector<std::string> sharedBoxNames(const std::vector<Control>& controls)
{
    std::map<std::pair<int, std::string>, int> boxesNamed;
    for (const Control& c : controls)
        if (c.role == QAccessible::EditableText)
            ++boxesNamed[{c.page, c.name.toStdString()}];
    std::vector<std::string> shared;
    for (const auto& [named, count] : boxesNamed)
        if (count > 1)
            shared.push_back("page " + std::to_string(named.first) + ": " + named.second);
    return shared;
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

TEST_F(AccessibleNames, EveryControlOfEveryPageIsNamedAndEditBoxesAreToldApart)
{
    ASSERT_GT(controls.size(), 150u);
    EXPECT_THAT(unnamed(controls), IsEmpty());
    EXPECT_THAT(sharedBoxNames(controls), IsEmpty());
}

// The dialogs the pages open, each walked from its own window; numbered from 10 in the report.
TEST_F(AccessibleNames, EveryControlOfEveryDialogIsNamed)
{
    PanelSession& session = window->session();
    gui::OutputTimingDialog outputTiming(session, window.get());
    gui::InputTimingDialog inputTiming(session, 2, window.get());
    gui::AdjustOutputDialog adjustOutput(session, window.get());
    gui::AdjustInputDialog adjustInput(session, 2, window.get());
    gui::ChromaKeyDialog chromaKey(session, window.get());
    std::vector<Control> inDialogs;
    int tag = 10;
    for (QWidget* dialog : std::initializer_list<QWidget*>{
             &outputTiming, &inputTiming, &adjustOutput, &adjustInput, &chromaKey}) {
        dialog->show();
        collect(*QAccessible::queryAccessibleInterface(dialog), tag++, inDialogs);
        dialog->hide();
    }
    ASSERT_GT(inDialogs.size(), 60u);
    EXPECT_THAT(unnamed(inDialogs), IsEmpty());
    EXPECT_THAT(sharedBoxNames(inDialogs), IsEmpty());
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

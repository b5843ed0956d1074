// A drop-down is spoken by its label, its choice as its value, and it still opens its list for a
// screen reader; one that is typed into keeps Qt's own interface.

#include "core/widgets/input/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

TEST(ComboBoxAccessible, ADropDownIsSpokenByItsLabelWithItsChoiceAsItsValue)
{
    // Has to come before the box is first queried, because Qt keeps the interface it made for an
    // object and hands the same one out again. Each test calls it, so each can run alone, and
    // repeated calls in one process must do no harm.
    installComboBoxAccessible();
    struct Case {
        const char* name;  // the accessible name its view gave it
        int choice;
        const char* spokenName;
        const char* value;
    };
    // Index 0 and index 2 under one name show that the value follows the choice while the name
    // stays. In the unnamed case the choice at index 1 serves as both name and value.
    const Case cases[] = {
        {"主题模式", 0, "主题模式", "跟随系统"},
        {"主题模式", 2, "主题模式", "深色"},
        {"", 1, "浅色", "浅色"},  // unnamed: its choice, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spokenName);
        QComboBox box;
        box.addItems({QStringLiteral("跟随系统"), QStringLiteral("浅色"), QStringLiteral("深色")});
        box.setAccessibleName(QString::fromUtf8(c.name));
        box.setCurrentIndex(c.choice);
        // Qt owns the interface, so the test must not delete it. A new box for each case means
        // none is left over from the case before.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::ComboBox);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(c.spokenName));
        EXPECT_EQ(spoken->text(QAccessible::Value), QString::fromUtf8(c.value));
    }
}

TEST(ComboBoxAccessible, ItsListOpensAndClosesByItsActionAndIsItsChild)
{
    installComboBoxAccessible();
    QWidget window;
    auto* box = new QComboBox(&window);
    box->addItems({QStringLiteral("简体中文"), QStringLiteral("English")});
    box->setAccessibleName(QStringLiteral("语言"));
    window.show();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(spoken, nullptr);
    ASSERT_EQ(spoken->childCount(), 1);
    // The one child is the list view itself, the same object that box->view() returns.
    EXPECT_EQ(spoken->child(0)->object(), box->view());
    EXPECT_EQ(spoken->indexOfChild(spoken->child(0)), 0);
    QAccessibleActionInterface* actions = spoken->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(spoken->state().collapsed);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(spoken->state().expanded);
    // The same action closes the list when it is open, so a screen reader needs no second action
    // for that.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(box->view()->isVisible());
}

TEST(ComboBoxAccessible, AnEditableComboBoxKeepsQtsOwnInterface)
{
    installComboBoxAccessible();
    QComboBox box;
    box.setEditable(true);
    box.setAccessibleName(QStringLiteral("模型"));
    box.setEditText(QStringLiteral("typed-model"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(spoken, nullptr);
    // Qt's own keeps the field it types into among its children.
    bool holdsField = false;
    // The field may sit at any index, so all children are searched. A line edit exists only
    // because the box was made editable above.
    for (int i = 0; i < spoken->childCount(); ++i) {
        holdsField = holdsField || spoken->child(i)->object() == static_cast<QObject*>(box.lineEdit());
    }
    EXPECT_TRUE(holdsField);
}

}  // namespace
}  // namespace tolvane

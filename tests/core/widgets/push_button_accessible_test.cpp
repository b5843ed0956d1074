// A one-choice row of chips is chosen by a screen reader as by the mouse: the toggle action of a
// chip clicks it, so every row that keeps its one choice on its clicks (its own handler, a button
// group) ends with that chip alone checked and its value told; a push button is spoken by its text.

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/push_button_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

QAccessibleActionInterface* actionsOf(QPushButton* button)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    return face ? face->actionInterface() : nullptr;
}

struct ChipRow {
    QWidget row;
    QList<QPushButton*> chips;
    int chosen = 0;
    QList<int> told;
};

// The row's chips are made as the app makes them: checkable design-system chips, the first checked.
void addChips(ChipRow& row)
{
    for (const QString& label : {u"PNG"_s, u"JPG"_s, u"SVG"_s}) {
        QPushButton* chip = appButton(ButtonVariant::filterChip, label, {}, &row.row);
        chip->setCheckable(true);
        row.chips.append(chip);
    }
    row.chips.first()->setChecked(true);
}

// One choice kept by the row's own click handler (the choice tiles, the convert and video chips).
void keepOnClicks(ChipRow& row)
{
    for (int i = 0; i < row.chips.size(); ++i) {
        QObject::connect(row.chips[i], &QPushButton::clicked, &row.row, [&row, i] {
            row.chosen = i;
            row.told.append(i);
            for (int j = 0; j < row.chips.size(); ++j) {
                row.chips[j]->setChecked(j == i);
            }
        });
    }
}

// One choice kept by an exclusive button group, told by its clicks (the segmented choices).
void keepInGroup(ChipRow& row)
{
    auto* group = new QButtonGroup(&row.row);
    group->setExclusive(true);
    for (int i = 0; i < row.chips.size(); ++i) {
        group->addButton(row.chips[i], i);
    }
    QObject::connect(group, &QButtonGroup::idClicked, &row.row, [&row](int i) {
        row.chosen = i;
        row.told.append(i);
    });
}

TEST(PushButtonAccessible, AChipToggledByAScreenReaderIsTheRowsOneChoiceAsAClickMakesIt)
{
    installPushButtonAccessible();
    struct Case {
        const char* row;
        std::function<void(ChipRow&)> keep;
    };
    const Case cases[] = {{"kept on its clicks", keepOnClicks}, {"kept by a button group", keepInGroup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ChipRow row;
        addChips(row);
        c.keep(row);
        QAccessibleActionInterface* jpg = actionsOf(row.chips[1]);
        ASSERT_NE(jpg, nullptr);
        ASSERT_TRUE(jpg->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        jpg->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(row.chosen, 1);
        EXPECT_EQ(row.told, QList<int>{1});
        EXPECT_FALSE(row.chips[0]->isChecked());
        EXPECT_TRUE(row.chips[1]->isChecked());
        EXPECT_FALSE(row.chips[2]->isChecked());

        // The same chip toggled again stays the choice, as a second click leaves it.
        jpg->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(row.chosen, 1);
        EXPECT_TRUE(row.chips[1]->isChecked());
        EXPECT_EQ(std::count_if(row.chips.begin(), row.chips.end(), [](QPushButton* chip) { return chip->isChecked(); }), 1);
    }
}

TEST(PushButtonAccessible, AButtonIsSpokenByItsTextAndStateAndAPressClicksItLater)
{
    installPushButtonAccessible();
    QWidget window;
    QPushButton* plain = appButton(ButtonVariant::filled, u"保存 && 关闭"_s, {}, &window);
    QPushButton* chip = appButton(ButtonVariant::filterChip, u"&JPG"_s, {}, &window);
    // Asked before it is made checkable, as a listening screen reader asks while a row is built.
    QAccessibleInterface* chipFace = QAccessible::queryAccessibleInterface(chip);
    ASSERT_NE(chipFace, nullptr);
    chip->setCheckable(true);
    chip->setChecked(true);

    QAccessibleInterface* plainFace = QAccessible::queryAccessibleInterface(plain);
    ASSERT_NE(plainFace, nullptr);
    EXPECT_EQ(plainFace->text(QAccessible::Name), u"保存 & 关闭"_s);
    EXPECT_EQ(plainFace->role(), QAccessible::Button);
    EXPECT_FALSE(plainFace->state().checkable);
    EXPECT_EQ(chipFace->text(QAccessible::Name), u"JPG"_s);
    EXPECT_EQ(chipFace->role(), QAccessible::CheckBox);
    EXPECT_TRUE(chipFace->state().checkable);
    EXPECT_TRUE(chipFace->state().checked);
    EXPECT_TRUE(chipFace->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // A press may open a dialog: it clicks once the reader's call has returned.
    QSignalSpy clicked(plain, &QPushButton::clicked);
    ASSERT_TRUE(plainFace->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    plainFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(clicked.wait());
    EXPECT_EQ(clicked.count(), 1);

    // Disabled, it offers and does nothing.
    plain->setEnabled(false);
    EXPECT_FALSE(plainFace->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    chip->setEnabled(false);
    chipFace->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(chip->isChecked());
}

}  // namespace
}  // namespace tolvane

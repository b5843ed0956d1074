// The settings rows as the settings page and the network section use them.

#include "core/settings_rows/feature_list_tile.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/settings_rows/storage_bytes.h"

#include "core/widgets/input/app_switch.h"
#include "core/widgets/focus/desktop_focus_outline.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QWheelEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// From KB upwards the text has one decimal, and a negative count reads as zero. TB is the last
// unit, so larger sizes just grow in number: 1024 to the sixth power divided by 1024 to the fourth
// gives 1048576.0 TB.
TEST(SettingsStorageBytes, FormatsInUnitsOf1024UpToTerabytes)
{
    // The 64-bit type carries through the products below; the largest is 2 to the power of 60,
    // which a 32-bit int could not hold.
    const qint64 kb = 1024;
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {-5, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {kb, "1.0 KB"},
        {1536, "1.5 KB"},
        {kb * kb, "1.0 MB"},
        {kb * kb * kb * kb, "1.0 TB"},
        {kb * kb * kb * kb * kb * kb, "1048576.0 TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatStorageBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    }
}

TEST(SettingsRows, SwitchWithoutActionShowsItsValueButCannotBeToggled)
{
    // The empty first argument means there is no action. The row comes without a parent, so the
    // test owns it and must delete it.
    std::unique_ptr<SettingsSwitchRow> inert(SettingsSectionBuilder::buildSwitchSetting({}, "d", "Inert", true));
    EXPECT_TRUE(inert->control()->isChecked());
    EXPECT_FALSE(inert->control()->isEnabled());

    // Declared before the row, because the callback holds a reference to the list and must not
    // outlive it.
    QList<bool> reported;
    std::unique_ptr<SettingsSwitchRow> live(SettingsSectionBuilder::buildSwitchSetting(
        [&](bool on) { reported.append(on); }, "d", "Live", false));
    // The click lands in the middle of the switch, so the row is shown first to have its layout
    // done.
    live->show();
    QTest::mouseClick(live->control(), Qt::LeftButton);
    EXPECT_EQ(reported, QList<bool>{true});
    EXPECT_EQ(live->control()->accessibleName(), "Live");
}

TEST(SettingsRows, DropdownIsAThirdOfItsRowAndReportsTheChosenValue)
{
    QList<std::optional<QVariant>> reported;
    std::unique_ptr<SettingsDropdownRow> row(SettingsSectionBuilder::buildDropdownSetting(
        {{1, "A very long label that would otherwise widen the box a great deal"}, {2, "B"}},
        [&](std::optional<QVariant> v) { reported.append(v); }, "desc", "Mode", 2, "mode_dropdown"));
    row->resize(900, 60);
    row->show();
    QApplication::processEvents();
    auto* outline = row->findChild<DesktopFocusOutline*>();
    ASSERT_NE(outline, nullptr);
    // The row gives up 32 pixels before the division: at a width of 900 the box gets (900 - 32) /
    // 3 = 289, however long its labels are. The width is read from the focus outline around the
    // box.
    EXPECT_EQ(outline->width(), (row->width() - 32) / 3);
    EXPECT_EQ(row->control()->objectName(), "mode_dropdown");
    EXPECT_EQ(row->control()->currentText(), "B");

    // Sending the signal by hand stands in for a user picking the first entry. The report comes on
    // a later turn of the event loop, hence the processEvents before the check, and it carries the
    // entry's value 1, not its index 0.
    row->control()->activated(0);
    QApplication::processEvents();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0]->toInt(), 1);

    // Showing a value nobody offers selects nothing and reports nothing.
    row->setValue(7);
    EXPECT_EQ(row->control()->currentIndex(), -1);
    EXPECT_EQ(reported.size(), 1);
}

// A choice may restyle the whole window (the theme) and hold the event loop up meanwhile: it runs
// on a later turn, when the popup it was made in has gone.
TEST(SettingsRows, AChoiceInThePopupRunsOnceThePopupHasGone)
{
    QList<std::optional<QVariant>> reported;
    bool popupOpenDuringChoice = true;
    // The callback needs the box, but the box exists only after the row is built with that
    // callback. The pointer is filled in below, before a choice can be made.
    QComboBox* combo = nullptr;
    std::unique_ptr<SettingsDropdownRow> row(SettingsSectionBuilder::buildDropdownSetting({{1, "A"}, {2, "B"}, {3, "C"}},
        [&](std::optional<QVariant> v) {
            reported.append(v);
            popupOpenDuringChoice = combo->view()->isVisible();
        },
        "d", "Mode", 1));
    combo = row->control();
    row->resize(600, 60);
    row->show();
    QApplication::processEvents();
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());

    // The row starts at value 1, so Down moves to the second entry and Return takes it, which
    // gives the value 2 expected below.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    // The popup is closed but the choice is still waiting. The processEvents that follows lets it
    // run, and the callback then notes whether the popup was visible.
    EXPECT_TRUE(reported.isEmpty()) << "the choice ran while the popup was still on screen";
    QApplication::processEvents();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0]->toInt(), 2);
    EXPECT_FALSE(popupOpenDuringChoice);
}

TEST(SettingsRows, ScrollingPastAnUnfocusedDropdownLeavesItsValue)
{
    QList<std::optional<QVariant>> reported;
    QScrollArea area;
    // No unique_ptr here: setWidget makes the scroll area the owner of the row, and a second owner
    // would delete it twice.
    auto* row = SettingsSectionBuilder::buildDropdownSetting({{1, "A"}, {2, "B"}, {3, "C"}},
        [&](std::optional<QVariant> v) { reported.append(v); }, "d", "Mode", 2);
    area.setWidget(row);
    area.show();
    QApplication::processEvents();
    // Showing the window may have given the box the focus, and the rule under test holds only
    // without it.
    row->control()->clearFocus();
    ASSERT_FALSE(row->control()->hasFocus());
    // A delta of -120 is one notch downwards. A box that took it would go from value 2 to value 3.
    QWheelEvent wheel(QPointF(5, 5), row->control()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(row->control(), &wheel);
    EXPECT_EQ(row->control()->currentData().toInt(), 2);
    EXPECT_TRUE(reported.isEmpty());

    // With the focus the wheel changes the value as usual.
    row->control()->setFocus();
    // Whether a window gets the focus depends on the platform the test runs on, so this half is
    // checked only where it was granted.
    if (row->control()->hasFocus()) {
        QApplication::sendEvent(row->control(), &wheel);
        EXPECT_NE(row->control()->currentData().toInt(), 2);
    }
}

TEST(SettingsRows, TextValueIsElidedToAThirdWithTheWholeValueAsTooltip)
{
    const QString path = QStringLiteral("/home/someone/a/very/deep/folder/structure/that/goes/on/and/on/and/on");
    int taps = 0;
    std::unique_ptr<SettingsTextRow> row(SettingsSectionBuilder::buildTextSetting([&] { ++taps; }, "d", "Root", path));
    row->resize(600, 60);
    row->show();
    QApplication::processEvents();
    // At a width of 600 the label may take at most (600 - 32) / 3 = 189 pixels, far too few for
    // this path.
    EXPECT_LE(row->valueLabel()->width(), (row->width() - 32) / 3);
    EXPECT_NE(row->valueLabel()->text(), path);
    // The cut is marked with the single ellipsis character U+2026, not with three dots.
    EXPECT_TRUE(row->valueLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(row->valueLabel()->toolTip(), path);
    // The click goes to the row itself, so the whole row and not just the value has to react.
    QTest::mouseClick(row.get(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(SettingsRows, SectionHoldsItsRowsInACardUnderItsTitle)
{
    // The labels are never deleted here. The section takes them into its card as children, as the
    // parent checks below show, and they go when it does.
    auto* first = new QLabel("one");
    auto* second = new QLabel("two");
    std::unique_ptr<QWidget> section(SettingsSectionBuilder::buildSection({first, settingsDivider(), second},
        QStringLiteral("palette"), "Appearance"));
    // The card is found by its object name, so that name must stay the same for this test to find
    // it.
    QWidget* card = section->findChild<QWidget*>("settings_section_card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(first->parentWidget(), card);
    EXPECT_EQ(second->parentWidget(), card);
    bool titled = false;
    for (auto* label : section->findChildren<QLabel*>()) {
        titled = titled || label->text() == "Appearance";
    }
    EXPECT_TRUE(titled);
}

TEST(SettingsRows, FeatureTileShowsTheRegisteredFeatureAndTaps)
{
    int taps = 0;
    FeatureListTile tile(FeatureId::voiceAssistant, "record_voice_over", "chevron_right", [&] { ++taps; }, "entry");
    ASSERT_NE(tile.tile(), nullptr);
    // The expected title is read from the registry, so the test holds when the feature is renamed.
    const FeatureInfo& info = FeatureRegistry::instance().feature(FeatureId::voiceAssistant);
    EXPECT_EQ(tile.tile()->titleLabel()->text(), info.name);
    EXPECT_EQ(tile.tile()->objectName(), "entry");
    tile.tile()->tap();
    EXPECT_EQ(taps, 1);

    // An id beyond the registry's table is not registered: the row takes no space.
    FeatureListTile missing(FeatureId(9999), "x", "y", [] {});
    EXPECT_EQ(missing.tile(), nullptr);
    // Either sign of taking no room is accepted: a size hint without height, or a maximum height
    // of 0.
    EXPECT_EQ(missing.sizeHint().height() <= 0 || missing.maximumHeight() == 0, true);
}

// A row that opens something works from the keyboard and a screen reader as it does with the
// pointer; a row without a tap action offers neither.
TEST(SettingsRows, ATappableRowIsAButtonForKeysAndScreenReaders)
{
    int taps = 0;
    SettingsTile row(settingsGlyph(QStringLiteral("tune")), QStringLiteral("日志"), QStringLiteral("查看日志"),
        settingsChevron(), [&] { ++taps; }, QStringLiteral("settings_logs_entry"));
    row.show();
    EXPECT_EQ(row.focusPolicy(), Qt::StrongFocus);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const int before = taps;
        QTest::keyClick(&row, key);
        EXPECT_EQ(taps, before + 1) << key;
    }
    // The interface is fetched once and used again after the action is removed, so its role and
    // action list must follow the row's present state and not the state at the time of the query.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("日志"));
    ASSERT_NE(face->actionInterface(), nullptr);
    const QStringList actions = face->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.first(), QAccessibleActionInterface::pressAction());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Three keys and one press from the screen reader make four taps. The count must stay at 4
    // once the action is gone.
    EXPECT_EQ(taps, 4);

    row.setTapAction({});
    EXPECT_EQ(row.focusPolicy(), Qt::NoFocus);
    EXPECT_NE(face->role(), QAccessible::Button);
    // Only the press action has to disappear, so the list is searched and not expected to be
    // empty.
    EXPECT_FALSE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QTest::keyClick(&row, Qt::Key_Return);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 4);
}

// The edit pencil promises that a tap edits the value: only a row with a tap action draws it.
TEST(SettingsRows, OnlyATappableTextRowShowsTheEditPencil)
{
    struct Case {
        const char* name;
        bool tappable;
    };
    for (const Case& c : {Case{"shown only", false}, Case{"editable", true}}) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        // Left empty for the first case, which is how a caller says that the row has no tap
        // action.
        std::function<void()> onTap;
        if (c.tappable) {
            onTap = [&] { ++taps; };
        }
        std::unique_ptr<SettingsTextRow> row(SettingsSectionBuilder::buildTextSetting(onTap, "d", "Root", "/data"));
        row->resize(600, 60);
        row->show();
        QApplication::processEvents();
        auto* pencil = row->findChild<QLabel*>(QString::fromLatin1(SettingsTextRow::editGlyphKey));
        // A pencil that was never made and one that is hidden both count as not drawn.
        EXPECT_EQ(pencil != nullptr && pencil->isVisible(), c.tappable);
        EXPECT_EQ(row->cursor().shape() == Qt::PointingHandCursor, c.tappable);
        QTest::mouseClick(row.get(), Qt::LeftButton);
        EXPECT_EQ(taps, c.tappable ? 1 : 0);
    }
}

} // namespace
} // namespace tolvane

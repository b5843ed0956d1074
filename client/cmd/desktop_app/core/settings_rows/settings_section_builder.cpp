/*
 * Builds the rows of a settings section and the card that holds them. The three row classes share
 * one layout helper and differ in their trailing part and in how a user's act reaches the caller's
 * function: the switch calls it at once, the drop-down on a later turn of the event loop, the text
 * row on mouse release. Setting a value from code shows it without calling that function. The
 * builder functions return widgets without a parent, which take one when they are placed in a
 * section or another layout.
 */
#include "core/settings_rows/settings_section_builder.h"

#include "core/settings_rows/settings_tile.h"
#include "core/settings_rows/wheel_guard.h"

#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/cards/tinted_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace {

// The row layout shared by the switch, drop-down and text rows: icon, title over description
// (its label handed back when there is one), then the trailing part.
QHBoxLayout* settingRowLayout(QWidget* row, const QString& glyph, const QString& title, const QString& description,
                              QLabel** descriptionLabel = nullptr)
{
    auto* layout = rowLayout(row, {16, 10, 16, 10}, 14);
    layout->addWidget(settingsGlyph(glyph, onSurfaceVariant()), 0, Qt::AlignVCenter);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyLarge, onSurface())));
    // An empty description makes no label and leaves `*descriptionLabel` as it was, so a switch
    // row keeps its null `description_` and a later setDescription does nothing.
    if (!description.isEmpty()) {
        QLabel* label = themedLabel(description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        texts->addWidget(label);
        if (descriptionLabel != nullptr) {
            *descriptionLabel = label;
        }
    }
    layout->addLayout(texts, 1);
    return layout;
}

} // namespace

SettingsSwitchRow::SettingsSwitchRow(std::function<void(bool)> onChanged, const QString& description,
                                     const QString& title, bool value, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = settingRowLayout(this, QStringLiteral("toggle_on"), title, description, &description_);
    switch_ = new AppSwitch;
    switch_->setCheckable(true);
    switch_->setChecked(value);
    switch_->setAccessibleName(title);
    layout->addWidget(switch_, 0, Qt::AlignVCenter);
    // Made before setAction runs, which already calls hold or release on it.
    focusHold_ = new BusyFocusHold(this, {switch_});
    setAction(std::move(onChanged));
    // `clicked` follows the user's act and not setChecked, so setValue does not report back to the
    // caller.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) {
        // The action may change what the row shows, its own action included: it runs from a copy.
        if (const std::function<void(bool)> action = onChanged_) {
            action(checked);
        }
    });
}

void SettingsSwitchRow::setValue(bool value)
{
    switch_->setChecked(value);
}

void SettingsSwitchRow::setDescription(const QString& description)
{
    if (description_ != nullptr) {
        description_->setText(description);
    }
}

// The order around setEnabled matters: hold comes while the switch is still enabled and so may
// still have the keyboard focus, release only once it is enabled again and can take focus. An
// empty function disables the switch but leaves its value as it is.
void SettingsSwitchRow::setAction(std::function<void(bool)> onChanged)
{
    onChanged_ = std::move(onChanged);
    if (!onChanged_) {
        focusHold_->hold();
    }
    switch_->setEnabled(bool(onChanged_));
    if (onChanged_) {
        focusHold_->release();
    }
}

SettingsDropdownRow::SettingsDropdownRow(QList<SettingsMenuItem> items,
                                         std::function<void(std::optional<QVariant>)> onChanged,
                                         const QString& description, const QString& title, const QVariant& value,
                                         const QString& controlKey, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged))
{
    auto* layout = settingRowLayout(this, QStringLiteral("tune"), title, description);
    combo_ = new QComboBox;
    if (!controlKey.isEmpty()) {
        combo_->setObjectName(controlKey);
    }
    combo_->setAccessibleName(title);
    scrollPastUnlessFocused(combo_);
    // With these two settings the size hint no longer follows the longest item; a long label
    // cannot widen the row, and resizeEvent sets the width.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(1);
    for (const SettingsMenuItem& item : items) {
        combo_->addItem(item.label, item.value);
        if (!item.enabled) {
            // QComboBox's standard item model keeps an item's flags under this role; 0 clears them
            // all, so the entry is shown but cannot be chosen.
            combo_->setItemData(combo_->count() - 1, 0, Qt::UserRole - 1);
        }
    }
    box_ = new DesktopFocusOutline(combo_, combo_);
    layout->addWidget(box_, 0, Qt::AlignVCenter);
    setValue(value);
    // The popup is a window of its own, so its hiding is seen only through an event filter.
    combo_->view()->window()->installEventFilter(this);
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        if (settingValue_ || !onChanged_) {
            return;
        }
        // The value is read now and captured, not the index, so the late call reports what was
        // chosen even if the items or the selection change before it runs. An item with an invalid
        // QVariant is reported as nullopt.
        const QVariant chosen = combo_->itemData(index);
        // A choice may restyle or retranslate the whole window, which holds the event loop up for
        // a while: the popup it was made in is first shown gone, then the choice runs.
        const QRect under = std::exchange(popupArea_, QRect());
        // With `this` as context the call is dropped if the row is destroyed first. The popup area
        // was emptied when taken, so a later choice made without a popup does not repaint it
        // again.
        QTimer::singleShot(0, this, [this, chosen, under] {
            showAreaUnderPopup(under);
            onChanged_(chosen.isValid() ? std::optional<QVariant>(chosen) : std::nullopt);
        });
    });
}

bool SettingsDropdownRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == combo_->view()->window()) {
        const auto* popup = static_cast<QWidget*>(watched);
        // The popup's geometry is in screen coordinates and repaint wants the window's: a popup at
        // (500, 300) over a window at (100, 100) is kept as (400, 200).
        popupArea_ = QRect(window()->mapFromGlobal(popup->geometry().topLeft()), popup->size());
    }
    return QWidget::eventFilter(watched, event);
}

// The display has the popup's window taken down, and the window paints what lay under it, before
// the event loop is held up: otherwise the popup's picture would stay on screen until then.
void SettingsDropdownRow::showAreaUnderPopup(const QRect& area)
{
    // Empty when no popup has closed since the last choice, for instance when the arrow keys
    // change a closed drop-down.
    if (area.isEmpty() || !window()->isVisible()) {
        return;
    }
    QGuiApplication::sync();
    window()->repaint(area);
}

void SettingsDropdownRow::setValue(const QVariant& value)
{
    settingValue_ = true;
    // findData gives the first item with this value, or -1, which clears the selection.
    combo_->setCurrentIndex(combo_->findData(value));
    settingValue_ = false;
}

void SettingsDropdownRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QMargins margins = layout()->contentsMargins();
    // A third of the width between the margins: a row 632 wide with 16 at each side gives the box
    // 200.
    box_->setFixedWidth((width() - margins.left() - margins.right()) / 3);
}

SettingsTextRow::SettingsTextRow(std::function<void()> onTap, const QString& description, const QString& title,
                                 const QString& value, QWidget* parent)
    : QWidget(parent), fullValue_(value), onTap_(std::move(onTap))
{
    auto* layout = settingRowLayout(this, QStringLiteral("tune"), title, description);
    value_ = themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    value_->setWordWrap(false);
    value_->setToolTip(value);
    // Without text interaction the label ignores mouse events, so a click on the value goes on to
    // the row's mouseReleaseEvent.
    value_->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(value_, 0, Qt::AlignVCenter | Qt::AlignRight);
    // The pencil promises an edit: a row whose tap does nothing only shows its value.
    if (onTap_) {
        QLabel* pencil = settingsGlyph(QStringLiteral("edit"), onSurfaceVariant());
        pencil->setObjectName(QString::fromLatin1(editGlyphKey));
        layout->addWidget(pencil, 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
    }
}

void SettingsTextRow::setValue(const QString& value)
{
    if (value == fullValue_) {
        return;
    }
    fullValue_ = value;
    value_->setToolTip(value);
    elide();
}

void SettingsTextRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elide();
}

void SettingsTextRow::elide()
{
    const QMargins margins = layout()->contentsMargins();
    const int limit = qMax(0, (width() - margins.left() - margins.right()) / 3);
    const QFontMetrics metrics = value_->fontMetrics();
    // A little room for rounding in the text's measured width.
    const int needed = metrics.horizontalAdvance(fullValue_) + 2;
    // With a limit of 200, a text measured at 150 needs 152 and is shown whole in 152; one
    // measured at 300 needs 302, so the label is 200 wide and the text is cut to 198.
    value_->setFixedWidth(qMin(limit, needed));
    value_->setText(needed <= limit ? fullValue_ : metrics.elidedText(fullValue_, Qt::ElideRight, limit - 2));
}

void SettingsTextRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (onTap_ && isEnabled() && event->button() == Qt::LeftButton) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

namespace SettingsSectionBuilder {

QWidget* buildSection(const QList<QWidget*>& rows, const QString& glyph, const QString& title, const QString& key)
{
    auto* section = new QWidget;
    if (!key.isEmpty()) {
        section->setObjectName(key);
    }
    fillSection(section, rows, glyph, title);
    return section;
}

// `section` must not have a layout yet, as one is set here. The card becomes the parent of the
// rows, which appear in list order; dividers are rows like the others.
void fillSection(QWidget* section, const QList<QWidget*>& rows, const QString& glyph, const QString& title)
{
    auto* column = columnLayout(section, {0, 0, 0, 0}, 8);
    auto* heading = rowLayout({4, 0, 0, 0}, 8);
    heading->addWidget(settingsGlyph(glyph));
    QLabel* label = themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    markAsHeading(label);
    heading->addWidget(label, 1);
    column->addLayout(heading);

    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(QStringLiteral("settings_section_card"));
    auto* inside = columnLayout(card, {0, 4, 0, 4}, 0);
    for (QWidget* row : rows) {
        inside->addWidget(row);
    }
    column->addWidget(card);
}

SettingsSwitchRow* buildSwitchSetting(std::function<void(bool)> onChanged, const QString& description,
                                      const QString& title, bool value)
{
    return new SettingsSwitchRow(std::move(onChanged), description, title, value);
}

SettingsDropdownRow* buildDropdownSetting(QList<SettingsMenuItem> items,
                                          std::function<void(std::optional<QVariant>)> onChanged,
                                          const QString& description, const QString& title, const QVariant& value,
                                          const QString& controlKey)
{
    return new SettingsDropdownRow(std::move(items), std::move(onChanged), description, title, value, controlKey);
}

SettingsTextRow* buildTextSetting(std::function<void()> onTap, const QString& description, const QString& title,
                                  const QString& value)
{
    return new SettingsTextRow(std::move(onTap), description, title, value);
}

} // namespace SettingsSectionBuilder

} // namespace tolvane

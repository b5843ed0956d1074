/*
 * Builds a bar with a file count and the add and clear buttons, and rearranges it when its width
 * crosses the compact limit. The constructor makes the chip and the button holder once; arrange()
 * only places these two in a fresh layout, and resizeEvent() calls it when the compact state
 * flips. setCount() updates the chip and goes on to showClear(), which creates the clear button at
 * the first count above zero and afterwards just shows or hides it.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feature_views/file_list_header.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int paddingHorizontal = 20;
constexpr int paddingVertical = 12;
constexpr int spacing = 8;
constexpr double chipRadius = 20;
constexpr double buttonIcon = 18;

QString countText(int count)
{
    return tolvane::tr(QStringLiteral("image_tools.common.file_count"), QStringLiteral("{count} files"), {{"count", count}});
}

class CountChip : public QWidget {
public:
    explicit CountChip(int count)
    {
        const ColorFn on = [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; };
        auto* row = rowLayout(this, {12, 6, 12, 6}, 6);
        row->addWidget(new IconLabel(AppIcon::image, 16, on));
        text_ = themedLabel(countText(count), styleLook(&TextTheme::bodyMedium, on, 1.0, 600), QStringLiteral("file_list_count"));
        text_->setWordWrap(false);
        row->addWidget(text_);
        // Fixed in both directions, the chip stays at its size hint and the spare width of the row
        // goes to the stretch beside it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setCount(int count) { text_->setText(countText(count)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRoundedBox(painter, rect(), chipRadius, themeOf(this).colorScheme.primaryContainer);
    }

private:
    QLabel* text_;
};

// A text button with a symbol, both in a colour of the theme in force.
QPushButton* textButton(AppIcon icon, const QString& label, ColorFn color, const QString& key)
{
    auto* button = new QPushButton(label);
    button->setObjectName(key);
    setButtonVariant(button, ButtonVariant::text);
    // One closure colours both icon and text, so they cannot drift apart. It looks the colour up
    // from the button's theme on each run instead of keeping a colour from the time of creation.
    const auto apply = [button, icon, color] {
        const QColor c = color(themeOf(button));
        button->setIcon(QIcon(iconPixmap(icon, buttonIcon, c)));
        button->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(c)));
    };
    watchTheme(button, apply);
    apply();
    return button;
}

}  // namespace

FileListHeader::FileListHeader(int count, std::function<void()> onAdd,
                               std::function<void()> onClear, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("file_list_header"));
    chip_ = new CountChip(count);
    buttons_ = new QWidget;
    auto* flow = new FlowLayout(spacing, spacing, buttons_);
    add_ = textButton(AppIcon::add, tolvane::tr(QStringLiteral("image_tools.common.add"), QStringLiteral("Add")),
                      [](const ThemeData& t) { return t.colorScheme.primary; }, QStringLiteral("file_list_add"));
    connect(add_, &QPushButton::clicked, this, [onAdd] { if (onAdd) onAdd(); });
    flow->addWidget(add_);
    onClear_ = std::move(onClear);
    // Needs buttons_ and its flow layout in place, since the clear button is added to that layout.
    // With a count of 0 no button is made, and clearButton() returns null.
    showClear(count > 0);
    buttons_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    arrange(false);
}

void FileListHeader::setCount(int count)
{
    // The header declares chip_ as a plain QWidget because CountChip is known only in this file.
    // The constructor assigns nothing else to it, so the static cast holds.
    static_cast<CountChip*>(chip_)->setCount(count);
    showClear(count > 0);
}

void FileListHeader::showClear(bool shown)
{
    // Counts of 0, 3, 0 and 5 in turn create nothing, create and show the button, hide it, and
    // show the same button again. The click is therefore connected once, and the pointer stays the
    // same after creation.
    if (shown && clear_ == nullptr) {
        clear_ = textButton(AppIcon::clearAll,
                            tolvane::tr(QStringLiteral("image_tools.common.clear"), QStringLiteral("Clear")),
                            [](const ThemeData& t) { return t.colorScheme.error; }, QStringLiteral("file_list_clear"));
        connect(clear_, &QPushButton::clicked, this, [this] { if (onClear_) onClear_(); });
        buttons_->layout()->addWidget(clear_);
    }
    if (clear_) {
        clear_->setVisible(shown);
    }
}

void FileListHeader::arrange(bool stacked)
{
    stacked_ = stacked;
    // A widget accepts a new layout only once the old one is gone. Deleting a layout does not
    // delete its widgets, so chip_ and buttons_ live on as children and are placed again. On the
    // constructor's call there is no layout yet and the delete does nothing.
    delete layout();
    if (stacked) {
        auto* column = columnLayout(this, {paddingHorizontal, paddingVertical, paddingHorizontal, paddingVertical}, spacing);
        column->addWidget(chip_, 0, Qt::AlignLeft);
        column->addWidget(buttons_, 0, Qt::AlignRight);
    } else {
        auto* row = rowLayout(this, {paddingHorizontal, paddingVertical, paddingHorizontal, paddingVertical});
        row->addWidget(chip_);
        row->addStretch(1);
        row->addWidget(buttons_);
    }
}

void FileListHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool stacked = AppBoxConstraintsX{double(width())}.isCompact();
    if (stacked != stacked_) {
        arrange(stacked);
    }
}

void FileListHeader::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colorScheme.surfaceContainerLow);
    // The divider is the bottom pixel row inside the widget itself, at y 55 for a height of 56. It
    // is painted after the background, which would otherwise cover it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.components.divider.color);
}

}  // namespace tolvane

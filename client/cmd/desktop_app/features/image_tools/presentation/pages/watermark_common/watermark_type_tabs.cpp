/*
 * Lays out two text buttons side by side, colours them by the selected index and underlines the
 * selected one. The index is set only in the constructor: a click reports the type through the
 * callback and moves nothing here, so showing another selection takes new tabs.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_type_tabs.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>
#include <QPushButton>

namespace tolvane {

WatermarkTypeTabs::WatermarkTypeTabs(const QString& textLabel, const QString& imageLabel, int currentIndex,
                                     std::function<void(const QString&)> onTypeChanged, QWidget* parent)
    : QWidget(parent), current_(currentIndex)
{
    setObjectName(QStringLiteral("watermark_type_tabs"));
    setMaximumWidth(150);
    // The bottom margin of 2 leaves a strip below the buttons for the underline; child widgets
    // paint over their parent and would otherwise cover it.
    auto* row = rowLayout(this, {0, 0, 0, 2}, 0);
    text_ = appButton(ButtonVariant::text, textLabel, QStringLiteral("watermark_type_text"));
    image_ = appButton(ButtonVariant::text, imageLabel, QStringLiteral("watermark_type_image"));
    for (QPushButton* button : {text_, image_}) {
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(button);
    }
    // A click on the tab already selected reports its type as well.
    connect(text_, &QPushButton::clicked, this, [onTypeChanged] { onTypeChanged(QStringLiteral("text")); });
    connect(image_, &QPushButton::clicked, this, [onTypeChanged] { onTypeChanged(QStringLiteral("image")); });
    watchTheme(this, [this] {
        // Looked up on each run rather than captured, so a changed theme gives new colours.
        const ThemeData& theme = themeOf(this);
        for (int i = 0; i < 2; ++i) {
            const QColor colour = i == current_ ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
            tab(i)->setStyleSheet(QStringLiteral("color: %1; padding: 4px 8px;").arg(cssColor(colour)));
        }
    });
}

void WatermarkTypeTabs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPushButton* selected = tab(current_);
    // The buttons are direct children, so their x is already in this widget's coordinates.
    painter.fillRect(QRect(selected->x(), height() - 2, selected->width(), 2), themeOf(this).colorScheme.primary);
}

}  // namespace tolvane

/*
 * Lays out a fixed-height title band and paints its background and bottom line from the current
 * theme. Leading buttons, title and actions share one row; the actions have a nested layout, so
 * they can be cleared without touching the rest.
 */
#include "features/lan_share/presentation/common/lan_app_bar.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kHeight = 56;
}

LanAppBar::LanAppBar(const QString& title, QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("lan_app_bar"));
    setFixedHeight(kHeight);
    row_->setContentsMargins(12, 0, 8, 0);
    row_->setSpacing(4);
    title_ = themedElidedLabel(title, 1, styleLook(&TextTheme::titleLarge, onSurface()), QStringLiteral("lan_app_bar_title"));
    // The title's stretch takes the spare width and so pushes the actions to the right edge.
    row_->addWidget(title_, 1, Qt::AlignVCenter);
    actions_ = rowLayout(2);
    row_->addLayout(actions_);
}

void LanAppBar::setTitle(const QString& title)
{
    title_->setText(title);
}

QString LanAppBar::title() const
{
    return title_->text();
}

void LanAppBar::setLeading(QToolButton* button)
{
    // Hidden at once because deletion waits for the event loop; deleteLater also lets a button be
    // replaced from its own click handler.
    if (leading_) {
        leading_->hide();
        leading_->deleteLater();
    }
    leading_ = button;
    if (button)
        row_->insertWidget(0, button, 0, Qt::AlignVCenter);
}

void LanAppBar::addLeading(QToolButton* button)
{
    // Inserting right before the title keeps call order: a leading button, then X, then Y, then
    // the title.
    row_->insertWidget(row_->indexOf(title_), button, 0, Qt::AlignVCenter);
}

void LanAppBar::addAction(QWidget* action)
{
    actions_->addWidget(action);
}

QToolButton* LanAppBar::addIconAction(const QString& glyph, const QString& tooltip, const QString& key,
    const QObject* context, std::function<void()> onClick)
{
    QToolButton* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, key);
    connect(button, &QToolButton::clicked, context, std::move(onClick));
    addAction(button);
    return button;
}

void LanAppBar::clearActions()
{
    clearLayout(actions_);
}

void LanAppBar::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.fillRect(rect(), colors.surface);
    // The line occupies the band's last pixel row, inside the fixed height.
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.outlineVariant);
}

} // namespace tolvane

#include "features/run_workspace/agents/collapsible_section.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

CollapsibleSection::CollapsibleSection(const QString& glyph, const QString& title, const QString& subtitle,
    bool expanded, const QString& key, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key);
    auto* column = columnLayout(this, {0, 0, 0, 0}, kGap);

    header_ = new QWidget;
    header_->setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(header_, {0, 0, 0, 0}, kGap);
    row->addWidget(glyphLabel(glyph, kIconSize, [](const ThemeData& theme) { return theme.colorScheme.primary; }),
        0, Qt::AlignVCenter);
    auto* texts = columnLayout(2);
    texts->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold),
        key + QStringLiteral("-title")));
    if (!subtitle.isEmpty()) {
        subtitle_ = themedElidedLabel(subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            key + QStringLiteral("-subtitle"));
        texts->addWidget(subtitle_);
    }
    row->addLayout(texts, 1);
    toggle_ = appIconButton(IconButtonVariant::standard, QString(), title, key + QStringLiteral("-toggle"));
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
    column->addWidget(header_);

    body_ = new QWidget;
    bodyLayout_ = columnLayout(body_, {0, 0, 0, 0}, kGap);
    column->addWidget(body_);

    connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    expanded_ = !expanded;
    setExpanded(expanded);
}

void CollapsibleSection::setSubtitle(const QString& subtitle)
{
    if (subtitle_ && subtitle_->text() != subtitle)
        subtitle_->setText(subtitle);
}

void CollapsibleSection::setExpanded(bool expanded)
{
    if (expanded_ == expanded)
        return;
    expanded_ = expanded;
    body_->setVisible(expanded);
    toggle_->setText(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

void CollapsibleSection::mousePressEvent(QMouseEvent* event)
{
    // Taking the press makes the release come here too.
    if (event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CollapsibleSection::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint())) {
        setExpanded(!expanded_);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace tolvane

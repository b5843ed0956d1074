#include "features/lifecycle_hooks/lifecycle_hook_card.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kGlyphSize = 22;
constexpr int kSubtitleLines = 3;
} // namespace

LifecycleHookCard::LifecycleHookCard(const QString& glyph, const QString& title, const QString& subtitle,
    QWidget* trailing, QWidget* parent)
    : LowSurfaceCardFrame(kRadius, kInset, parent)
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, kInset);
    glyph_ = glyphLabel(glyph, kGlyphSize, onSurfaceVariant());
    row->addWidget(glyph_, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    title_ = themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface()));
    texts->addWidget(title_);
    subtitle_ = themedElidedLabel(subtitle, kSubtitleLines, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
}

void LifecycleHookCard::setGlyph(const QString& glyph)
{
    setLabelGlyph(glyph_, glyph, onSurfaceVariant());
}

void LifecycleHookCard::setTitle(const QString& title)
{
    title_->setText(title);
}

void LifecycleHookCard::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
}

} // namespace tolvane

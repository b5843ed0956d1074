#include "features/lifecycle_hooks/lifecycle_hook_card.h"

#include "core/widgets/layout/box_layout.h"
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
    row->addWidget(glyphLabel(glyph, kGlyphSize, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface())));
    texts->addWidget(themedElidedLabel(subtitle, kSubtitleLines, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
}

} // namespace tolvane

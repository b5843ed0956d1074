/*
 * Lays out a tinted card with the emblem beside a stretching title, and gives the caller's label
 * to the outer widget as its accessible name.
 */
#include "features/settings/appearance/ai_core_theme_preview.h"

#include "core/widgets/ai_core/ai_core_widget.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

AiCoreThemePreview::AiCoreThemePreview(const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("settings_ai_core_preview"));
    setAccessibleName(label);
    auto* outer = rowLayout(this, {16, 4, 16, 8});
    // The look is a function of the theme, so no colour is fixed here.
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainer, {t.colorScheme.outlineVariant, 1}, 12};
    });
    auto* row = rowLayout(card, {12, 10, 12, 10}, 12);
    // Adding it to the row gives it a Qt parent, so emblem_ is a plain pointer that owns nothing.
    emblem_ = new AiCoreWidget({.state = AiCoreState::idle, .size = 44, .brandSource = AiCoreBrandSource::raster,
        .dataFlow = AiCoreDataFlow::none});
    row->addWidget(emblem_);
    QLabel* text = themedLabel(QStringLiteral("AI Core"), styleLook(&TextTheme::titleMedium, onSurface()));
    row->addWidget(text, 1);
    // The card speaks as one element.
    emblem_->setAccessibleName(QString());
    text->setAccessibleName(QString());
    // Keeps the card out of the tab order.
    card->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(card);
}

} // namespace tolvane

// The tinted card look of the tool file input: empty, or showing the chosen file.

#include "core/widgets/tool_page/tool_file_input.h"

#include "core/widgets/tool_page/tool_file_input_parts.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/scheme_color_of.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

void ToolFileInput::buildTintedCard()
{
    if (options_.chosenPath) {
        buildChosenTintedCard();
        return;
    }
    const QString key = partsKey();
    setCursor(Qt::PointingHandCursor);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{scaledAlpha(t.colorScheme.primary, 0.04), {scaledAlpha(t.colorScheme.primary, 0.3), 1.5}, 16};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {24, 32, 24, 32}, 12);
    auto* circle = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.1); }, 36);
    circle->setFixedSize(72, 72);
    auto* circleBox = new QVBoxLayout(circle);
    circleBox->addWidget(glyphLabel(options_.glyph, 36, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = themedElidedLabel(options_.title, 2, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* hint = themedElidedLabel(options_.subtitle, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    pickFiles_ = appButton(ButtonVariant::tonal, options_.pickFilesLabel, key + QStringLiteral("_browse"));
    setButtonGlyph(pickFiles_, QStringLiteral("folder_open"));
    connect(pickFiles_, &QPushButton::clicked, this, [this] {
        if (options_.onPickFiles) {
            options_.onPickFiles();
        }
    });
    column->addWidget(pickFiles_, 0, Qt::AlignHCenter);
}

void ToolFileInput::buildChosenTintedCard()
{
    const QString key = partsKey();
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 16};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {12, 12, 12, 12}, 12);
    auto* strip = new file_input::PreviewStrip(options_.previewGlyph, options_.chosenBadge);
    strip->setObjectName(key + QStringLiteral("_preview_strip"));
    column->addWidget(strip);

    auto* row = rowLayout(12);
    auto* tile = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.1); }, 10);
    tile->setFixedSize(44, 44);
    auto* tileBox = new QVBoxLayout(tile);
    tileBox->addWidget(glyphLabel(options_.chosenGlyph, 22, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedElidedLabel(*options_.chosenPath, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                       key + QStringLiteral("_name")));
    if (options_.chosenDetail) {
        texts->addWidget(themedLabel(*options_.chosenDetail, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    row->addLayout(texts, 1);
    auto* reselect = appButton(ButtonVariant::text, options_.changeLabel, key + QStringLiteral("_reselect"));
    setButtonGlyph(reselect, QStringLiteral("refresh"));
    connect(reselect, &QPushButton::clicked, this, [this] {
        if (options_.onPickFiles) {
            options_.onPickFiles();
        }
    });
    row->addWidget(reselect, 0, Qt::AlignVCenter);
    column->addLayout(row);
}

}  // namespace tolvane

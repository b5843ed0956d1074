#include "core/widgets/tool_page/output_location_row.h"

#include "core/theme/theme_data.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/scheme_color_of.h"
#include "core/widgets/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kGlyphSize = 20;

}  // namespace

OutputLocationRow::OutputLocationRow(Params params, QWidget* parent) : QPushButton(parent)
{
    const bool chosen = params.chosenName.has_value();
    const Look& look = params.look;
    setObjectName(params.key);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kMinHeight);
    const ThemeData& theme = themeOf(this);
    const auto& scheme = theme.colorScheme;
    const QColor border = chosen && look.chosenBorder ? scheme.primary : scheme.outlineVariant;
    const QString fill = chosen && look.chosenFill ? cssColor(look.chosenFill(theme)) : QStringLiteral("transparent");
    setStyleSheet(QStringLiteral("QPushButton { text-align: left; border-radius: 10px; border: 1px solid %1; background: %2; }")
                      .arg(border.name(), fill));
    auto* row = rowLayout(this, {12, 6, 8, 6}, look.spacing);
    const ColorFn emptyColour = look.emptyGlyphColor ? look.emptyGlyphColor : schemeColorOf(&ColorScheme::primary);
    const ColorFn chosenColour = look.chosenGlyphColor ? look.chosenGlyphColor : schemeColorOf(&ColorScheme::primary);
    row->addWidget(glyphLabel(chosen ? look.chosenGlyph : look.emptyGlyph, kGlyphSize, chosen ? chosenColour : emptyColour));
    auto* text = columnLayout(look.textSpacing);
    if (!chosen) {
        text->addWidget(themedLabel(params.emptyText, styleLook(&TextTheme::bodyMedium, onSurface())));
    } else {
        text->addWidget(themedLabel(params.chosenCaption, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        text->addWidget(themedElidedLabel(*params.chosenName, params.nameLines, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600),
                                          params.nameKey));
    }
    row->addLayout(text, 1);
    if (!chosen) {
        row->addWidget(glyphLabel(QStringLiteral("chevron_right"), kGlyphSize, onSurfaceVariant()));
    } else {
        auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), params.clearTooltip, params.clearKey);
        connect(clear, &QToolButton::clicked, this, [onClear = std::move(params.onClear)] {
            if (onClear) {
                onClear();
            }
        });
        row->addWidget(clear);
    }
    // The row answers every click but the clear button's.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!qobject_cast<QToolButton*>(child)) {
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    connect(this, &QPushButton::clicked, this, [onPick = std::move(params.onPick)] {
        if (onPick) {
            onPick();
        }
    });
}

}  // namespace tolvane

/*
 * Builds the file card from plain widgets and layouts, with every colour passed on as a function
 * of the theme instead of a fixed value. fileCardChip makes one chip and hands back both its
 * holder and its label. pdfFileCard takes finished holders, puts them in a row under the file name
 * and sets the PDF tile to the left.
 */
#include "features/document_tools/presentation/pages/common/pdf_file_card.h"

#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>

namespace tolvane::document_tools {

FileCardChip fileCardChip(const QString& glyph, const QString& label, ColorFn colour, bool tinted)
{
    // A tinted chip paints its own colour at alpha 0.1, so the pill follows whatever `colour`
    // yields for the theme.
    QWidget* holder = tinted ? new TintedBox([colour](const ThemeData& theme) { return withAlpha(colour(theme), 0.1); }, 6)
                             : new QWidget;
    auto* line = rowLayout(holder, tinted ? QMargins(8, 4, 8, 4) : QMargins(0, 0, 0, 0), 4);
    line->addWidget(glyphLabel(glyph, 14, colour));
    QLabel* text = themedLabel(label, styleLook(&TextTheme::bodySmall, colour));
    text->setWordWrap(false);
    line->addWidget(text);
    return {holder, text};
}

QWidget* pdfFileCard(const QString& objectName, const QString& fileName, int nameLines, const QList<QWidget*>& chips,
                     int chipSpacing, ElidedLabel*& name)
{
    auto* card = new QWidget;
    card->setObjectName(objectName);
    auto* row = rowLayout(card, {0, 0, 0, 0}, 16);
    const ColorFn red = [](const ThemeData& theme) { return statusVisualOf(theme).error; };
    auto* icon = new TintedBox([red](const ThemeData& theme) { return withAlpha(red(theme), 0.1); }, 12);
    icon->setObjectName(QStringLiteral("pdf_file_icon"));
    icon->setFixedSize(56, 56);
    auto* iconBox = rowLayout(icon, {0, 0, 0, 0});
    iconBox->addWidget(glyphLabel(QStringLiteral("picture_as_pdf"), 32, red), 0, Qt::AlignCenter);
    row->addWidget(icon);
    auto* text = columnLayout(6);
    // `name` is a reference to the caller's pointer, so it is valid as soon as the call returns.
    name = themedElidedLabel(fileName, nameLines, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    text->addWidget(name);
    auto* chipRow = rowLayout(chipSpacing);
    for (QWidget* chip : chips) {
        chipRow->addWidget(chip);
    }
    // The trailing stretch takes the spare width and keeps the chips packed at the left.
    chipRow->addStretch(1);
    text->addLayout(chipRow);
    row->addLayout(text, 1);
    return card;
}

}  // namespace tolvane::document_tools

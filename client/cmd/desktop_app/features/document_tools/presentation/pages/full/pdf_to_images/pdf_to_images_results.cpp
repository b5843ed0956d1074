// The PDF-to-images page's result list: a placeholder until a conversion names its files, then
// one read-only row per file in the reply's order.

#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

TintedBox* framedBox(double radius)
{
    return new TintedBox([radius](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, radius};
    });
}

}  // namespace

QWidget* PdfToImagesPage::buildResults()
{
    if (outputFiles_.isEmpty()) {
        auto* placeholder = framedBox(12);
        placeholder->setObjectName(QStringLiteral("pdf_to_images_empty_result"));
        placeholder->setMinimumHeight(180);
        auto* column = columnLayout(placeholder, {24, 24, 24, 24});
        column->addStretch(1);
        column->addWidget(glyphLabel(QStringLiteral("image_search"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
        auto* text = themedLabel(tolvane::tr(QStringLiteral("document_tools.pdf_to_images_empty_result"),
                                             QStringLiteral("转换结果会显示在这里")),
                                 styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch(1);
        return placeholder;
    }
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("pdf_to_images_results"));
    auto* column = columnLayout(list, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("document_tools.output_files"), QStringLiteral("输出文件")),
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    for (const QString& path : outputFiles_) {
        auto* row = framedBox(8);
        auto* line = rowLayout(row, {12, 8, 12, 8}, 10);
        line->addWidget(glyphLabel(QStringLiteral("image"), 20, onSurfaceVariant()));
        auto* texts = columnLayout(0);
        texts->addWidget(themedElidedLabel(QFileInfo(path).fileName(), 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
        texts->addWidget(themedElidedLabel(path, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        line->addLayout(texts, 1);
        column->addWidget(row);
    }
    return list;
}

}  // namespace tolvane

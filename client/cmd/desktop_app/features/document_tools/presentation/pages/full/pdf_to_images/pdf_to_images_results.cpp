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

namespace tolvane {

namespace {

// The colours come from the theme handed to the lambda rather than being fixed here. The lambda
// outlives this call, so the radius is captured by value.
TintedBox* framedBox(double radius)
{
    return new TintedBox([radius](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, radius};
    });
}

}  // namespace

// Both views go into one holder and their pointers into views_. showResults() uses those pointers
// unchecked, so this must have run before it.
QWidget* PdfToImagesPage::buildResults()
{
    // The placeholder until a conversion names its files, then the list of them.
    auto* results = new QWidget;
    auto* holder = columnLayout(results, {0, 0, 0, 0}, 0);
    auto* placeholder = framedBox(12);
    placeholder->setObjectName(QStringLiteral("pdf_to_images_empty_result"));
    placeholder->setMinimumHeight(180);
    auto* column = columnLayout(placeholder, {24, 24, 24, 24});
    // This stretch and the one after the text share the spare height, which keeps the glyph and
    // text centred within the 180 minimum.
    column->addStretch(1);
    column->addWidget(glyphLabel(QStringLiteral("image_search"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
    auto* text = themedLabel(tolvane::tr(QStringLiteral("document_tools.pdf_to_images_empty_result"), QStringLiteral("转换结果会显示在这里")),
                             styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    holder->addWidget(placeholder);
    views_.placeholder = placeholder;

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("pdf_to_images_results"));
    views_.list = columnLayout(list, {0, 0, 0, 0}, 8);
    // The heading is the layout's first item, so rows added later fall below it, and it hides
    // together with the list.
    views_.list->addWidget(themedLabel(tolvane::tr(QStringLiteral("document_tools.output_files"), QStringLiteral("输出文件")),
                                       styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    holder->addWidget(list);
    views_.files = list;
    return results;
}

void PdfToImagesPage::showResults()
{
    const bool any = !outputFiles_.isEmpty();
    views_.placeholder->setVisible(!any);
    views_.files->setVisible(any);
    // A row for each file, in the reply's order; the rows made for a longer list before hide.
    for (qsizetype i = 0; i < outputFiles_.size(); ++i) {
        // Rows are made only when the pool is too short. After three files, then one, then two,
        // there are still three rows: the second is shown again and the third stays hidden.
        if (i >= views_.fileRows.size()) {
            auto* row = framedBox(8);
            auto* line = rowLayout(row, {12, 8, 12, 8}, 10);
            line->addWidget(glyphLabel(QStringLiteral("image"), 20, onSurfaceVariant()));
            auto* texts = columnLayout(0);
            ElidedLabel* name = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
            ElidedLabel* path = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            texts->addWidget(name);
            texts->addWidget(path);
            line->addLayout(texts, 1);
            views_.list->addWidget(row);
            views_.fileRows.append({row, name, path});
        }
        // Index i exists by now because the append above filled it if needed. The reference is
        // taken after that append, which may move the list's storage.
        const FileRow& row = views_.fileRows.at(i);
        row.name->setText(QFileInfo(outputFiles_.at(i)).fileName());
        row.path->setText(outputFiles_.at(i));
        row.row->setVisible(true);
    }
    // Hidden rows keep their old texts, which does no harm because the loop above rewrites a row
    // before showing it again.
    for (qsizetype i = outputFiles_.size(); i < views_.fileRows.size(); ++i) {
        views_.fileRows.at(i).row->setVisible(false);
    }
}

}  // namespace tolvane

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_file_card.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

QString pagesText(const PDFFile& file)
{
    return t("document_tools.total_pages_label", "Total Pages: {count}", {{QStringLiteral("count"), QString::number(file.pageCount)}});
}

}  // namespace

PdfMergeFileCard::PdfMergeFileCard(const PDFFile& file, Actions actions, QWidget* parent)
    : TintedBox([](const ThemeData& theme) { return TintedBox::Look{QColor(Qt::transparent), {theme.colorScheme.outlineVariant, 1}, 10}; },
                parent),
      drag_(this, QStringLiteral("drag_indicator"), 20, onSurfaceVariant()),
      glyph_(this, QStringLiteral("picture_as_pdf"), 24, [](const ThemeData& theme) { return statusVisualOf(theme).error; })
{
    auto* row = rowLayout(this, {10, 8, 10, 8}, 10);
    row->addItem(drag_.item());
    row->addItem(glyph_.item());
    drawParts({&drag_, &glyph_});
    // The name and its details stay together in the middle of the card: a card taller than them
    // (its buttons, or a row sized for a name wrapped at a narrower width) would otherwise share
    // the spare height out between them and leave an empty line under the name.
    auto* text = columnLayout(2);
    text->addStretch(1);
    text->addWidget(themedElidedLabel(file.name, 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    text->addWidget(themedLabel(joinedParts({formatMergeSize(file.size), pagesText(file)}, QStringLiteral("  ·  ")),
                                styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    text->addStretch(1);
    row->addLayout(text, 1);
    // The buttons act on the card's file where the list holds it when they are pressed.
    range_ = appButton(ButtonVariant::text, QString(), QString());
    connect(range_, &QPushButton::clicked, this, [this, pick = std::move(actions.pickRange)] { pick(this); });
    row->addWidget(range_);
    preview_ = appIconButton(IconButtonVariant::standard, QStringLiteral("visibility"), t("document_tools.preview", "Preview"), QString());
    connect(preview_, &QToolButton::clicked, this, [path = file.path] { launchGuarded(FileUtilsService::instance().openFile(path)); });
    row->addWidget(preview_);
    remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("document_tools.delete", "Delete"), QString());
    connect(remove_, &QToolButton::clicked, this, [this, remove = std::move(actions.remove)] { remove(this); });
    row->addWidget(remove_);
    setAccessibleName(joinedPhrases({file.name, formatMergeSize(file.size), pagesText(file)}));
}

void PdfMergeFileCard::showFile(const PDFFile& file, int row)
{
    if (row != row_) {
        row_ = row;
        setObjectName(QStringLiteral("pdf_merge_file_card_%1").arg(row));
        range_->setObjectName(QStringLiteral("pdf_merge_range_%1").arg(row));
        preview_->setObjectName(QStringLiteral("pdf_merge_preview_%1").arg(row));
        remove_->setObjectName(QStringLiteral("pdf_merge_remove_%1").arg(row));
    }
    setButtonLabel(range_, file.pageRange.value_or(t("document_tools.all_pages", "All pages")));
}

}  // namespace tolvane

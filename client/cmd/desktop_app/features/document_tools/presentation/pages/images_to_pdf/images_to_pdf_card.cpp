/*
 * Draws one listed image as a row of painted parts plus a real delete button, and arranges them
 * again when the page's width form changes. The layout is built inside the form's callback alone,
 * from parts made once in the constructor, so a change of form keeps the decoded thumbnail. The
 * list's owner tells the card its row through showImage, and a press on delete hands the card
 * itself back to that owner.
 */
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_card.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/width_form.h"

#include <QToolButton>

namespace tolvane {

ImagesToPdfCard::ImagesToPdfCard(const ImageFile& image, WidthForm* form, std::function<void(const QWidget* card)> remove, QWidget* parent)
    : TintedBox(
          [](const ThemeData& theme) {
              return TintedBox::Look{theme.colorScheme.surfaceContainerLowest, {theme.colorScheme.outlineVariant, 1}, 10};
          },
          parent),
      drag_(this, QStringLiteral("drag_indicator"), 20, onSurfaceVariant()),
      thumbnail_(image.path, 48, this),
      name_(this, image.name, 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)),
      size_(this, image.formattedSize(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()))
{
    drawParts({&drag_, &thumbnail_, &name_, &size_});
    // The card's one tool button: it takes the card's image away from where the list holds it now.
    remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("delete_outline"), t("document_tools.delete", "删除"));
    connect(remove_, &QToolButton::clicked, this, [this, remove = std::move(remove)] { remove(this); });
    // The same parts, the delete button under the texts when compact and at the row's end else.
    form->follow(this, [this](int taken) {
        const bool compact = taken == 0;
        // The name has less width when compact, so it may take four lines before it is cut short.
        name_.setMaxLines(compact ? 4 : 2);
        layOutAgain(this, [&] {
            auto* row = rowLayout(this, {10, 8, 10, 8}, 10);
            row->addItem(drag_.item());
            row->addItem(thumbnail_.item());
            auto* text = columnLayout(2);
            text->addItem(name_.item());
            text->addItem(size_.item());
            if (compact) {
                text->addWidget(remove_, 0, Qt::AlignRight);
                row->addLayout(text, 1);
            } else {
                row->addLayout(text, 1);
                row->addWidget(remove_);
            }
        });
    });
    // The texts are painted, not child labels, so the card itself has to carry them for a screen
    // reader.
    setAccessibleName(joinedPhrases({image.name, image.formattedSize()}));
}

void ImagesToPdfCard::showImage(int row)
{
    // row_ starts at -1, so the first call sets the names; after that a card whose row stays the
    // same is left alone.
    if (row != row_) {
        row_ = row;
        setObjectName(QStringLiteral("images_to_pdf_card_%1").arg(row));
        remove_->setObjectName(QStringLiteral("images_to_pdf_remove_%1").arg(row));
    }
}

}  // namespace tolvane

#pragma once

// The card of one image to write as a page: a drag handle, its thumbnail, its name above its size,
// and its delete button, under the texts when the page is compact and at the row's end else. The
// page's reorderable list carries it; it stays with its image while the list changes, and its
// keys follow its row. A screen reader reads it as a list item named by the image and its size.
//
//   auto* card = new ImagesToPdfCard(image, form_, [this](const QWidget* card) { removeFile(cards_->indexOf(card)); });
//   card->showImage(row);

#include "features/document_tools/presentation/pages/images_to_pdf/image_thumbnail_square.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_rules.h"

#include "core/widgets/cards/tinted_box.h"

#include <functional>

class QToolButton;

namespace tolvane {

class WidthForm;

class ImagesToPdfCard : public TintedBox {
    Q_OBJECT
public:
    // `remove` is told the card pressed; the page reads where its image stands then.
    ImagesToPdfCard(const ImageFile& image, WidthForm* form, std::function<void(const QWidget* card)> remove, QWidget* parent = nullptr);

    // The card's place in the list now (counted from 0), which its keys name.
    void showImage(int row);

private:
    // What the card shows to be read it draws itself; its button stays a widget.
    PaintedGlyph drag_;
    ImageThumbnailSquare thumbnail_;
    PaintedElidedText name_;
    PaintedText size_;
    QToolButton* remove_;
    int row_ = -1;
};

}  // namespace tolvane

#pragma once

// The card of one file to merge: a drag handle, the PDF glyph, the file's name above its size and
// page count, and its page range, preview and delete buttons. The page's reorderable list carries
// it; it stays with its file while the list changes, and its keys follow its row. A screen reader
// reads it as a list item named by the file and its figures.
//
//   auto* card = new PdfMergeFileCard(file, {.pickRange = ..., .remove = ...});
//   card->showFile(file, row);

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_rules.h"

#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/text/painted_parts.h"

#include <functional>

class QPushButton;
class QToolButton;

namespace tolvane {

class PdfMergeFileCard : public TintedBox {
    Q_OBJECT
public:
    // Told the card pressed; the page reads where its file stands then.
    struct Actions {
        std::function<void(const QWidget* card)> pickRange;
        std::function<void(const QWidget* card)> remove;
    };

    PdfMergeFileCard(const PDFFile& file, Actions actions, QWidget* parent = nullptr);

    // The card's file as listed now, at `row` (counted from 0): its range and its keys.
    void showFile(const PDFFile& file, int row);

private:
    // The glyphs, which nobody acts on, the card draws itself.
    PaintedGlyph drag_;
    PaintedGlyph glyph_;
    QPushButton* range_;
    QToolButton* preview_;
    QToolButton* remove_;
    int row_ = -1;
};

}  // namespace tolvane

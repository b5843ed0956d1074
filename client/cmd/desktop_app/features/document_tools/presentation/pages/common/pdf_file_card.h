#pragma once

// The card of the chosen document on the page-picking PDF tools (split, extraction): the PDF tile,
// the file name (wrapped to at most `nameLines` lines, then elided) and a row of chips under it.
//
//   auto* card = document_tools::pdfFileCard(QStringLiteral("pdf_split_file_card"), name, 2,
//                                            {fileCardChip(QStringLiteral("storage"), size, onSurfaceVariant()).holder}, 16);

#include "core/widgets/text/themed_text.h"

#include <QList>

class QLabel;
class QWidget;

namespace tolvane::document_tools {

struct FileCardChip {
    QWidget* holder;
    QLabel* label;  // for a page that sets the text later
};

// A glyph and a one-line label in `colour`; `tinted` sets them on a pill of the colour's tint.
FileCardChip fileCardChip(const QString& glyph, const QString& label, ColorFn colour, bool tinted = false);

// Its name line is handed out in `name`, for another file's name set in place.
QWidget* pdfFileCard(const QString& objectName, const QString& fileName, int nameLines, const QList<QWidget*>& chips,
                     int chipSpacing, ElidedLabel*& name);

}  // namespace tolvane::document_tools

#pragma once

// One image's recognition result as the OCR result cards show it: the full text and its lines,
// paragraphs, tables and formulas, each in the recogniser's order. The cards copy from it; the
// conversion from the OCR plug-in's reply arrives with that plug-in's settings.

#include <QList>
#include <QString>

namespace tolvane {

struct TextLine {
    QString text;
    bool operator==(const TextLine&) const = default;
};

struct TextParagraph {
    QString text;
    bool operator==(const TextParagraph&) const = default;
};

struct OcrTable {
    int tableIndex = 0;
    int rowCount = 0;
    int colCount = 0;
    bool operator==(const OcrTable&) const = default;
};

struct OcrFormula {
    QString latex;
    bool operator==(const OcrFormula&) const = default;
};

struct OcrResult {
    QString fullText;
    QList<TextLine> lines;
    QList<TextParagraph> paragraphs;
    QList<OcrTable> tables;
    QList<OcrFormula> formulas;
    bool operator==(const OcrResult&) const = default;
};

} // namespace tolvane

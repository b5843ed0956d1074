#pragma once

// The six full pages a result card of the OCR debug page opens: the whole statistics, the full
// text, and every line, paragraph, table and formula without the cards' limits. They read only
// what they are given; the list pages make their rows as the list scrolls.

#include "features/plugin_settings/image/ocr_detail_page.h"

namespace tolvane {

class LazyRowList;

// The statistics report the statistics page copies: 13 lines, the second sixteen "=".
QString formatAllStatistics(const OcrResultRecord& result);

class StatsDetailPage : public OcrDetailPage {
    Q_OBJECT
public:
    explicit StatsDetailPage(const OcrResultRecord& result, QWidget* parent = nullptr);
};

class FullTextDetailPage : public OcrDetailPage {
    Q_OBJECT
public:
    explicit FullTextDetailPage(const QString& fullText, QWidget* parent = nullptr);
};

class LinesDetailPage : public OcrDetailPage {
    Q_OBJECT
public:
    explicit LinesDetailPage(QList<OcrLineRecord> lines, QWidget* parent = nullptr);
    LazyRowList* list() const { return list_; }

private:
    LazyRowList* list_;
};

class ParagraphsDetailPage : public OcrDetailPage {
    Q_OBJECT
public:
    explicit ParagraphsDetailPage(QList<OcrParagraphRecord> paragraphs, QWidget* parent = nullptr);
};

// No copy button: table cells are not part of the result.
class TablesDetailPage : public OcrDetailPage {
    Q_OBJECT
public:
    explicit TablesDetailPage(QList<OcrTableRecord> tables, QWidget* parent = nullptr);
};

class FormulasDetailPage : public OcrDetailPage {
    Q_OBJECT
public:
    explicit FormulasDetailPage(QList<OcrFormulaRecord> formulas, QWidget* parent = nullptr);
};

} // namespace tolvane

#pragma once

// The extraction page's page-range field: what a typed text selects (with at most two distinct
// error texts, valid pages kept), and a selection written back as runs ("1-3, 5, 7-8").
//
//   const ExtractRangeSelection typed = parseExtractRange("1-3, 5, 8-6", 10);
//   field->setText(extractRangeText(typed.pages));

#include <QSet>
#include <QString>

#include <optional>

namespace tolvane {

struct ExtractRangeSelection {
    QSet<int> pages;
    std::optional<QString> error;  // its presence blocks the extraction
};

ExtractRangeSelection parseExtractRange(const QString& text, int pageCount);
QString extractRangeText(const QSet<int>& pages);

}  // namespace tolvane

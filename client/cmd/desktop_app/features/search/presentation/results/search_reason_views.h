#pragma once

// Why a hit matched and what the search fell back on: the chip row of a card, the reasons
// section of the detail dialog, and the banner above the result list.

#include "features/search/data/search_records.h"

#include <QString>
#include <QWidget>

namespace tolvane {

QString searchReasonLabel(SearchHitReasonKind kind);
// The degradation's sentence, naming its provider (or the current model).
QString degradationMessage(const SearchDegradation& degradation);
// Each distinct sentence once, in first-seen order, joined with " · ".
QString degradationText(const SearchExecutionInfo& execution);

// The chip row of a card; null when no chip results.
QWidget* buildReasonSummary(const SearchResult& result);
// The "命中依据" section; null for a hit without reasons.
QWidget* buildReasonDetails(const SearchResult& result);
// The strip "search_degradation" above the list.
QWidget* buildDegradationBanner(const SearchExecutionInfo& execution);

} // namespace tolvane

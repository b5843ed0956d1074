#pragma once

// The views a tapped hit opens: the detail dialog of a local hit (path, size, source, relevance,
// rerank, reasons and every passage), and the LAN result dialog that fetches a LAN hit's document
// title and chunk from the peer under the search authority it was found under.

#include "features/search/data/search_records.h"
#include "features/search/state/search_authority.h"

class QWidget;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

ResponsiveDialog* openSearchResultDetail(QWidget* parent, const SearchResult& result);
ResponsiveDialog* openLanResultDialog(QWidget* parent, ProviderContainer& scope, const SearchResult& result,
    const SearchAuthority& authority);

} // namespace tolvane

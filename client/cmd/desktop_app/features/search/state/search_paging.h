#pragma once

// The two rules of paging a search: a page token must move on, and a repeated hit must repeat
// exactly. Both throw SearchStateError with their fixed text.

#include "features/search/data/search_records.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

// An absent or empty token passes unrecorded; any other must be trimmed and new, and is recorded.
void acceptSearchToken(const std::optional<QString>& token, QSet<QString>& seen);

// `page` appended to `results`, each hit once by its identity (space, knowledge base, file record,
// LAN target, source); a repeat with other content throws "搜索分页身份内容冲突".
std::vector<SearchResult> mergeSearchHits(const std::vector<SearchResult>& results, const std::vector<SearchResult>& page);

} // namespace tolvane

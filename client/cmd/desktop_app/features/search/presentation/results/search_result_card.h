#pragma once

// One hit in the result list: file type, name, size and source, the score pill, the path, the
// reason chips and up to three passages with their marked words. The whole card is one tap
// target named "search_result_<file record>_<chunk>".

#include "features/search/data/search_records.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

namespace tolvane {

QString searchSourceLabel(SearchResultSource source);
QString searchResultKey(const SearchResult& result);

class SearchResultCard : public TappableCard {
    Q_OBJECT
public:
    SearchResultCard(SearchResult result, std::function<void(const SearchResult&)> onOpen, QWidget* parent = nullptr);

    const SearchResult& result() const { return result_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SearchResult result_;
};

} // namespace tolvane

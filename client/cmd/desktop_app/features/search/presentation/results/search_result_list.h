#pragma once

// The scrolling body of the search page once a query was submitted: the count line, the notices
// (bounded LAN results, a failed next page, degraded search), one card per hit and the bottom
// indicator. Scrolling within 200 pixels of the end asks for the next page.
//
//   auto* list = new SearchResultList(handlers);
//   list->setState(results.state().value());

#include "features/search/data/search_records.h"
#include "features/search/state/search_state.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class SearchResultList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoadMoreBand = 200;

    struct Handlers {
        std::function<void()> loadMore;
        std::function<void()> retry;   // a fresh search from the first page
        std::function<void(const SearchResult&, const SearchState&)> open;
    };

    explicit SearchResultList(Handlers handlers, QWidget* parent = nullptr);

    void setState(SearchState state);
    const SearchState& state() const { return state_; }
    QScrollArea* scrollArea() const { return scroll_; }

private:
    void rebuild();
    void onScrolled();
    QWidget* statsBar() const;
    QWidget* bottomIndicator() const;
    bool boundedLan() const;

    Handlers handlers_;
    SearchState state_;
    QVBoxLayout* column_;
    QScrollArea* scroll_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace tolvane

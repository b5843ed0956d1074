#pragma once

// The page of "/file-index": the text or visual channel, the search bar, the scope controls with
// the filter or LAN target of the chosen scope, a scope hint, and below them the welcome view,
// the result list, a loading placeholder or a failure view with a retry. The search runs in
// SearchResultsNotifier; a tapped hit reports its click and opens its detail.
//
//   auto* page = new SearchPage(scope);

#include "features/search/data/search_records.h"
#include "features/search/state/search_state.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <vector>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class PromotionSettingsButton;
class SearchPromotionRegion;

class ButtonBusyIcon;
class ProviderContainer;
class SearchResultList;

class SearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~SearchPage() override;

    bool visualChannel() const { return visual_; }
    void setVisualChannel(bool visual);
    QLineEdit* queryField() const { return query_; }
    QPushButton* searchButton() const { return submit_; }
    SearchResultList* resultList() const { return list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildChannels();
    QWidget* buildSearchBar();
    void onSearch();
    void onClear();
    void renderResults();
    void renderScope();
    void renderPromotionKey();
    void openHit(const SearchResult& hit, const SearchState& state);

    ProviderContainer& scope_;
    bool visual_ = false;
    QVBoxLayout* column_;
    QWidget* textChannel_ = nullptr;
    QWidget* visualChannel_ = nullptr;
    QPushButton* textChip_ = nullptr;
    QPushButton* visualChip_ = nullptr;
    QBoxLayout* barLayout_ = nullptr;
    QWidget* searchBar_ = nullptr;
    QLineEdit* query_ = nullptr;
    QToolButton* clear_ = nullptr;
    QPushButton* submit_ = nullptr;
    ButtonBusyIcon* busy_ = nullptr;
    QWidget* scopeArea_ = nullptr;
    QVBoxLayout* scopeLayout_ = nullptr;
    QStackedLayout* results_ = nullptr;
    QWidget* welcome_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    SearchResultList* list_ = nullptr;
    Subscription watchingResults_;
    Subscription watchingScope_;
    std::vector<Subscription> watchingPromotionKey_;
    SearchPromotionRegion* promotion_ = nullptr;
    PromotionSettingsButton* promotionSettings_ = nullptr;
};

} // namespace tolvane

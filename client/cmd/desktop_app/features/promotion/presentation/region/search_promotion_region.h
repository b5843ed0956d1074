#pragma once

// The band a page places among its content: while promotions are enabled it asks for one
// promotion for the page's context (a new key, a new request) and shows it as a tile. Loading,
// any failure, a late answer (after 3 s) or no promotion show nothing at all.

#include "core/async/timer.h"
#include "core/startup/neighbours/promotion_gateway.h"
#include "core/state/subscription.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace tolvane {

class ProviderContainer;
class PromotionTile;

struct PromotionRequestKey {
    QString identity;  // tells one context of the page from another
    QString locale;
    PromotionPage page = PromotionPage::search;
    bool operator==(const PromotionRequestKey&) const = default;
};

class SearchPromotionRegion : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kResultLimitMs = 3'000;

    SearchPromotionRegion(ProviderContainer& scope, QWidget* fallbackFocus, QWidget* parent = nullptr);
    ~SearchPromotionRegion() override;

    void setKey(const PromotionRequestKey& key);
    PromotionTile* tile() const { return tile_; }
    bool dismissed() const { return dismissed_; }

private:
    void preferenceChanged();
    void refresh();
    void request();
    void settle(std::optional<SearchPromotion> promotion, qint64 generation);
    void cancelRequest();
    void showTile(const std::optional<SearchPromotion>& promotion);

    ProviderContainer& scope_;
    QPointer<QWidget> fallbackFocus_;
    std::optional<PromotionRequestKey> key_;
    bool dismissed_ = false;
    bool wasEnabled_ = false;
    qint64 generation_ = 0;
    std::unique_ptr<PromotionCall> call_;
    Timer limit_;
    PromotionTile* tile_ = nullptr;
    Subscription watchingPreference_;
    Subscription watchingScope_;
};

}  // namespace tolvane

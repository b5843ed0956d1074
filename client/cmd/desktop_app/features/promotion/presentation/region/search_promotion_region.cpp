/*
 * Keeps at most one promotion request running and shows its result as a tile, or hides the region.
 * A new key, a preference change, a scope change and a dismissal all go through request(), which
 * drops the old call and tile first. Answer and time limit both end in settle(), where the
 * generation number lets only the first one for the current request act.
 */
#include "features/promotion/presentation/region/search_promotion_region.h"

#include "features/promotion/presentation/region/promotion_tile.h"
#include "features/promotion/state/promotion_providers.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/box_layout.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& regionLogger()
{
    static const TaggedLogger logger(QStringLiteral("PromotionRegion"));
    return logger;
}

}  // namespace

SearchPromotionRegion::SearchPromotionRegion(ProviderContainer& scope, QWidget* fallbackFocus, QWidget* parent)
    : QWidget(parent), scope_(scope), fallbackFocus_(fallbackFocus)
{
    setObjectName(QStringLiteral("search_promotion_region"));
    columnLayout(this, {0, 0, 0, 0});
    watchingPreference_ = scope_.listen(promotionPreferenceProvider, this, [this] { preferenceChanged(); });
    watchingScope_ = scope_.listen(promotionScopeProvider, this, [this] { request(); });
    // Listening reports later changes only through preferenceChanged, so the starting phase is
    // read here to tell a real switch to enabled from a repeated one.
    wasEnabled_ = scope_.read(promotionPreferenceProvider).state().phase == PromotionPhase::enabled;
    hide();
}

SearchPromotionRegion::~SearchPromotionRegion() { cancelRequest(); }

void SearchPromotionRegion::setKey(const PromotionRequestKey& key)
{
    // Setting the same key again keeps the shown tile and sends no new request.
    if (key_ == key)
        return;
    key_ = key;
    request();
}

void SearchPromotionRegion::preferenceChanged()
{
    const bool enabled = scope_.read(promotionPreferenceProvider).state().phase == PromotionPhase::enabled;
    // A closed promotion stays closed across new keys until the phase leaves enabled and comes
    // back.
    if (enabled && !wasEnabled_)
        dismissed_ = false;
    if (!enabled) {
        // Done before request() hides the tile, while it can still be seen that focus is inside
        // it.
        QWidget* focused = QApplication::focusWidget();
        if (focused && isAncestorOf(focused) && fallbackFocus_)
            fallbackFocus_->setFocus(Qt::OtherFocusReason);
    }
    wasEnabled_ = enabled;
    request();
}

void SearchPromotionRegion::cancelRequest()
{
    // Outdates callbacks still on their way: the first request runs as 1, a new key makes it 2,
    // and an answer carrying 1 is dropped by settle().
    ++generation_;
    limit_.cancel();
    if (call_) {
        call_->cancel();
        call_.reset();
    }
}

void SearchPromotionRegion::request()
{
    cancelRequest();
    showTile(std::nullopt);
    if (!key_ || dismissed_ || scope_.read(promotionPreferenceProvider).state().phase != PromotionPhase::enabled)
        return;
    // Taken after cancelRequest has raised the number, so it belongs to this request alone.
    const qint64 generation = generation_;
    try {
        std::shared_ptr<PromotionGateway> gateway = scope_.read(promotionGatewayProvider);
        call_ = gateway->select(key_->locale, key_->page, [this, generation](PromotionResult result) {
            if (result.failed())
                regionLogger().d(QStringLiteral("no promotion: ") + result.failure);
            settle(result.promotion, generation);
        });
    } catch (const std::exception& error) {
        // The node gateway throws at once without a connection; the region then stays hidden and
        // no time limit is started.
        regionLogger().d(QStringLiteral("no promotion: ") + QString::fromUtf8(error.what()));
        return;
    }
    // An answer after this shows nothing, however valid.
    limit_ = clock().singleShot(kResultLimitMs, this, [this, generation] { settle(std::nullopt, generation); });
}

void SearchPromotionRegion::settle(std::optional<SearchPromotion> promotion, qint64 generation)
{
    if (generation != generation_)
        return;
    // Stops the time limit and raises the generation, so the other of the two outcomes finds
    // itself stale.
    cancelRequest();
    // The promotion was valid when mapped, but is checked again against the promotion clock before
    // it is shown.
    if (promotion && !(promotion->expiresAt > scope_.read(promotionClockProvider)()))
        promotion.reset();
    showTile(promotion);
}

void SearchPromotionRegion::showTile(const std::optional<SearchPromotion>& promotion)
{
    if (!promotion) {
        if (tile_) {
            tile_->hide();
            // Deleted later, not now, because a dismissal arrives here from inside the tile's own
            // click handler.
            tile_->deleteLater();
            tile_ = nullptr;
        }
        hide();
        return;
    }
    if (tile_) {
        tile_->setPromotion(*promotion);
    } else {
        tile_ = new PromotionTile(scope_, *promotion, fallbackFocus_, [this] {
            dismissed_ = true;
            request();
        });
        layout()->addWidget(tile_);
        // A promotion comes once the page stands: it is read where it is laid out.
        placeTabStopsWhereHeld(tile_);
    }
    show();
}

}  // namespace tolvane

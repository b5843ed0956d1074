/*
 * Starts one SelectAds call and hands its answer to a callback as a PromotionResult. The returned
 * handle owns a QObject that is passed to the call, so dropping or cancelling the handle ends both
 * the call and its callback.
 */
#include "features/promotion/data/node/node_promotion_gateway.h"

#include "features/promotion/data/node/promotion_mapping.h"

#include "core/async/clock.h"

#include <QObject>
#include <QPointer>

namespace tolvane {

namespace ad = brivanta::facade::ad;

namespace {

constexpr const char* kSelectAds = "/brivanta.facade.ad.AdService/SelectAds";

// Owns the call: deleting the owner cancels it and drops its answer.
class NodePromotionCall final : public PromotionCall {
public:
    // QPointer turns null once the object is deleted, so a cancel followed by the destructor
    // deletes null, which does nothing.
    NodePromotionCall() : owner_(new QObject) {}
    ~NodePromotionCall() override { cancel(); }
    void cancel() override { delete owner_.data(); }
    QObject* owner() const { return owner_.data(); }

private:
    QPointer<QObject> owner_;
};

}  // namespace

std::unique_ptr<PromotionCall> NodePromotionGateway::select(const QString& locale, PromotionPage page,
    std::function<void(PromotionResult)> done)
{
    std::shared_ptr<GrpcChannel> target = channel();  // throws at once without a connection
    auto call = std::make_unique<NodePromotionCall>();
    startUnaryCall<ad::SelectAdsRequest, ad::SelectAdsResponse>(std::move(target), kSelectAds,
        promotionRequest(locale, page), withClientInterceptors(createCallOptions(kDeadline)), call->owner(),
        [done = std::move(done)](UnaryResult<ad::SelectAdsResponse> result) {
            if (!result.ok()) {
                done(PromotionResult{std::nullopt,
                    QStringLiteral("SelectAds failed with status %1").arg(int(result.status.error_code()))});
                return;
            }
            // The time is read when the answer arrives, so expiry is judged after the wait. An
            // answer refused by the mapping gives no promotion and an empty failure text.
            done(PromotionResult{mapSearchPromotion(result.response, clock().nowUtc()), {}});
        });
    return call;
}

}  // namespace tolvane

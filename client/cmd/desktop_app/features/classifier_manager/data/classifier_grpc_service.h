#pragma once

// The node agent's classifier facade, on plain domain values. Every call fails at once with
// StateError "gRPC service unavailable" while there is no channel, before a request is built. A
// reply's failing error record throws its public failure; a refusal without one (success or
// accepted false, a missing item) throws an AppError with the node agent's message or a fixed
// text; a failed call throws handleGrpcError's public failure.
//
//   QList<CategoryEntry> mine = co_await ClassifierGrpcService::instance().listMyCategories();
//   co_await service.voteReview(true, item.reviewId);

#include "features/classifier_manager/domain/classifier_models.h"

#include "core/services/base_grpc_service.h"
#include "core/services/capability_routing_scope.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class ClassifierGrpcService : public BaseGrpcService {
public:
    static ClassifierGrpcService& instance();
    using BaseGrpcService::BaseGrpcService;

    static constexpr std::chrono::seconds kSubmitTimeout{120};
    static constexpr int kReviewPageSize = 50;

    QCoro::Task<QList<CategoryEntry>> listMyCategories() const;
    // With `replacement`, the category it names (its label codes and model) is replaced.
    QCoro::Task<void> submitCategory(EmbeddingModelRef embeddingModel, QList<LabelNode> labels,
        QStringList sampleTexts, CapabilityRoutingScope scope, bool shared,
        std::optional<CategoryEntry> replacement = std::nullopt) const;
    QCoro::Task<void> removeCategory(EmbeddingModelRef embeddingModel, QStringList labelCodes,
        CapabilityRoutingScope scope) const;
    // The first page only.
    QCoro::Task<QList<ReviewItem>> listReviewItems() const;
    QCoro::Task<ReviewItem> getReviewItem(QString reviewId) const;
    QCoro::Task<void> voteReview(bool approve, QString reviewId) const;

protected:
    QString serviceName() const override { return QStringLiteral("ClassifierGrpcService"); }

private:
    void requireChannel() const;
    template <class Reply>
    void throwIfError(const Reply& reply) const;
};

} // namespace tolvane

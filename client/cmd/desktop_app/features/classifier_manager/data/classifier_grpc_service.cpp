/*
 * Offers the node agent's classifier service as coroutines that make one unary gRPC call each.
 * They share one path: requireChannel(), a request filled from the domain types, callUnary(), then
 * throwIfError() on the reply. Calls that the service can turn down also check the reply's own
 * flag or item. Failures thus reach the caller as exceptions, and a normal return means the reply
 * reported success.
 */
#include "features/classifier_manager/data/classifier_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/error_record.h"
#include "core/services/wire_record_list.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace fc = brivanta::facade::classifier;

namespace {

// gRPC addresses a method as /package.Service/Method, so name must match the service definition
// letter for letter. A misspelt name compiles and fails only when called.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.classifier.ClassifierService/") + name;
}

// The fallbacks are Chinese literals, hence fromUtf8(); they are used only when the reply's
// message is empty.
QString textOr(const std::string& message, const char* fallback)
{
    return message.empty() ? QString::fromUtf8(fallback) : QString::fromStdString(message);
}

} // namespace

ClassifierGrpcService& ClassifierGrpcService::instance()
{
    static ClassifierGrpcService service(NodeAgentConnector::instance());
    return service;
}

void ClassifierGrpcService::requireChannel() const
{
    try {
        // Called only for its exception; the result is dropped. Other exception types pass through
        // unchanged. The callers are coroutines, so the StateError appears when their task is
        // awaited.
        channel();
    } catch (const ChannelNotInitializedError&) {
        throw StateError(QStringLiteral("gRPC service unavailable"));
    }
}

// Must run before the other reply fields are read. A reply with an error may leave success at its
// default of false, and submitCategory() would then throw its general text in place of the real
// error.
template <class Reply>
void ClassifierGrpcService::throwIfError(const Reply& reply) const
{
    if (hasFailure(reply))
        throw handleCommonError(&reply.error());
}

QCoro::Task<QList<CategoryEntry>> ClassifierGrpcService::listMyCategories() const
{
    requireChannel();
    const auto reply = co_await callUnary<fc::ListMyCategoriesRequest, fc::ListMyCategoriesResponse>(
        method("ListMyCategories"), fc::ListMyCategoriesRequest{}, createCallOptions());
    throwIfError(reply);
    co_return wireRecordList<QList>(reply.categories(), CategoryEntry::fromPb);
}

// The arguments are taken by value because a coroutine keeps its parameters in its own frame;
// references to a caller's temporaries could dangle once the call suspends.
QCoro::Task<void> ClassifierGrpcService::submitCategory(EmbeddingModelRef embeddingModel, QList<LabelNode> labels,
    QStringList sampleTexts, CapabilityRoutingScope scope, bool shared, std::optional<CategoryEntry> replacement) const
{
    requireChannel();
    fc::SubmitCategoryRequest request;
    for (const LabelNode& label : labels)
        *request.add_labels() = label.toPb();
    for (const QString& text : sampleTexts)
        request.add_sample_texts(text.toStdString());
    *request.mutable_embedding_model() = embeddingModel.toPb();
    request.set_share_to_network(shared);
    *request.mutable_scope() = toRoutingScope(scope);
    // The category to replace is named by its label codes and embedding model alone. Without a
    // replacement the field stays unset, which the receiver can tell apart from an empty one.
    if (replacement) {
        auto* replaced = request.mutable_replacement();
        for (const LabelNode& label : replacement->labels)
            replaced->add_label_codes(label.code.toStdString());
        *replaced->mutable_embedding_model() = replacement->embeddingModel.toPb();
    }
    // Submitting has its own time limit, kSubmitTimeout, while the other calls use the default
    // options.
    const auto reply = co_await callUnary<fc::SubmitCategoryRequest, fc::SubmitCategoryResponse>(
        method("SubmitCategory"), std::move(request), createCallOptions(kSubmitTimeout));
    throwIfError(reply);
    if (!reply.success())
        throw AppError(textOr(reply.message(), "分类提交失败"));
}

QCoro::Task<void> ClassifierGrpcService::removeCategory(EmbeddingModelRef embeddingModel, QStringList labelCodes,
    CapabilityRoutingScope scope) const
{
    requireChannel();
    fc::RemoveCategoryRequest request;
    for (const QString& code : labelCodes)
        request.add_label_codes(code.toStdString());
    *request.mutable_embedding_model() = embeddingModel.toPb();
    *request.mutable_scope() = toRoutingScope(scope);
    const auto reply = co_await callUnary<fc::RemoveCategoryRequest, fc::RemoveCategoryResponse>(
        method("RemoveCategory"), std::move(request), createCallOptions());
    throwIfError(reply);
    if (!reply.success())
        throw AppError(QStringLiteral("分类删除失败"));
}

QCoro::Task<QList<ReviewItem>> ClassifierGrpcService::listReviewItems() const
{
    requireChannel();
    fc::ListReviewItemsRequest request;
    // Only page 1 is requested and no further request follows, so kReviewPageSize limits the list
    // as far as the service respects it.
    request.set_page(1);
    request.set_page_size(kReviewPageSize);
    const auto reply = co_await callUnary<fc::ListReviewItemsRequest, fc::ListReviewItemsResponse>(
        method("ListReviewItems"), std::move(request), createCallOptions());
    throwIfError(reply);
    co_return wireRecordList<QList>(reply.items(), ReviewItem::fromPb);
}

QCoro::Task<ReviewItem> ClassifierGrpcService::getReviewItem(QString reviewId) const
{
    requireChannel();
    fc::GetReviewItemRequest request;
    request.set_review_id(reviewId.toStdString());
    const auto reply = co_await callUnary<fc::GetReviewItemRequest, fc::GetReviewItemResponse>(
        method("GetReviewItem"), std::move(request), createCallOptions());
    throwIfError(reply);
    // Reading an unset protobuf message yields a default instance, so without this check a missing
    // item would come back as a blank ReviewItem.
    if (!reply.has_item())
        throw AppError(QStringLiteral("审核条目不存在"));
    co_return ReviewItem::fromPb(reply.item());
}

QCoro::Task<void> ClassifierGrpcService::voteReview(bool approve, QString reviewId) const
{
    requireChannel();
    fc::VoteReviewRequest request;
    request.set_review_id(reviewId.toStdString());
    request.set_vote(approve ? fc::REVIEW_VOTE_APPROVE : fc::REVIEW_VOTE_REJECT);
    request.set_reason("");
    const auto reply = co_await callUnary<fc::VoteReviewRequest, fc::VoteReviewResponse>(
        method("VoteReview"), std::move(request), createCallOptions());
    throwIfError(reply);
    // A vote can be turned down without an error in the reply, so accepted is checked separately
    // and the service's own message is preferred.
    if (!reply.accepted())
        throw AppError(textOr(reply.message(), "审核投票失败"));
}

} // namespace tolvane

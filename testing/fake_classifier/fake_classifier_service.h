/*
 * Declares the gRPC service that stands in for the classifier, with one macro line for each faked
 * method.
 */
#pragma once

// The classifier facade for tests: every method answers from its queue
// (`classifier.SubmitCategoryReplies.push(UnaryReply<SubmitCategoryResponse>::success(reply))`)
// and records its requests.

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/classifier/classifier.grpc.pb.h"

namespace tolvane::test {

namespace fake_fc = brivanta::facade::classifier;

class FakeClassifierService final : public fake_fc::ClassifierService::Service {
    // The first macro argument must match the RPC's name and also prefixes its reply queue, as in
    // ListMyCategoriesReplies, which useSampleClassifier fills. An RPC without a line here keeps
    // the generated base method, which answers UNIMPLEMENTED.
    TOLVANE_FAKE_UNARY(ListMyCategories, fake_fc::ListMyCategoriesRequest, fake_fc::ListMyCategoriesResponse)
    TOLVANE_FAKE_UNARY(SubmitCategory, fake_fc::SubmitCategoryRequest, fake_fc::SubmitCategoryResponse)
    TOLVANE_FAKE_UNARY(RemoveCategory, fake_fc::RemoveCategoryRequest, fake_fc::RemoveCategoryResponse)
    TOLVANE_FAKE_UNARY(ListReviewItems, fake_fc::ListReviewItemsRequest, fake_fc::ListReviewItemsResponse)
    TOLVANE_FAKE_UNARY(GetReviewItem, fake_fc::GetReviewItemRequest, fake_fc::GetReviewItemResponse)
    TOLVANE_FAKE_UNARY(VoteReview, fake_fc::VoteReviewRequest, fake_fc::VoteReviewResponse)
};

} // namespace tolvane::test

/*
 * Builds a complete approval review in memory, with fixed evidence and a recommendation the caller
 * may choose.
 */
#pragma once

// An automatic approval review with every piece of evidence the app trusts; tests spoil one
// piece at a time.

#include "brivanta/facade/llm/permissions.pb.h"

namespace tolvane::test {

// Returns a new message by value, so a test can spoil its own copy without affecting another test.
// Without an argument, the review recommends asking the user.
inline brivanta::facade::llm::RunApprovalReview trustedApprovalReview(
    brivanta::facade::llm::RunApprovalReviewRecommendation recommendation =
        brivanta::facade::llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_REQUIRE_USER_REVIEW)
{
    namespace llm = brivanta::facade::llm;
    llm::RunApprovalReview review;
    review.set_reviewer_kind(llm::RUN_APPROVAL_REVIEWER_KIND_HOST_RULES);
    review.set_recommendation(recommendation);
    review.set_advisory_only(true);
    review.set_host_policy_final(true);
    // The mutable accessors create the nested messages, so a test that wants one missing has to
    // clear it afterwards.
    auto* safety = review.mutable_parameter_safety();
    safety->set_validation_kind(llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE);
    safety->set_maximum_depth(2);
    safety->set_raw_values_excluded(true);
    safety->set_secret_values_excluded(true);
    auto* history = review.mutable_history_evidence();
    history->set_identity_scope(llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_PROJECT_CAPABILITY);
    history->set_observation_limit(100);
    history->set_advisory_only(true);
    return review;
}

} // namespace tolvane::test

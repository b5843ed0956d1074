#pragma once

// Whether a provider can serve as a project's automatic approval reviewer.

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ApprovalReviewerCompatibilityGateway {
public:
    virtual ~ApprovalReviewerCompatibilityGateway() = default;

    virtual QCoro::Task<llm::ApprovalReviewerCompatibilityStatus> validateApprovalReviewer(std::string providerId) = 0;
};

} // namespace tolvane

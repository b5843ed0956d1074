#pragma once

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <exception>
#include <string>

namespace tolvane {

// What both public failure types share: the public code with its diagnostic id, the retry flag,
// the filtered ids, and a text form that is always the safe fallback message.
class PublicFailure : public std::exception {
public:
    brivanta::client::common::ErrorCode code = brivanta::client::common::ERROR_CODE_INTERNAL_ERROR;
    bool retryable = false;
    QString featureId;
    QString permissionId;
    QString spaceId;

    QString diagnosticId() const;
    virtual QString safeFallbackMessage() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string what_;
};

} // namespace tolvane

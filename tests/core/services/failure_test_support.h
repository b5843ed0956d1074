/*
 * Builds failure inputs for the tests: client error records, access details, and gRPC statuses
 * whose binary details hold a serialized google.rpc.Status. An access detail reaches a status once
 * the caller serializes it and pairs the bytes with kDetailTypeUrl.
 */
#pragma once

#include "brivanta/client/common/common.pb.h"
#include "google/rpc/status.pb.h"

#include <grpcpp/support/status.h>

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

namespace tolvane::testing_support {

namespace bc = brivanta::client::common;

inline bc::Error errorRecord(int code, std::initializer_list<std::pair<const char*, const char*>> metadata = {})
{
    bc::Error error;
    // The cast checks nothing, so a test can pass a code by its plain number.
    error.set_code(static_cast<bc::ErrorCode>(code));
    // The word "secret" is what EveryKindOfErrorIsShownInTheLanguageInForce searches for, so raw
    // text reaching the screen fails there.
    error.set_message("raw service text <b>secret</b>");
    for (const auto& [key, value] : metadata)
        (*error.mutable_metadata())[key] = value;
    return error;
}

inline bc::GrpcAccessFailureDetail accessDetail(int code, std::string feature = {},
    std::string permission = {}, std::string space = {})
{
    bc::GrpcAccessFailureDetail detail;
    detail.set_code(static_cast<bc::ErrorCode>(code));
    detail.set_feature_id(std::move(feature));
    detail.set_permission_id(std::move(permission));
    detail.set_space_id(std::move(space));
    return detail;
}

// A status whose binary details carry the given google.protobuf.Any entries.
inline grpc::Status statusWithDetails(grpc::StatusCode code,
    std::initializer_list<std::pair<std::string, std::string>> anys)
{
    google::rpc::Status details;
    details.set_code(static_cast<int>(code));
    // Order is kept and the bytes are stored unchecked, so a test can put an undecodable entry
    // ahead of a good one.
    for (const auto& [typeUrl, value] : anys) {
        auto* any = details.add_details();
        any->set_type_url(typeUrl);
        any->set_value(value);
    }
    return grpc::Status(code, "raw transport text", details.SerializeAsString());
}

inline const std::string kDetailTypeUrl = "type.googleapis.com/brivanta.client.common.GrpcAccessFailureDetail";

} // namespace tolvane::testing_support

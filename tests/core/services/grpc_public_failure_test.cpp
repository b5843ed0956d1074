/*
 * Checks how a gRPC status becomes a public failure with a code, a kind, two flags and optional
 * ids. The status alone picks a default, which a table covers. An access detail inside the status
 * may then refine that default or add ids to it, and the GrpcAccessDetail tests mark where this
 * applies and where the default stays. Failures raised by the local transport bring their own
 * code. The last test compares whole messages, whose lines depend on the flags.
 */
#include "core/services/grpc_public_failure.h"

#include "failure_test_support.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace testing_support;
using GrpcKind = GrpcPublicFailureKind;
using grpc::StatusCode;

struct StatusCase {
    // A plain int, so the table can hold 20, a number that gRPC does not define.
    int status;
    int code;
    GrpcKind kind;
    bool retryable;
    // True when the request may have taken effect although no result came back; a timeout sets it,
    // a rejected argument does not.
    bool completionUnknown;
};

class GrpcStatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(GrpcStatusTable, MapsTheStatusToCodeKindAndFlags)
{
    const auto& c = GetParam();
    const auto failure = grpcPublicFailureFromError(grpc::Status(static_cast<StatusCode>(c.status), "x"));
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.retryable, c.retryable);
    EXPECT_EQ(failure.completionUnknown, c.completionUnknown);
    // The status has no details here, so there is nothing the ids could come from.
    EXPECT_TRUE(failure.featureId.isEmpty() && failure.permissionId.isEmpty() && failure.spaceId.isEmpty());
}

// Several statuses may share a row's result: 3 and 11 both give 1008, 6 and 10 both give 1006. OK,
// INTERNAL, DATA_LOSS and the undefined 20 end at 2000 with completion unknown, so even an OK
// status passed to the mapper yields a failure.
INSTANTIATE_TEST_SUITE_P(Table, GrpcStatusTable,
    ::testing::Values(StatusCase{1, 4002, GrpcKind::cancelled, false, false},
        StatusCase{2, 2014, GrpcKind::internal, false, true}, StatusCase{3, 1008, GrpcKind::invalidRequest, false, false},
        StatusCase{11, 1008, GrpcKind::invalidRequest, false, false}, StatusCase{4, 4003, GrpcKind::timeout, true, true},
        StatusCase{5, 1005, GrpcKind::notFound, false, false}, StatusCase{6, 1006, GrpcKind::conflict, true, false},
        StatusCase{10, 1006, GrpcKind::conflict, true, false}, StatusCase{7, 3006, GrpcKind::authorization, false, false},
        StatusCase{8, 2005, GrpcKind::resourceExhausted, true, false},
        StatusCase{9, 1010, GrpcKind::precondition, false, false}, StatusCase{12, 2001, GrpcKind::unsupported, false, false},
        StatusCase{14, 4001, GrpcKind::connection, true, true},
        StatusCase{16, 3004, GrpcKind::authentication, false, false},
        StatusCase{0, 2000, GrpcKind::internal, false, true}, StatusCase{13, 2000, GrpcKind::internal, false, true},
        StatusCase{15, 2000, GrpcKind::internal, false, true}, StatusCase{20, 2000, GrpcKind::internal, false, true}));

// The entry of another type is passed over and the search goes on to the second one. Its code 3011
// replaces the 3006 that PERMISSION_DENIED gives alone, and the kind changes with it. Ids are
// cleaned one by one: " kb.read " is trimmed, while "perm 1", with a space inside, becomes empty
// and leaves the other two in place.
TEST(GrpcAccessDetail, RefinesPermissionDeniedWithValidIds)
{
    const auto status = statusWithDetails(StatusCode::PERMISSION_DENIED,
        {{"type.googleapis.com/other.Thing", "garbage"},
            {kDetailTypeUrl, accessDetail(3011, " kb.read ", "perm 1", "space-7").SerializeAsString()}});
    const auto failure = grpcPublicFailureFromError(status);
    EXPECT_EQ(failure.code, bc::ERROR_CODE_SPACE_REQUIRED);
    EXPECT_EQ(failure.kind, GrpcKind::invalidRequest);
    EXPECT_FALSE(failure.retryable);
    EXPECT_FALSE(failure.completionUnknown);
    EXPECT_EQ(failure.featureId, QStringLiteral("kb.read"));
    EXPECT_EQ(failure.permissionId, QString());
    EXPECT_EQ(failure.spaceId, QStringLiteral("space-7"));
    EXPECT_EQ(failure.diagnosticId(), QStringLiteral("BV-3011"));
}

// The status is the same throughout, so a kind that differs from authorization must come from the
// detail's code. With 3010, for example, a denied call is reported as unsupported.
TEST(GrpcAccessDetail, KindsOfTheRefinedCodes)
{
    const std::pair<int, GrpcKind> cases[] = {{2010, GrpcKind::internal}, {2011, GrpcKind::internal}, {2012, GrpcKind::internal},
        {2013, GrpcKind::precondition}, {3010, GrpcKind::unsupported}, {3016, GrpcKind::authorization},
        {3006, GrpcKind::authorization}};
    for (const auto& [code, kind] : cases) {
        const auto failure = grpcPublicFailureFromError(statusWithDetails(StatusCode::PERMISSION_DENIED,
            {{kDetailTypeUrl, accessDetail(code, "f").SerializeAsString()}}));
        EXPECT_EQ(failure.code, code);
        EXPECT_EQ(failure.kind, kind) << code;
        EXPECT_EQ(failure.featureId, QStringLiteral("f"));
    }
}

// Each row expects the code its status has without a detail, 3006 for PERMISSION_DENIED and 1005
// for NOT_FOUND. In the row with two details the second is readable and holds 3011, yet the result
// stays 3006, because the search stops at the first detail that fails to decode.
TEST(GrpcAccessDetail, IgnoredWhenItDoesNotApplyOrCannotBeRead)
{
    struct Case {
        const char* why;
        grpc::Status status;
        int code;
    };
    const Case cases[] = {
        {"code outside the refinement set",
            statusWithDetails(StatusCode::PERMISSION_DENIED, {{kDetailTypeUrl, accessDetail(1004, "f").SerializeAsString()}}),
            3006},
        {"detail for another status", statusWithDetails(StatusCode::NOT_FOUND,
                                          {{kDetailTypeUrl, accessDetail(3011, "f").SerializeAsString()}}),
            1005},
        {"detail without a code", statusWithDetails(StatusCode::PERMISSION_DENIED, {{kDetailTypeUrl, ""}}), 3006},
        {"undecodable detail ends the search",
            statusWithDetails(StatusCode::PERMISSION_DENIED,
                {{kDetailTypeUrl, "\xff\xff\xff"}, {kDetailTypeUrl, accessDetail(3011).SerializeAsString()}}),
            3006},
        {"details that are no status", grpc::Status(StatusCode::PERMISSION_DENIED, "x", "\x0a\xff"), 3006},
        {"unknown detail code", statusWithDetails(StatusCode::PERMISSION_DENIED,
                                    {{kDetailTypeUrl, accessDetail(3009, "f").SerializeAsString()}}),
            3006},
    };
    for (const auto& c : cases) {
        const auto failure = grpcPublicFailureFromError(c.status);
        EXPECT_EQ(failure.code, c.code) << c.why;
        // Three rows carry the feature "f", so this catches a mapper that rejects the detail's
        // code but still takes its ids.
        EXPECT_TRUE(failure.featureId.isEmpty()) << c.why;
    }
}

// NOT_FOUND maps to 1005 alone, and the detail names 1005 too, so its ids are accepted. A detail
// with 3011 on the same status is ignored, as the test above shows.
TEST(GrpcAccessDetail, EqualCodeAppliesOutsidePermissionDenied)
{
    const auto failure = grpcPublicFailureFromError(statusWithDetails(StatusCode::NOT_FOUND,
        {{kDetailTypeUrl, accessDetail(1005, "", "", "s1").SerializeAsString()}}));
    EXPECT_EQ(failure.code, bc::ERROR_CODE_NOT_FOUND);
    EXPECT_EQ(failure.kind, GrpcKind::notFound);
    EXPECT_EQ(failure.spaceId, QStringLiteral("s1"));
}

TEST(LocalTransportFailure, MapsWithoutLookingForDetails)
{
    struct Case {
        bc::ErrorCode code;
        GrpcKind kind;
        bool retryable;
        bool completionUnknown;
    };
    const Case cases[] = {{bc::ERROR_CODE_HTTP2_PROTOCOL_ERROR, GrpcKind::connection, true, true},
        {bc::ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED, GrpcKind::connection, true, true},
        {bc::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE, GrpcKind::connection, true, false},
        {bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT, GrpcKind::timeout, true, false},
        {bc::ERROR_CODE_LOCAL_IDENTITY_MISMATCH, GrpcKind::connection, false, false},
        {bc::ERROR_CODE_LOCAL_CONNECTION_REPLACED, GrpcKind::connection, true, true}};
    for (const auto& c : cases) {
        // UNAVAILABLE is passed for each row. As a plain status it gives 4001 with both flags set,
        // so the differing codes, kinds and flags here come from the failure's own code.
        const auto failure = grpcPublicFailureFromError(LocalTransportFailure(StatusCode::UNAVAILABLE, c.code));
        EXPECT_EQ(failure.code, c.code);
        EXPECT_EQ(failure.kind, c.kind) << c.code;
        EXPECT_EQ(failure.retryable, c.retryable) << c.code;
        EXPECT_EQ(failure.completionUnknown, c.completionUnknown) << c.code;
    }
}

// UNAVAILABLE sets both flags, so the text asks for a refresh and allows a manual retry.
// PERMISSION_DENIED sets neither, so it says that no unconfirmed submission exists. Comparing the
// full text also shows that "dial tcp refused" stays out of the message.
TEST(GrpcPublicFailure, MessageLinesFollowTheFlags)
{
    EXPECT_EQ(grpcPublicFailureFromError(grpc::Status(StatusCode::UNAVAILABLE, "dial tcp refused")).safeFallbackMessage(),
        QStringLiteral("暂时无法连接本地服务，当前页面不会继续提交操作。请稍后重试或打开连接诊断\n"
                       "数据状态：结果需要刷新确认，已有结果不会仅因本提示被删除。\n"
                       "自动重试：不会自动重复提交；确认当前状态后可以手动重试。\n"
                       "下一步：先刷新状态，再决定是否重试或联系支持。（诊断编号：BV-4001）"));
    EXPECT_EQ(grpcPublicFailureFromError(grpc::Status(StatusCode::PERMISSION_DENIED, "")).safeFallbackMessage(),
        QStringLiteral("此操作被拒绝，但服务未提供具体原因。请携带诊断编号联系支持。\n"
                       "数据状态：本次请求没有未确认的远端提交，已有结果保持不变。\n"
                       "自动重试：不会自动重复提交本次操作。\n"
                       "下一步：按上方提示修正条件；问题持续时携带诊断编号联系支持。（诊断编号：BV-3006）"));
}

} // namespace
} // namespace tolvane

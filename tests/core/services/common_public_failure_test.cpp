/*
 * Checks how an error record from a reply becomes a failure fit to show to users. The record
 * helpers decide whether a code is present and whether it means failure;
 * commonPublicFailureFromError then derives the code, kind, retry flag, filtered ids and stream
 * facts, from which safeFallbackMessage builds the text. Records are mostly made by errorRecord
 * from a number and optional metadata. Several expectations compare whole messages, so a change of
 * wording has to be made here too.
 */
#include "core/services/common_public_failure.h"
#include "core/services/diagnostic_id.h"
#include "core/services/error_record.h"

#include "failure_test_support.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace testing_support;
using CommonKind = CommonPublicFailureKind;

// Lets a temporary record be passed in one expression, where the function under test takes a
// pointer that may be null.
CommonPublicFailure failureFor(const bc::Error& error)
{
    return commonPublicFailureFromError(&error);
}

TEST(DiagnosticId, PadsToFourDigitsAndTreatsUnspecifiedAsInternal)
{
    // The unspecified code borrows the internal error's number, so its id is BV-2000 and not
    // BV-0000. Success, code 1, is padded to 0001, and a five-digit code is kept whole rather than
    // cut.
    EXPECT_EQ(stableDiagnosticId(bc::ERROR_CODE_UNSPECIFIED), "BV-2000");
    EXPECT_EQ(stableDiagnosticId(bc::ERROR_CODE_SUCCESS), "BV-0001");
    EXPECT_EQ(stableDiagnosticId(bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT), "BV-4010");
    EXPECT_EQ(stableDiagnosticId(static_cast<bc::ErrorCode>(12345)), "BV-12345");
}

TEST(ErrorRecord, PresenceAndFailureFollowTheWire)
{
    bc::Error none;
    EXPECT_FALSE(hasCode(none));
    EXPECT_FALSE(isFailure(none));

    bc::Error zero;
    // The length is given explicitly because the second byte is zero and would otherwise end the
    // string. The parsed record then has its code field present with value zero, unlike the record
    // above, where the field is absent.
    ASSERT_TRUE(zero.ParseFromString(std::string("\x08\x00", 2)));
    EXPECT_TRUE(hasCode(zero));
    EXPECT_FALSE(isFailure(zero));

    EXPECT_FALSE(isFailure(errorRecord(1)));
    EXPECT_TRUE(isFailure(errorRecord(1008)));

    // 3009 is not assigned: it reads as no code, yet a reply carrying it has still failed.
    const bc::Error unknown = errorRecord(3009);
    EXPECT_FALSE(hasCode(unknown));
    EXPECT_EQ(errorCode(unknown), bc::ERROR_CODE_UNSPECIFIED);
    EXPECT_TRUE(isFailure(unknown));
}

TEST(ErrorRecord, HasFailureNeedsThePresentErrorField)
{
    struct Reply {
        bool present = false;
        bc::Error record;
        bool has_error() const { return present; }
        const bc::Error& error() const { return record; }
    };
    EXPECT_FALSE(hasFailure(Reply{}));
    // A present error field is not a failure by itself; code 1 means success.
    EXPECT_FALSE(hasFailure(Reply{true, errorRecord(1)}));
    EXPECT_TRUE(hasFailure(Reply{true, errorRecord(5001)}));
}

// One row of the table below: a numeric code with the kind and retry flag it must give.
struct ClassCase {
    int code;
    CommonKind kind;
    bool retryable;
};

class CommonClassification : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CommonClassification, MapsTheCodeToItsKindAndRetryFlag)
{
    const auto& c = GetParam();
    const auto failure = failureFor(errorRecord(c.code));
    EXPECT_EQ(failure.kind, c.kind) << c.code;
    EXPECT_EQ(failure.retryable, c.retryable) << c.code;
}

// The leading digit does not decide the kind: 5000 is notFound, 5007 plugin and 5002 internal. In
// these rows the retry flag goes with the kind: conflict, timeout, connection, resourceExhausted
// and plugin are retryable, the others are not.
INSTANTIATE_TEST_SUITE_P(Table, CommonClassification,
    ::testing::Values(ClassCase{1003, CommonKind::authentication, false}, ClassCase{3005, CommonKind::authentication, false},
        ClassCase{3016, CommonKind::authorization, false}, ClassCase{1004, CommonKind::authorization, false},
        ClassCase{1011, CommonKind::invalidRequest, false}, ClassCase{3011, CommonKind::invalidRequest, false},
        ClassCase{7060, CommonKind::notFound, false}, ClassCase{5000, CommonKind::notFound, false},
        ClassCase{7043, CommonKind::conflict, true}, ClassCase{4010, CommonKind::timeout, true},
        ClassCase{2004, CommonKind::timeout, true}, ClassCase{4012, CommonKind::connection, true},
        ClassCase{2002, CommonKind::connection, true}, ClassCase{8000, CommonKind::resourceExhausted, true},
        ClassCase{6005, CommonKind::resourceExhausted, true}, ClassCase{4011, CommonKind::security, false},
        ClassCase{4009, CommonKind::security, false}, ClassCase{5007, CommonKind::plugin, true},
        ClassCase{5002, CommonKind::internal, false}, ClassCase{2013, CommonKind::internal, false},
        ClassCase{3010, CommonKind::internal, false}, ClassCase{7002, CommonKind::internal, false},
        ClassCase{8009, CommonKind::internal, false}));

TEST(CommonPublicFailure, NoRecordNoCodeAndNeutralCodesAreInternal)
{
    bc::Error noCode;
    // Five inputs share one result: no record, a record without a code, code zero, the success
    // code and an unassigned number. Success ends up here as well, so callers test isFailure
    // before they build a failure.
    for (const CommonPublicFailure& failure : {commonPublicFailureFromError(nullptr),
             commonPublicFailureFromError(&noCode), failureFor(errorRecord(0)),
             failureFor(errorRecord(1)),
             failureFor(errorRecord(3009))}) {
        EXPECT_EQ(failure.code, bc::ERROR_CODE_INTERNAL_ERROR);
        EXPECT_EQ(failure.kind, CommonKind::internal);
        EXPECT_FALSE(failure.retryable);
        EXPECT_EQ(failure.diagnosticId(), "BV-2000");
    }
}

TEST(CommonPublicFailure, WholeMessageCodesStandAlone)
{
    // For these codes the text is one complete sentence group followed by the diagnostic id,
    // without the separate lines for data state, retry and next step that the next test expects.
    const auto context = failureFor(errorRecord(1011));
    EXPECT_EQ(context.safeFallbackMessage(),
        QStringLiteral("模型上下文不足，请缩短输入、减少工具或选择更大窗口模型。（诊断编号：BV-1011）"));
    const auto relay = failureFor(errorRecord(6005));
    EXPECT_EQ(relay.safeFallbackMessage(),
        QStringLiteral("Relay 流量额度不足，远端检索未完成；已有对话和结果会保留。请稍后手动重试或选择其他已授权来源，"
                       "不会自动重复提交。（诊断编号：BV-6005）"));
}

TEST(CommonPublicFailure, BuildsHeadlineStateRetryAndNextStepLines)
{
    // Code 4010 is a retryable timeout whose result is uncertain, so its lines ask for a refresh
    // and allow a manual retry. Code 1008 below states that the data is unchanged and asks for
    // corrected input. In both, the diagnostic id closes the last line.
    const bc::Error healthTimeout = errorRecord(4010);
    EXPECT_EQ(commonPublicFailureFromError(&healthTimeout).safeFallbackMessage(),
        QStringLiteral("本地服务未及时响应健康检查。正在恢复连接时请稍候；若持续失败，请打开连接诊断。\n"
                       "数据状态：结果需要刷新确认，已有结果不会仅因本提示被删除。\n"
                       "自动重试：不会自动重复提交；确认当前状态后可以手动重试。\n"
                       "下一步：先刷新状态，再决定是否重试或联系支持。（诊断编号：BV-4010）"));

    const bc::Error invalid = errorRecord(1008);
    const QString message = commonPublicFailureFromError(&invalid).safeFallbackMessage();
    EXPECT_EQ(message,
        QStringLiteral("提交的信息无效，本次操作未执行。请检查输入后重试\n"
                       "数据状态：本次操作未完成，原有数据保持不变。\n"
                       "自动重试：不会自动重复提交本次操作。\n"
                       "下一步：按上方提示修正条件；问题持续时携带诊断编号联系支持。（诊断编号：BV-1008）"));
    EXPECT_FALSE(message.contains(QStringLiteral("secret")));
}

TEST(CommonPublicFailure, IdsPassTheIdentifierFilter)
{
    const QString longId(129, QLatin1Char('a'));
    struct Case {
        const char* feature;
        const char* ability;
        QString expected;
    };
    // The feature id is tried first and the ability id is the fallback. " abc " is trimmed and
    // accepted, "-starts-with-dash" is refused so "ability_ok" takes its place, and when both are
    // refused the result is empty.
    const Case cases[] = {
        {" abc ", "", QStringLiteral("abc")},
        {"kb.search:v1-x_y", "", QStringLiteral("kb.search:v1-x_y")},
        {"-starts-with-dash", "ability_ok", QStringLiteral("ability_ok")},
        {"has space", "", QString()},
        {"<script>", "also bad!", QString()},
    };
    for (const auto& c : cases) {
        const bc::Error error = errorRecord(1004, {{"feature_id", c.feature}, {"ability_id", c.ability}});
        EXPECT_EQ(commonPublicFailureFromError(&error).featureId, c.expected) << c.feature;
    }
    // Kept in a named string because c_str() below points into it while the record is built.
    const std::string tooLong = longId.toStdString();
    const bc::Error error = errorRecord(1004, {{"feature_id", tooLong.c_str()}, {"permission_id", "perm.read"},
                                                  {"space_id", "space 1"}});
    const auto failure = commonPublicFailureFromError(&error);
    // The 129-character id is refused as a whole, not shortened, and there is no ability id to
    // fall back on.
    EXPECT_EQ(failure.featureId, QString());
    EXPECT_EQ(failure.permissionId, QStringLiteral("perm.read"));
    // Each id is filtered on its own: the inner space empties this one while the permission id
    // beside it survives.
    EXPECT_EQ(failure.spaceId, QString());
}

TEST(CommonPublicFailure, StreamFactsAreReadOnlyWhenInterrupted)
{
    // The flag is compared case-sensitively, so "TRUE" does not count, and the received count of 3
    // is then ignored and stays 0.
    const bc::Error upperCase = errorRecord(5001, {{"plugin_stream_interrupted", "TRUE"}, {"received_messages", "3"}});
    const auto notInterrupted = commonPublicFailureFromError(&upperCase);
    EXPECT_FALSE(notInterrupted.pluginStreamInterrupted);
    EXPECT_EQ(notInterrupted.receivedMessages, 0);
    EXPECT_FALSE(notInterrupted.safeFallbackMessage().contains(QStringLiteral("流状态")));

    struct Case {
        // An initializer_list only refers to its elements, so the rows have to be braced in place
        // within the array that keeps them alive.
        std::initializer_list<std::pair<const char*, const char*>> metadata;
        QString line;
    };
    // " 3 " is trimmed and read as three received parts. A replay from the start is offered when
    // nothing was received or sent and both replay flags are "true". The third row, with two
    // messages sent and no received count, gets the unknown-progress text, and so does the fourth,
    // whose "-4" and "x" are not usable counts.
    const Case cases[] = {
        {{{"plugin_stream_interrupted", "true"}, {"received_messages", " 3 "}},
            QStringLiteral("流状态：组件在返回 3 段结果后中断；已返回内容不会自动重复，未完成部分需要重新提交。")},
        {{{"plugin_stream_interrupted", "true"}, {"received_messages", "0"}, {"replay_from_start", "true"},
             {"replay_request_available", "true"}, {"sent_messages", "0"}},
            QStringLiteral("流状态：组件在返回结果前中断；保留了安全的请求快照，可以从头手动重试。")},
        {{{"plugin_stream_interrupted", "true"}, {"replay_from_start", "true"},
             {"replay_request_available", "true"}, {"sent_messages", "2"}},
            QStringLiteral("流状态：组件流已中断，无法确认远端处理进度；不会自动重复提交。")},
        {{{"plugin_stream_interrupted", "true"}, {"received_messages", "-4"}, {"sent_messages", "x"}},
            QStringLiteral("流状态：组件流已中断，无法确认远端处理进度；不会自动重复提交。")},
    };
    for (const auto& c : cases) {
        const bc::Error error = errorRecord(5001, c.metadata);
        const QString message = commonPublicFailureFromError(&error).safeFallbackMessage();
        // Only the end of the message is compared: the stream line must stand on a line of its own
        // after the general ones, and the diagnostic id follows it.
        EXPECT_TRUE(message.endsWith(QStringLiteral("\n") + c.line + QStringLiteral("（诊断编号：BV-5001）")))
            << message.toStdString();
    }
}

} // namespace
} // namespace tolvane

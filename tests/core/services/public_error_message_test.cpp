/*
 * Checks that the text shown for an error is a fixed one and never the raw error text. A table
 * wraps different failures in exception pointers and takes the expected text from the failure
 * builders, so the message function has to agree with them. The other tests cover the text a
 * failure gives as a plain exception, and how a translated text gets its error code.
 */
#include "core/services/common_public_failure.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/public_error_message.h"

#include "failure_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using namespace testing_support;

QString internalMessage()
{
    // A null record gives the general failure. The table expects its text for whatever has no
    // message of its own: a plain exception, a thrown int and an empty pointer.
    return commonPublicFailureFromError(nullptr).safeFallbackMessage();
}

TEST(PublicErrorMessage, EveryKindOfThrownValueGivesAFixedText)
{
    // The word "secret" is planted here and in the plain exception below, so that the loop can
    // tell when raw text leaks into a message.
    const grpc::Status unavailable(grpc::StatusCode::UNAVAILABLE, "connect failed: secret-host:1234");
    const bc::Error record = errorRecord(1005);
    struct Case {
        const char* what;
        std::exception_ptr error;
        QString expected;
    };
    // A raw gRPC status and the public failure already made from it must read the same. A
    // readiness timeout must read like a local transport failure with status UNAVAILABLE and the
    // same error code.
    const Case cases[] = {
        {"gRPC error", std::make_exception_ptr(GrpcError(unavailable)),
            grpcPublicFailureFromError(unavailable).safeFallbackMessage()},
        {"public gRPC failure", std::make_exception_ptr(grpcPublicFailureFromError(unavailable)),
            grpcPublicFailureFromError(unavailable).safeFallbackMessage()},
        {"public common failure", std::make_exception_ptr(commonPublicFailureFromError(&record)),
            commonPublicFailureFromError(&record).safeFallbackMessage()},
        {"error record", std::make_exception_ptr(record), commonPublicFailureFromError(&record).safeFallbackMessage()},
        {"readiness timeout", std::make_exception_ptr(LocalReadinessTimeout(bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT)),
            grpcPublicFailureFromError(LocalTransportFailure(grpc::StatusCode::UNAVAILABLE,
                                           bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT))
                .safeFallbackMessage()},
        {"plain exception", std::make_exception_ptr(std::runtime_error("/home/user/secret.txt not found")),
            internalMessage()},
        {"non-exception value", std::make_exception_ptr(42), internalMessage()},
        {"no error at all", std::exception_ptr(), internalMessage()},
    };
    for (const auto& c : cases) {
        const QString message = publicErrorMessage(c.error);
        EXPECT_EQ(message, c.expected) << c.what;
        EXPECT_FALSE(message.contains(QStringLiteral("secret"))) << c.what;
    }
    // The table compares one function with another, so these literals pin down the wording itself.
    EXPECT_TRUE(internalMessage().endsWith(QStringLiteral("（诊断编号：BV-2000）")));
    EXPECT_TRUE(publicErrorMessage(std::make_exception_ptr(LocalReadinessTimeout(bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT)))
                    .startsWith(QStringLiteral("本地服务未及时响应健康检查。")));
}

TEST(PublicErrorMessage, FailuresThrownAsExceptionsReadAsTheirSafeText)
{
    const auto failure = grpcPublicFailureFromError(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "raw"));
    // Reading through the base class shows that a handler which knows only std::exception gets the
    // safe text too. The bytes are UTF-8 and are decoded as such.
    const std::exception& asException = failure;
    EXPECT_EQ(QString::fromUtf8(asException.what()), failure.safeFallbackMessage());
}

TEST(SpecificErrorMessage, TranslatesTheTableTextAndAddsTheUnpaddedCode)
{
    QString askedKey;
    // Returning the fallback exposes the built-in text, and the noted key shows what was looked
    // up: code 3016 ends both the key and the message.
    const auto translate = [&](const QString& key, const QString& fallback) {
        askedKey = key;
        return fallback;
    };
    EXPECT_EQ(specificErrorMessage(bc::ERROR_CODE_SPACE_ACCESS_DENIED, translate),
        QStringLiteral("当前账号无权访问此空间。请切换空间或联系空间管理员。 (BV-3016)"));
    EXPECT_EQ(askedKey, QStringLiteral("common.failure.code.3016"));

    // This translation holds no code, yet the result ends in (BV-3016): the suffix is added after
    // translating.
    const auto english = [](const QString&, const QString&) { return QStringLiteral("No access to this space."); };
    EXPECT_EQ(specificErrorMessage(bc::ERROR_CODE_SPACE_ACCESS_DENIED, english),
        QStringLiteral("No access to this space. (BV-3016)"));
    EXPECT_EQ(specificErrorMessage(bc::ERROR_CODE_NOT_FOUND, translate), std::nullopt);
}

} // namespace
} // namespace tolvane

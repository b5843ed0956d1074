#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

#include "failure_test_support.h"
#include "testing/coro/wait_for_task.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace testing_support;

// Every public failure the app can word: each gRPC status, each classified or specially worded
// code, and the three stream facts.
QStringList everyFailureMessage()
{
    QStringList messages;
    for (int status = 0; status <= 16; ++status) {
        messages << grpcPublicFailureFromError(grpc::Status(static_cast<grpc::StatusCode>(status), "x")).safeFallbackMessage();
    }
    const int codes[] = {1000, 1003, 1004, 1005, 1006, 1007, 2000, 2004, 2010, 2011, 2012, 2013, 2014, 3000, 3006,
        3010, 3011, 3013, 3014, 3015, 3016, 4001, 4006, 4007, 4008, 4009, 4010, 4011, 4012, 5001};
    for (int code : codes) {
        const bc::Error error = errorRecord(code);
        messages << commonPublicFailureFromError(&error).safeFallbackMessage();
    }
    for (const auto& metadata : {std::initializer_list<std::pair<const char*, const char*>>{
                                     {"plugin_stream_interrupted", "true"}, {"received_messages", "3"}},
             {{"plugin_stream_interrupted", "true"}, {"replay_from_start", "true"}, {"replay_request_available", "true"},
                 {"sent_messages", "0"}},
             {{"plugin_stream_interrupted", "true"}}}) {
        const bc::Error error = errorRecord(5001, metadata);
        messages << commonPublicFailureFromError(&error).safeFallbackMessage();
    }
    for (const bc::ErrorCode code : {bc::ERROR_CODE_LLM_CONTEXT_WINDOW_EXCEEDED, bc::ERROR_CODE_RELAY_TRAFFIC_QUOTA_EXCEEDED}) {
        const bc::Error error = errorRecord(int(code));
        messages << commonPublicFailureFromError(&error).safeFallbackMessage();
    }
    return messages;
}

class FailureTextsLanguage : public ::testing::Test {
protected:
    ~FailureTextsLanguage() override { setEffectiveTranslationTable(nullptr); }
    void use(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
    }
};

// The Chinese tables hold the texts the code words without a table, line for line; in English no
// line of any failure keeps a Chinese character.
TEST_F(FailureTextsLanguage, EveryFailureReadsInTheChosenLanguage)
{
    const QStringList untranslated = everyFailureMessage();
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_EQ(everyFailureMessage(), untranslated);

    use(brivanta::common::LANGUAGE_EN_US);
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    const QStringList english = everyFailureMessage();
    for (const QString& message : english) {
        EXPECT_FALSE(message.contains(chinese)) << message.toStdString();
    }
    EXPECT_TRUE(english.first().endsWith(QStringLiteral(" (diagnostic ID: BV-2000)"))) << english.first().toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral(
        "The local service cannot be reached right now; this page will not submit anything further. Retry later or "
        "open the connection diagnostics\nData: refresh to confirm the result; existing results are not deleted because "
        "of this message.\nRetry: nothing is resubmitted automatically; you can retry once you have checked the current "
        "state.\nNext: refresh the state first, then decide whether to retry or contact support. (diagnostic ID: BV-4001)")));
}

} // namespace
} // namespace tolvane

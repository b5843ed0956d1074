#include "core/feedback/app_feedback_notifier.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/services/failure_texts.h"
#include "core/file/file_system_error.h"
#include "core/utils/app_errors.h"

#include "failure_test_support.h"
#include "testing/coro/wait_for_task.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"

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
        "open the connection diagnostics\nData status: refresh to confirm the result; existing results are not deleted because "
        "of this message.\nAutomatic retry: nothing is resubmitted automatically; you can retry once you have checked the current "
        "state.\nNext: refresh the state first, then decide whether to retry or contact support. (diagnostic ID: BV-4001)")));
}

// A failure's message that tells what became of the data and whether it is sent again does so in
// the words an error notice knows in every table, so the notice adds no guidance of its own under
// it in any language (in English it showed the advice twice).
TEST_F(FailureTextsLanguage, AFailureCarriesItsGuidanceInEveryLanguageAsInChinese)
{
    use(brivanta::common::LANGUAGE_ZH_CN);
    const QStringList chinese = everyFailureMessage();
    int guided = 0;
    for (const QString& message : chinese) {
        guided += AppFeedbackNotifier::carriesGuidance(message);
    }
    EXPECT_GT(guided, 20) << "the failures that tell their guidance";
    for (const auto language : {brivanta::common::LANGUAGE_ZH_TW, brivanta::common::LANGUAGE_EN_US}) {
        use(language);
        const QStringList messages = everyFailureMessage();
        ASSERT_EQ(messages.size(), chinese.size());
        for (qsizetype i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(AppFeedbackNotifier::carriesGuidance(messages[i]), AppFeedbackNotifier::carriesGuidance(chinese[i]))
                << int(language) << ": " << messages[i].toStdString();
        }
    }
}

// A failure's message already on a screen when the language changes is worded again, each line
// and the diagnostic id, as a switch does with the texts it finds there.
TEST_F(FailureTextsLanguage, AShownFailureFollowsASwitch)
{
    use(brivanta::common::LANGUAGE_ZH_CN);
    const QStringList shown = everyFailureMessage();
    use(brivanta::common::LANGUAGE_EN_US);
    const QStringList english = everyFailureMessage();
    ASSERT_EQ(shown.size(), english.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(TranslatedTexts::retranslate(shown[i]), english[i]) << shown[i].toStdString();
    }
}

// A code's own headline with its number, as the connection diagnostics show it, follows a switch
// too (the settings page showed "本地服务地址尚未就绪… (BV-4008)" in English).
TEST_F(FailureTextsLanguage, ACodesOwnHeadlineFollowsASwitch)
{
    const auto translate = [](const QString& key, const QString& fallback) { return tr(key, fallback); };
    ASSERT_FALSE(specificErrorTexts().empty());
    for (const auto& [code, text] : specificErrorTexts()) {
        use(brivanta::common::LANGUAGE_ZH_CN);
        const std::optional<QString> shown = specificErrorMessage(code, translate);
        ASSERT_TRUE(shown.has_value()) << int(code);
        use(brivanta::common::LANGUAGE_EN_US);
        const std::optional<QString> english = specificErrorMessage(code, translate);
        const std::optional<QString> again = TranslatedTexts::retranslate(*shown);
        ASSERT_TRUE(again.has_value()) << shown->toStdString();
        EXPECT_EQ(again->toStdString(), english->toStdString());
        EXPECT_TRUE(english->endsWith(QStringLiteral(" (BV-%1)").arg(int(code)))) << english->toStdString();
    }
}

// Every kind of error a screen may be handed, raised while the Chinese table is in force: in
// English none shows a Chinese character, the error's own text never shows, and a text of the
// tables follows the switch.
TEST_F(FailureTextsLanguage, EveryKindOfErrorIsShownInTheLanguageInForce)
{
    use(brivanta::common::LANGUAGE_ZH_CN);
    const bc::Error record = errorRecord(1005);
    const std::pair<const char*, std::exception_ptr> errors[] = {
        {"raised with a shown text", std::make_exception_ptr(shownError<StateError>("file.output.no_free_name", "无法生成不覆盖已有文件的输出路径"))},
        {"file error with a shown text",
         std::make_exception_ptr(FileSystemError(shownError("file.output.folder_failed", "无法创建输出目录"), QStringLiteral("/secret/a")))},
        {"worded by tr() where raised",
         std::make_exception_ptr(FormatError(tr(QStringLiteral("file.output.path_required"), QStringLiteral("输出文件不能为空"))))},
        {"own error written for the log", std::make_exception_ptr(StateError(QStringLiteral("secret 目录尚未初始化")))},
        {"library error", std::make_exception_ptr(std::runtime_error("secret 读取失败"))},
        {"public failure", std::make_exception_ptr(commonPublicFailureFromError(&record))},
        {"no error", std::exception_ptr()},
    };
    use(brivanta::common::LANGUAGE_EN_US);
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    QStringList shown;
    for (const auto& [what, error] : errors) {
        const QString text = publicErrorMessage(error);
        EXPECT_FALSE(text.contains(chinese)) << what << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("secret"))) << what << ": " << text.toStdString();
        shown << text;
    }
    EXPECT_EQ(shown.mid(0, 3), (QStringList{QStringLiteral("No output name is left that would not overwrite an existing file"),
                                            QStringLiteral("The output folder cannot be created"),
                                            QStringLiteral("No output file was given")}));
    EXPECT_TRUE(shown[3].endsWith(QStringLiteral("(diagnostic ID: BV-2000)"))) << shown[3].toStdString();
}

} // namespace
} // namespace tolvane

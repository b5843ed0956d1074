/*
 * Checks how the notifier turns a call into the one event it holds as state, and which help an
 * error gets on the way. A call replaces the state and signals a change, even when the text is the
 * same as before. Errors take an extra path: the id is normalised, then id and guidance are left
 * out if the message already has them or if its text tells of a fault in the user's own file or
 * audio device. The guidance lines themselves are checked apart from the notifier.
 */
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/feedback_guidance.h"
#include "core/i18n/tr.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Outer spaces are cut and letters raised to upper case, then the whole text must be BV- and four
// digits. So "  bv-3010 " gives BV-3010, while five digits, three digits or words in front fall
// back to BV-2000, as do a missing and an empty id.
TEST(AppFeedbackNotifierTest, DiagnosticIdNormalisation)
{
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "BV-2000"},
        {QStringLiteral(""), "BV-2000"},
        {QStringLiteral("  bv-3010 "), "BV-3010"},
        {QStringLiteral("BV-4006"), "BV-4006"},
        {QStringLiteral("BV-30100"), "BV-2000"},
        {QStringLiteral("error BV-3010"), "BV-2000"},
        {QStringLiteral("BV-301"), "BV-2000"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(AppFeedbackNotifier::normalizeDiagnosticId(input), QLatin1String(expected))
            << input.value_or(QStringLiteral("<none>")).toStdString();
    }
}

// An empty expectedId means the event must carry no id, because the message already quotes one.
struct ErrorCase {
    QString message;
    std::optional<QString> diagnosticId;
    std::optional<QString> expectedId;
    bool expectGuidance;
};

TEST(AppFeedbackNotifierTest, ErrorCarriesExactlyOneIdAndGuidanceUnlessTheTextHasThem)
{
    // In the first row the text holds BV-3010, so the given BV-4006 is dropped and the user sees
    // one id. One guidance label in the text is not enough to leave the guidance out: the fourth
    // row has the data status and still gets it, the fifth has data status and retry, in two
    // languages, and does not. In the last row BV-3010 is glued to a letter, so it does not count
    // as an id.
    const ErrorCase cases[] = {
        {QStringLiteral("保存失败 (BV-3010)"), QStringLiteral("BV-4006"), std::nullopt, true},
        {QStringLiteral("保存失败"), std::nullopt, QStringLiteral("BV-2000"), true},
        {QStringLiteral("保存失败"), QStringLiteral(" bv-4006"), QStringLiteral("BV-4006"), true},
        {QStringLiteral("数据状态：未变"), std::nullopt, QStringLiteral("BV-2000"), true},
        {QStringLiteral("Data status: x\n自動重試：y"), std::nullopt, QStringLiteral("BV-2000"), false},
        {QStringLiteral("XBV-3010 glued"), std::nullopt, QStringLiteral("BV-2000"), true},
    };
    // One notifier serves all rows, so nothing of an earlier event may stay behind in the next.
    AppFeedbackNotifier notifier;
    for (const ErrorCase& c : cases) {
        notifier.error(c.message, {.diagnosticId = c.diagnosticId});
        const auto& event = notifier.state();
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->severity, AppFeedbackSeverity::error);
        EXPECT_EQ(event->message, c.message);
        EXPECT_EQ(event->diagnosticId, c.expectedId) << c.message.toStdString();
        EXPECT_EQ(event->errorGuidance.has_value(), c.expectGuidance) << c.message.toStdString();
    }
}

// A file the user can see to (gone, a folder, not readable), or a microphone or speaker that is not
// there, is told by that alone, also inside a tool's failure text: no advice to refresh or ask
// support, no id to quote. An input/output
// fault, which the user cannot tell apart from the system's own, keeps both.
TEST(AppFeedbackNotifierTest, AFaultOfTheUsersOwnFileNamesOnlyTheFile)
{
    const QList<QPair<QString, QVariant>> name{{QStringLiteral("name"), QStringLiteral("a.pdf")}};
    // Kept in a variable because the next table uses it twice: alone, and as the {error} inside
    // another translated text, where its origin must still be recognised.
    const QString missing = tr(QStringLiteral("file.read.missing"), QStringLiteral("找不到文件 {name}"), name);
    struct Case {
        const char* name;
        QString message;
        bool systemFault;
    };
    // The last row spells out the words of the missing file text but was not made by tr, and it
    // keeps id and guidance. The wording alone therefore does not decide; the text has to come
    // from the translation table.
    const Case cases[] = {
        {"missing file", missing, false},
        {"missing file inside a tool's failure",
         tr(QStringLiteral("video_tools.feedback.split_failed"), QStringLiteral("拆分失败：{error}"),
            {{QStringLiteral("error"), missing}}),
         false},
        {"folder not writable", tr(QStringLiteral("file.write.denied"), QStringLiteral("没有写入 {name} 的权限"), name), false},
        {"input/output fault", tr(QStringLiteral("file.read.io_failed"), QStringLiteral("读取 {name} 时出错"), name), true},
        {"no audio device, inside a failure",
         tr(QStringLiteral("chat.input.speech.error_with_reason"), QStringLiteral("语音输入暂不可用：{reason}"),
            {{QStringLiteral("reason"), tr(QStringLiteral("voice.audio_device_unavailable"), QStringLiteral("本机音频输入或输出设备不可用"))}}),
         false},
        {"a literal", QStringLiteral("找不到文件 a.pdf"), true},
    };
    AppFeedbackNotifier notifier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row passes an id, so an event without one shows that the notifier took it away.
        notifier.error(c.message, {.diagnosticId = QStringLiteral("BV-3010")});
        const auto& event = notifier.state();
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->message, c.message);
        EXPECT_EQ(event->diagnosticId.has_value(), c.systemFault);
        EXPECT_EQ(event->errorGuidance.has_value(), c.systemFault);
    }
}

TEST(AppFeedbackNotifierTest, EveryPublicationIsANewEvent)
{
    AppFeedbackNotifier notifier;
    int changes = 0;
    QObject::connect(&notifier, &NotifierBase::changed, [&] { ++changes; });
    // Before the first publication there is no event at all.
    EXPECT_FALSE(notifier.state().has_value());
    notifier.info(QStringLiteral("same"));
    notifier.info(QStringLiteral("same"));
    notifier.success(QStringLiteral("done"), {.title = QStringLiteral("t")});
    EXPECT_EQ(changes, 3);
    // Ids count publications from 1: two equal infos and one success make 3, so a listener can
    // tell equal messages apart by id.
    EXPECT_EQ(notifier.state()->id, 3);
    EXPECT_EQ(notifier.state()->title, QStringLiteral("t"));
    // The BV-2000 fallback belongs to errors; a success told without an id stays without one.
    EXPECT_FALSE(notifier.state()->diagnosticId.has_value());
}

TEST(AppFeedbackGuidanceTest, DefaultsGiveUnknownNotAutomaticRefresh)
{
    // The order is fixed: data status, automatic retry, next step. With no options the lines
    // promise neither a known result nor a retry, and with automatic retry the next step becomes
    // waiting.
    const QStringList lines = feedbackGuidanceLines({});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("数据状态：结果暂时无法确认，请以刷新后的状态为准。"));
    EXPECT_EQ(lines[1], QStringLiteral("自动重试：不会自动重复提交本次操作。"));
    EXPECT_EQ(lines[2], QStringLiteral("下一步：先刷新状态，再决定是否重试或联系支持。"));
    const QStringList automatic = feedbackGuidanceLines(
        {AppFeedbackDataState::unchanged, AppFeedbackRetryState::automatic});
    EXPECT_EQ(automatic[0], QStringLiteral("数据状态：本次操作未修改原有数据。"));
    EXPECT_EQ(automatic[2], QStringLiteral("下一步：等待自动重试；长时间无变化时刷新状态或联系支持。"));
}

TEST(AppFeedbackNotifierTest, ATellPublishesInTheWeightItIsGiven)
{
    for (const AppFeedbackSeverity severity : {AppFeedbackSeverity::success, AppFeedbackSeverity::info,
                                               AppFeedbackSeverity::warning, AppFeedbackSeverity::error}) {
        // A new notifier for each severity, so the state read below can come from this tell alone.
        AppFeedbackNotifier feedback;
        feedback.tell(severity, QStringLiteral("said"));
        ASSERT_TRUE(feedback.state());
        EXPECT_EQ(feedback.state()->severity, severity);
        EXPECT_EQ(feedback.state()->message, QStringLiteral("said"));
    }
}

}  // namespace
}  // namespace tolvane

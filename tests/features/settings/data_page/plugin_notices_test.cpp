/*
 * Checks how plugin notice texts are verified and how the card lists and opens them, with a
 * scripted service in place of the real one. The first tests call the digest and UTF-8 check and
 * the choice of the primary document directly. The card tests override the service provider, build
 * the card and let its list load while events are processed. They then click the open button and
 * wait for openSettled before looking for the document or the feedback.
 */
#include "features/settings/data_page/notices/plugin_notice_service.h"
#include "features/settings/data_page/notices/plugin_notices_card.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tolvane {
namespace {


// Turns a FormatError into its message so a test can compare the reason for a refusal. Content
// that passes gives "accepted", and exceptions of other types go through.
QString refusalOf(const QString& expected, const QString& received, const QByteArray& content)
{
    try {
        checkedNoticeText(expected, received, content);
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("accepted");
}

TEST(PluginNoticeText, TheDigestMustMatchExactlyAndTheTextBeStrictUtf8)
{
    const QString digest(64, QLatin1Char('a'));
    EXPECT_EQ(checkedNoticeText(digest, digest, QByteArray("许可证 text")), QStringLiteral("许可证 text"));
    // The digests are compared as strings: the same hex digits in upper case are refused.
    EXPECT_EQ(refusalOf(digest, digest.toUpper(), "x"), QStringLiteral("Plugin notice digest changed"));
    // Only the last of the 64 characters differs, so a comparison of prefixes would not be enough.
    EXPECT_EQ(refusalOf(digest, QString(63, QLatin1Char('a')) + QLatin1Char('b'), "x"),
        QStringLiteral("Plugin notice digest changed"));
    // The bytes 0xff and 0xfe occur nowhere in UTF-8; they must be refused, not replaced.
    EXPECT_EQ(refusalOf(digest, digest, QByteArray("bad \xff\xfe bytes")), QStringLiteral("Plugin notice is not valid UTF-8"));
    // The lead byte 0xe8 calls for two more bytes and only one follows, as when a text is cut
    // inside a character.
    EXPECT_EQ(refusalOf(digest, digest, QByteArray("cut \xe8\xae")), QStringLiteral("Plugin notice is not valid UTF-8"));
}

TEST(PluginNoticePrimaryDocument, ThirdPartyFileThenMarkdownThenFirst)
{
    using Doc = InstalledPluginNoticeDocumentView;
    const Doc text{QStringLiteral("LICENSE.txt"), {}};
    const Doc upper{QStringLiteral("NOTICE.MD"), {}};
    const Doc nvidia{QStringLiteral("THIRD-PARTY-NOTICES-NVIDIA.md"), {}};
    EXPECT_FALSE(primaryNoticeDocument({}));
    // The third-party file wins although it stands last and another Markdown file comes before it.
    EXPECT_EQ(primaryNoticeDocument({text, upper, nvidia}), nvidia);
    // The upper-case MD extension counts as Markdown too, so this file goes before the text file
    // listed first.
    EXPECT_EQ(primaryNoticeDocument({text, upper}), upper);
    EXPECT_EQ(primaryNoticeDocument({text}), text);
}

class ScriptedNotices final : public PluginNoticeService {
public:
    bool listFails = false;
    QList<InstalledPluginNoticeBundleView> bundles;
    // Left unset, it makes readNotice fail with the same error that a changed digest gives.
    std::optional<QString> text;

    QCoro::Task<QList<InstalledPluginNoticeBundleView>> listNotices() const override
    {
        if (listFails) {
            throw std::runtime_error("down");
        }
        const auto copy = bundles;
        co_return copy;
    }
    QCoro::Task<QString> readNotice(InstalledPluginNoticeBundleView, InstalledPluginNoticeDocumentView) const override
    {
        if (!text) {
            throw FormatError(QStringLiteral("Plugin notice digest changed"));
        }
        const QString copy = *text;
        co_return copy;
    }
};

class NoticesCard : public ::testing::Test {
protected:
    // The first bundle has one document and a subject of twenty characters, the second a short
    // subject and no document, so one list covers both kinds of tile.
    NoticesCard() : notices(std::make_shared<ScriptedNotices>()), scope({pluginNoticeServiceProvider.overrideWithValue(notices)})
    {
        notices->bundles = {{QStringLiteral("cuda-runtime"), QStringLiteral("0123456789abcdef0123"),
                                {{QStringLiteral("LICENSE.txt"), QStringLiteral("d1")}}},
            {QStringLiteral("empty"), QStringLiteral("short"), {}}};
    }
    std::unique_ptr<PluginNoticesCard> open()
    {
        auto card = std::make_unique<PluginNoticesCard>(scope);
        QCoreApplication::processEvents();  // the scripted list answers at once
        return card;
    }
    std::shared_ptr<ScriptedNotices> notices;
    ProviderContainer scope;
};

TEST_F(NoticesCard, TilesShowTheShortSubjectAndOnlyBundlesWithDocumentsOpen)
{
    auto card = open();
    QStringList texts;
    for (QLabel* label : card->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("CUDA-RUNTIME")));
    // The subject is cut to its first twelve characters, while a shorter one such as "short" is
    // shown whole.
    EXPECT_TRUE(texts.contains(QStringLiteral("审核主体 0123456789ab · 1 份文档")));
    EXPECT_TRUE(texts.contains(QStringLiteral("审核主体 short · 0 份文档")));
    EXPECT_EQ(card->findChildren<QPushButton*>().size(), 1);
    // The object name carries the full subject, not the cut one, and the hyphen of the id becomes
    // an underscore.
    auto* openButton = card->findChild<QPushButton*>(QStringLiteral("plugin_notice_open_cuda_runtime_0123456789abcdef0123"));
    ASSERT_NE(openButton, nullptr);

    notices->text = QStringLiteral("notice body");
    QSignalSpy opened(card.get(), &PluginNoticesCard::openSettled);
    openButton->click();
    // The signal may already have come during click(), and wait() notices only a later one, so the
    // count is looked at first.
    ASSERT_TRUE(opened.count() > 0 || opened.wait(2000));
    auto* document = card->findChild<QPlainTextEdit*>(QStringLiteral("plugin_notice_document"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("notice body"));
}

TEST_F(NoticesCard, AChangedDigestShowsTheReadFailureAndNoDialog)
{
    auto card = open();
    QSignalSpy opened(card.get(), &PluginNoticesCard::openSettled);
    // The bundle without documents has no button, so this unnamed search finds the open button.
    // The text is still unset, so the read throws.
    card->findChild<QPushButton*>()->click();
    ASSERT_TRUE(opened.count() > 0 || opened.wait(2000));
    EXPECT_EQ(card->findChild<QPlainTextEdit*>(QStringLiteral("plugin_notice_document")), nullptr);
    const auto event = scope.read(appFeedbackProvider).state();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(event->message.contains(QStringLiteral("无法验证或读取第三方许可证通知")));
}

TEST_F(NoticesCard, AFailedListIsUnavailable)
{
    // Must be set before open(), since the card loads its list there.
    notices->listFails = true;
    auto card = open();
    QStringList texts;
    for (QLabel* label : card->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("暂时无法核验本机第三方许可证通知。")));
}

} // namespace
} // namespace tolvane

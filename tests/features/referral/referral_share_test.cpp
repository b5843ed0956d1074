/*
 * Turns fixed referral overviews into shareable links and channel addresses, then follows the
 * panel's system share through a copy that is still running when the panel goes away. The first
 * two tests call the share functions directly. The last one puts a clipboard with a suspended
 * write into the provider scope, so the test itself decides when the copy ends and can delete the
 * panel in between.
 */
#include "features/referral/presentation/referral_share.h"
#include "features/referral/presentation/referral_share_panel.h"

#include "core/clipboard/text_clipboard.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>

namespace tolvane {
namespace {

ReferralOverview overviewWith(const char* link)
{
    ReferralOverview overview;
    overview.code = QStringLiteral("K7M2P9QX");
    overview.shareLink = QUrl(QString::fromLatin1(link));
    overview.rewardPerInvite = 50;
    return overview;
}

TEST(ReferralShare, TheLinkCarriesTheUiLanguageAndKeepsItsOtherParameters)
{
    // The link arrives with lang=en-US between two other parameters. Only its value changes to
    // zh-CN: the order stays and no second lang is appended. A link without a query gains one, as
    // the next check shows.
    const ReferralShare share
        = referralShareFor(overviewWith("https://tolvane.test/r?src=app&lang=en-US&x=1"), QStringLiteral("zh-CN"));
    EXPECT_EQ(share.link.toString(), QStringLiteral("https://tolvane.test/r?src=app&lang=zh-CN&x=1"));
    EXPECT_EQ(referralShareFor(overviewWith("https://tolvane.test/r"), QStringLiteral("en-US")).link.toString(),
              QStringLiteral("https://tolvane.test/r?lang=en-US"));
    EXPECT_EQ(referralLanguageTag(QLocale(QLocale::Chinese, QLocale::Taiwan)), QStringLiteral("zh-TW"));
}

TEST(ReferralShare, ChannelsNeedAnHttpsLinkAndEncodeTheirQueries)
{
    ReferralShare share = referralShareFor(overviewWith("https://tolvane.test/r"), QStringLiteral("zh-CN"));
    share.subject = QStringLiteral("Join me");
    // The space and the ampersand are there to be escaped: a bare & would end the body parameter
    // after "Code K7 ".
    share.text = QStringLiteral("Code K7 & more");
    const QUrl mail = share.destination(ReferralShareChannel::email);
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded), QStringLiteral("mailto:?subject=Join%20me&body=Code%20K7%20%26%20more"));
    const QUrl telegram = share.destination(ReferralShareChannel::telegram);
    EXPECT_EQ(telegram.path(), QStringLiteral("/share/url"));
    // Spaces become + here but %20 in the mail address above. The link is itself a parameter
    // value, so its own ?, = and slashes are escaped as well.
    EXPECT_EQ(telegram.query(QUrl::FullyEncoded),
              QStringLiteral("url=https%3A%2F%2Ftolvane.test%2Fr%3Flang%3Dzh-CN&text=Code+K7+%26+more"));
    EXPECT_EQ(share.destination(ReferralShareChannel::facebook).path(), QStringLiteral("/sharer/sharer.php"));
    EXPECT_EQ(share.destination(ReferralShareChannel::x).path(), QStringLiteral("/intent/tweet"));

    // Each link breaks one condition: the scheme is not https, a user name stands before the host,
    // or the host is empty.
    for (const char* link : {"http://tolvane.test/r", "https://user@tolvane.test/r", "https:///r"}) {
        ReferralShare unsafe = share;
        unsafe.link = QUrl(QString::fromLatin1(link));
        try {
            unsafe.destination(ReferralShareChannel::whatsapp);
            ADD_FAILURE() << link;
        } catch (const FormatError& failure) {
            EXPECT_EQ(QString::fromUtf8(failure.what()), QStringLiteral("邀请链接必须是有效的 HTTPS 地址"));
        }
    }
}

// A clipboard whose write ends when the test says so.
class HeldClipboard final : public TextClipboard {
public:
    struct Hold {
        std::function<void()>* finish;
        bool await_ready() const noexcept { return false; }
        // Stores the resumption in the clipboard's `finish` through the pointer, so the clipboard
        // has to outlive the suspended write.
        void await_suspend(std::coroutine_handle<> waiting) const
        {
            *finish = [waiting] { waiting.resume(); };
        }
        void await_resume() const noexcept {}
    };
    QCoro::Task<void> writeText(QString text) override
    {
        // Recorded before the suspension, so a test can see that the write has begun while it is
        // still unfinished.
        written.append(text);
        co_await Hold{&finish};
    }
    QStringList written;
    std::function<void()> finish;
};

// The system share copies the text and says so once the clipboard has it, also when the panel
// was closed meanwhile: what it tells goes through the app-wide feedback, read before the wait.
TEST(ReferralSharePanel, TheSystemShareTellsItCopiedEvenWhenThePanelClosedMeanwhile)
{
    auto clipboard = std::make_shared<HeldClipboard>();
    ProviderContainer scope{{textClipboardProvider.overrideWithValue(std::shared_ptr<TextClipboard>(clipboard))}};
    auto* panel = new ReferralSharePanel(scope, overviewWith("https://tolvane.test/r"), [](const QUrl&) { return true; });
    auto* share = panel->findChild<QPushButton*>(QStringLiteral("referral_system_share"));
    ASSERT_NE(share, nullptr);
    share->click();
    ASSERT_EQ(clipboard->written.size(), 1);
    ASSERT_TRUE(clipboard->finish);
    // From here on the suspended share has no panel to return to. Calling `finish` resumes it on
    // this stack, and the feedback is read without pumping events.
    delete panel;
    clipboard->finish();
    const auto told = scope.read(appFeedbackProvider).state();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->message, tr(QStringLiteral("referral.share_copied_instead")));
}

}  // namespace
}  // namespace tolvane

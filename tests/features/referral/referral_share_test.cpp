#include "features/referral/presentation/referral_share.h"

#include "core/utils/app_errors.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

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
    share.text = QStringLiteral("Code K7 & more");
    const QUrl mail = share.destination(ReferralShareChannel::email);
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded), QStringLiteral("mailto:?subject=Join%20me&body=Code%20K7%20%26%20more"));
    const QUrl telegram = share.destination(ReferralShareChannel::telegram);
    EXPECT_EQ(telegram.path(), QStringLiteral("/share/url"));
    EXPECT_EQ(telegram.query(QUrl::FullyEncoded),
              QStringLiteral("url=https%3A%2F%2Ftolvane.test%2Fr%3Flang%3Dzh-CN&text=Code+K7+%26+more"));
    EXPECT_EQ(share.destination(ReferralShareChannel::facebook).path(), QStringLiteral("/sharer/sharer.php"));
    EXPECT_EQ(share.destination(ReferralShareChannel::x).path(), QStringLiteral("/intent/tweet"));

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

}  // namespace
}  // namespace tolvane

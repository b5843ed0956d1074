#include "core/router/auth_status.h"
#include "core/utils/app_errors.h"
#include "features/auth/data/auth_grpc_mappers.h"
#include "features/auth/data/login_messages.h"
#include "features/auth/state/os_trust_status_map_provider.h"
#include "testing/i18n_checks/texts_follow_the_language.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::facade::auth;

TEST(AuthRules, CertificatesExpireSoonWithinSevenWholeDays)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    const struct {
        std::optional<QDateTime> expiry;
        bool soon;
    } cases[] = {
        {std::nullopt, false},
        {now.addDays(6).addSecs(23 * 3600), true},
        {now.addSecs(-3600), true},
        {now.addDays(-30), true},
        {now.addDays(7), false},
        {now.addDays(40), false},
    };
    for (const auto& c : cases) {
        AuthStatus status;
        status.nearestExpiry = c.expiry;
        EXPECT_EQ(status.certExpiringSoon(now), c.soon) << (c.expiry ? c.expiry->toString().toStdString() : "none");
    }
}

TEST(AuthRules, TrustStatusKeysIgnoreOrderBlanksAndRepeats)
{
    const QString key = osTrustStatusMapKey({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("  "),
                                             QStringLiteral(" a ")});
    EXPECT_EQ(key, osTrustStatusMapKey({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(key, QStringLiteral("a") + QChar(0x1F) + QStringLiteral("b"));
    EXPECT_EQ(spaceIdsFromOsTrustStatusMapKey(key), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(osTrustStatusMapKey({QStringLiteral(" ")}), QString());
    EXPECT_TRUE(spaceIdsFromOsTrustStatusMapKey(QString()).isEmpty());
    // Character codes, not the locale: upper case sorts first.
    EXPECT_EQ(osTrustStatusMapKey({QStringLiteral("b"), QStringLiteral("B")}), QStringLiteral("B") + QChar(0x1F) + QStringLiteral("b"));
}

TEST(AuthRules, SignInTexts)
{
    const QString failedSentence = QStringLiteral("以下 Space 的证书刷新失败：s1、s2。这些 Space 可能已删除、未授权或尚未初始化 Space CA。");
    EXPECT_EQ(formatFailedSpaceIdsMessage({QStringLiteral(" s2"), QStringLiteral("s1"), QStringLiteral("s2"), QString()}),
              failedSentence);
    EXPECT_EQ(formatFailedSpaceIdsMessage({QStringLiteral(" ")}), QString());

    const struct {
        LoginResult result;
        QString text;
    } cases[] = {
        {{true, QStringLiteral("ignored"), {}}, QStringLiteral("登录成功")},
        {{true, {}, {QStringLiteral(" ")}}, QStringLiteral("登录成功")},
        {{true, {}, {QStringLiteral("s2"), QStringLiteral("s1")}},
         QStringLiteral("登录成功，但部分 Space 证书未刷新。") + failedSentence},
        {{false, {}, {QStringLiteral("s1")}}, QString()},
        {{false, QStringLiteral("密码错误"), {}}, QStringLiteral("密码错误")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatLoginCertificateSummary(c.result), c.text);
    }
}

// The snack bar after a sign-in speaks the user's language, the list of spaces included.
TEST(AuthRules, SignInTextsFollowTheLanguage)
{
    test::expectTextsFollowTheLanguage([] {
        return QStringList{formatLoginCertificateSummary({true, {}, {}}),
                           formatLoginCertificateSummary({true, {}, {QStringLiteral("s2"), QStringLiteral("s1")}})};
    });
}

TEST(AuthRules, TimesKeepTheirPrecision)
{
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(1'700'000'000);
    stamp.set_nanos(999'999'999);
    pb::AuthStatusResponse status;
    status.set_logged_in(true);
    *status.mutable_nearest_expiry() = stamp;
    EXPECT_EQ(auth_mappers::mapAuthenticatedAuthStatus(status).nearestExpiry->toMSecsSinceEpoch(), 1'700'000'000'000);
    pb::OSTrustStatusResponse trust;
    *trust.mutable_not_after() = stamp;
    const OsTrustStatusInfo info = auth_mappers::convertOSTrustStatus(trust);
    EXPECT_EQ(info.notAfter->toMSecsSinceEpoch(), 1'700'000'000'999);
    EXPECT_FALSE(info.notBefore.has_value());
}

TEST(AuthRules, ThePublicStatusCarriesTheSignedInFlagOnly)
{
    pb::AuthStatusResponse signedIn;
    signedIn.set_logged_in(true);
    EXPECT_NO_THROW(auth_mappers::validatePublicAuthReadiness(signedIn));

    const std::function<void(pb::AuthStatusResponse&)> leaks[] = {
        [](auto& r) { r.set_node_id("n"); },
        [](auto& r) { r.set_email("a@b.c"); },
        [](auto& r) { r.set_suspended_cert_count(1); },
        [](auto& r) { r.mutable_nearest_expiry(); },
        [](auto& r) { r.set_profile_runtime_state(pb::PROFILE_RUNTIME_STATE_READY); },
        [](auto& r) { r.set_profile_generation(1); },
    };
    for (const auto& leak : leaks) {
        pb::AuthStatusResponse reply;
        leak(reply);
        try {
            auth_mappers::validatePublicAuthReadiness(reply);
            ADD_FAILURE() << "accepted " << reply.ShortDebugString();
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("public auth readiness exposed private data"));
        }
    }
}

TEST(AuthRules, ShownTrustTextsAndProfileTitles)
{
    OsTrustStatusInfo info = OsTrustStatusInfo::local(OsTrustStatusKind::staleFingerprint, {});
    EXPECT_EQ(info.displayMessage(), QStringLiteral("指纹已变化"));
    info.message = QStringLiteral("m");
    EXPECT_EQ(info.displayMessage(), QStringLiteral("m"));
    info.errorMessage = QStringLiteral("e");
    EXPECT_EQ(info.displayMessage(), QStringLiteral("e"));
    EXPECT_EQ(OsTrustStatusInfo::local(OsTrustStatusKind::invalidSpace, {}).displayMessage(), QStringLiteral("Space 无效"));

    EXPECT_EQ((LocalProfileSummary{QStringLiteral("p"), QStringLiteral(" a@b.c "), QStringLiteral(" Ada "), false}.title()),
              QStringLiteral("Ada"));
    EXPECT_EQ((LocalProfileSummary{QStringLiteral("p"), QStringLiteral(" a@b.c "), QStringLiteral("  "), false}.title()),
              QStringLiteral("a@b.c"));
    EXPECT_EQ((LocalProfileSummary{QStringLiteral("p"), QString(), QString(), false}.title()), QStringLiteral("p"));
}

}  // namespace
}  // namespace tolvane

// The network settings' rules as tables: the password checks, the set-up prompt's step (also in
// English), the port field, the approval policy drafts and the relay advice.

#include "features/network_settings/domain/p2p_policy_drafts.h"
#include "features/lan_share/presentation/common/lan_password_rules.h"
#include "features/lan_share/presentation/common/lan_setup_prompt_state.h"
#include "features/network_settings/presentation/network_settings_dialogs.h"
#include "features/network_settings/presentation/os_trust/os_trust_labels.h"
#include "features/network_settings/presentation/relay_guidance.h"
#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_editor.h"
#include "features/network_settings/presentation/transfer_audit/transfer_audit_labels.h"

#include "core/i18n/i18n_service.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(LanPasswordRulesTest, TheFirstFailingCheckIsShown)
{
    struct Case {
        QString password;
        QString confirmation;
        std::optional<QString> error;
    };
    // The rows fix the order of the checks: blank, then length, then match. "1234567" against
    // "other" fails both of the last two and reports only the length. Both fields are trimmed
    // before they are measured and compared, so "  12345678  " matches "12345678", and three
    // spaces count as no password.
    const std::vector<Case> cases{
        {QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("请输入密码")},
        {QStringLiteral("1234567"), QStringLiteral("other"), QStringLiteral("密码至少需要 8 个字符")},
        // Seven UTF-16 units although eight bytes in UTF-8 would pass.
        {QStringLiteral("密码密码密码1"), QStringLiteral("密码密码密码1"), QStringLiteral("密码至少需要 8 个字符")},
        {QStringLiteral("  12345678  "), QStringLiteral("12345678"), std::nullopt},
        {QStringLiteral("12345678"), QStringLiteral("12345678 "), std::nullopt},
        {QStringLiteral("12345678"), QStringLiteral("12345679"), QStringLiteral("两次输入的密码不一致")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lanPasswordError(c.password, c.confirmation), c.error) << c.password.toStdString();
}

TEST(LanSetupPromptStateTest, TheFirstMissingStepWins)
{
    const QString label = QStringLiteral("分析资产同步");
    const QString scope = QStringLiteral("已授权的当前 space");
    // The last two arguments tell whether LAN is on and whether a password is set. Both are
    // missing here, and the password is asked for first.
    auto step = LanSetupPromptState::from(false, label, scope, false, false);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->action, LanSetupPromptAction::setPassword);
    EXPECT_EQ(step->message, label + QStringLiteral("复用设置页的 LAN 通道密码，不会创建另一套密码。"));

    // With the password set, the LAN channel is the next thing missing.
    step = LanSetupPromptState::from(false, label, scope, false, true);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->action, LanSetupPromptAction::enableLan);
    EXPECT_EQ(step->message, QStringLiteral("分析资产同步建立在全局 LAN 通道上；关闭时无法发现和连接其他节点。"));

    // Only the capability itself is left, so the message names the scope it would affect.
    step = LanSetupPromptState::from(false, label, scope, true, true);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->action, LanSetupPromptAction::enableCapability);
    EXPECT_EQ(step->title, QStringLiteral("开启分析资产同步"));
    EXPECT_EQ(step->message, QStringLiteral("当前节点尚未开放分析资产同步能力；开启后只影响已授权的当前 space。"));

    // With the first argument true and nothing else missing there is no step, and the optional is
    // empty.
    EXPECT_FALSE(LanSetupPromptState::from(true, label, scope, true, true));
    // The text form includes the type's name before the value's.
    EXPECT_EQ(toString(LanSetupPromptAction::enableLan), QStringLiteral("LanSetupPromptAction.enableLan"));
}

// In English the feature and scope labels sit inside whole English sentences, not beside
// Chinese fragments.
TEST(LanSetupPromptStateTest, InEnglishEachStepReadsAsOneSentence)
{
    // The table is process-wide: it changes the language of each text looked up after this line,
    // not only of this test's.
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // A destructor does the reset because ASSERT_TRUE returns from the test early. Without it a
    // failure here would leave English set for later tests that compare Chinese texts.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const QString feature = QStringLiteral("LAN node discovery");
    const QString scope = QStringLiteral("the current LAN channel");
    // The rows take the same three steps as the test above, in the same order. `from` takes the
    // flags in the order of these first two fields, after the labels.
    const struct {
        bool lanOn;
        bool hasPassword;
        const char* title;
        const char* message;
    } cases[] = {
        {false, false, "Set the global LAN password",
            "LAN node discovery uses the LAN channel password from Settings; no second password is created."},
        {false, true, "Turn on the global LAN channel",
            "LAN node discovery runs on the global LAN channel; while it is off, no other node can be found or reached."},
        {true, true, "Turn on LAN node discovery",
            "This node does not offer LAN node discovery yet; turning it on affects only the current LAN channel."},
    };
    for (const auto& c : cases) {
        const auto step = LanSetupPromptState::from(false, feature, scope, c.lanOn, c.hasPassword);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->title.toStdString(), c.title);
        EXPECT_EQ(step->message.toStdString(), c.message);
    }
}

TEST(LanPortFieldTest, BlanksAreTrimmedEmptyIsAutomaticAndTheRangeIsChecked)
{
    // An empty optional is a refusal, while 0 is a valid answer meaning automatic. So blank input
    // and "0" give the same port, "65535" is the last one accepted, and "70000" and "-1" fall
    // outside the range on either side.
    const std::vector<std::pair<QString, std::optional<int>>> cases{
        {QStringLiteral(" 8080 "), 8080}, {QString(), 0}, {QStringLiteral("0"), 0}, {QStringLiteral("65535"), 65535},
        {QStringLiteral("abc"), std::nullopt}, {QStringLiteral("-1"), std::nullopt}, {QStringLiteral("70000"), std::nullopt},
    };
    for (const auto& [typed, port] : cases)
        EXPECT_EQ(lanPortFromText(typed), port) << typed.toStdString();
}

TEST(P2PPolicyDraftsTest, SizesRoundHalfAwayFromZeroAndFieldsAreChecked)
{
    lan::P2PFileDownloadAutoApprovalRule loaded;
    // 1,572,864 / 1,048,576 = 1.5, which the draft shows as "2" and not cut down to "1".
    loaded.set_maximum_size_bytes(1'572'864);  // 1.5 MiB
    EXPECT_EQ(AutoRuleDraft::fromProto(loaded).maximumMiB, QStringLiteral("2"));
    // Zero bytes stays "0" in the field, a value that `toProto` refuses below when the draft is
    // saved.
    loaded.set_maximum_size_bytes(0);
    EXPECT_EQ(AutoRuleDraft::fromProto(loaded).maximumMiB, QStringLiteral("0"));

    AutoRuleDraft draft = AutoRuleDraft::empty();
    EXPECT_EQ(draft.maximumMiB, QStringLiteral("100"));
    EXPECT_TRUE(draft.lanOnly);
    EXPECT_EQ(draft.ruleId.size(), 36);
    // Each new draft gets an id of its own, so two rules added one after the other stay apart.
    EXPECT_NE(draft.ruleId, AutoRuleDraft::empty().ruleId);
    // The blanks around the id are deliberate input; the saved rule must hold it trimmed.
    draft.provider = QStringLiteral(" peer-1 ");
    draft.destinationRoot = QStringLiteral("/srv/in");
    // One message covers the device, the size limit and the folder, whichever of them is missing.
    const QString refusal = QStringLiteral("可信来源设备、文件大小上限和允许保存目录必须填写");
    // The device and the folder are filled in by now, so the size alone causes the refusal: "abc"
    // is no number, and "0" and "-5" are not positive.
    for (const char* size : {"abc", "0", "-5"}) {
        draft.maximumMiB = QString::fromLatin1(size);
        // The result is a variant: a QString with the refusal, or the finished rule.
        auto result = draft.toProto(QStringLiteral("s1"));
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << size;
        EXPECT_EQ(std::get<QString>(result), refusal);
    }
    // Trimmed and converted to bytes: 7 * 1,048,576 = 7,340,032.
    draft.maximumMiB = QStringLiteral(" 7 ");
    auto saved = draft.toProto(QStringLiteral("s1"));
    ASSERT_TRUE(std::holds_alternative<lan::P2PFileDownloadAutoApprovalRule>(saved));
    const auto& rule = std::get<lan::P2PFileDownloadAutoApprovalRule>(saved);
    EXPECT_EQ(rule.maximum_size_bytes(), 7'340'032);
    EXPECT_EQ(rule.provider_peer_ids(0), "peer-1");
    // The space comes from the argument of `toProto`; nothing was set for it in the draft.
    EXPECT_EQ(rule.space_ids(0), "s1");

    struct Region {
        const char* source;
        const char* destination;
        const char* savedSource;  // null: refused
    };
    // Codes are trimmed and upper-cased on saving, so "cn" is saved as "CN" and " de " as "DE".
    // The empty and the one-character codes are refused.
    for (const Region& r : std::vector<Region>{{"cn", "us", "CN"}, {" de ", "fr", "DE"}, {"1A", "us", "1A"},
             {"", "us", nullptr}, {"c", "us", nullptr}}) {
        JurisdictionRuleDraft region = JurisdictionRuleDraft::empty();
        EXPECT_EQ(region.decision, lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL);
        region.sourceRegion = QString::fromLatin1(r.source);
        region.destinationRegion = QString::fromLatin1(r.destination);
        auto result = region.toProto();
        // If a row meant to be refused were accepted, std::get would throw for the wrong
        // alternative, and the test would fail rather than pass unnoticed.
        if (!r.savedSource) {
            EXPECT_EQ(std::get<QString>(result), QStringLiteral("地区代码必须是两个字母")) << r.source;
            continue;
        }
        EXPECT_EQ(std::get<lan::TransferJurisdictionRule>(result).source_country_code(), r.savedSource);
    }
}

TEST(RelayGuidanceTest, AdviceAndItsTipsFollowTheStatus)
{
    // Sets the four inputs that the advice is tested with; the other fields keep their defaults.
    const auto status = [](ReachabilityInfo reach, RelayStatusInfo relay, NATTypeInfo nat, bool mapped) {
        NetworkStatusInfo s;
        s.reachability = reach;
        s.relayStatus = relay;
        s.natType = nat;
        s.upnpMapped = mapped;
        return s;
    };
    // Tips are compared by glyph name and order, so rewording a tip does not affect these checks.
    const auto glyphs = [](const NetworkStatusInfo& s) {
        QStringList names;
        for (const RelayGuidanceTip& tip : relayGuidanceTips(s))
            names.append(tip.glyph);
        return names;
    };
    using R = ReachabilityInfo;
    using S = RelayStatusInfo;
    using N = NATTypeInfo;
    // Publicly reachable with a connected relay needs no advice, and the symmetric NAT on the next
    // line does not change that.
    EXPECT_FALSE(relayAdviceApplies(status(R::publicReachable, S::connected, N::fullCone, false)));
    EXPECT_FALSE(relayAdviceApplies(status(R::publicReachable, S::connected, N::symmetric, false)));
    // Here the advice applies and yet has no tips, so a caller can't take an empty tip list to
    // mean that there is no advice.
    const auto mappedUnknown = status(R::unknown, S::connected, N::fullCone, true);
    EXPECT_TRUE(relayAdviceApplies(mappedUnknown));
    EXPECT_TRUE(glyphs(mappedUnknown).isEmpty());
    // Private reachability gives one tip, and the port mapping decides which: "router" without a
    // mapping, "vpn_lock" with one.
    EXPECT_EQ(glyphs(status(R::privateOnly, S::connected, N::fullCone, false)), QStringList{QStringLiteral("router")});
    EXPECT_EQ(glyphs(status(R::privateOnly, S::connected, N::fullCone, true)), QStringList{QStringLiteral("vpn_lock")});
    // Tips add up in a fixed order: reachability first, then the symmetric NAT, then the relay
    // that is still searching.
    EXPECT_EQ(glyphs(status(R::privateOnly, S::searching, N::symmetric, false)),
        (QStringList{QStringLiteral("router"), QStringLiteral("swap_horiz"), QStringLiteral("hourglass_empty")}));
}

TEST(TransferAuditRulesTest, LabelsFormatsTagsAndTheCounterNoticeGate)
{
    // This route kind is shown with the label for "unknown", not with a name of its own.
    EXPECT_EQ(auditRouteLabel(lan::TRANSFER_ROUTE_KIND_SHARED_REMOTE), QStringLiteral("未知"));
    // A time of 0 stands for no time and shows a dash, not a date in 1970.
    EXPECT_EQ(auditFormatTime(0), QStringLiteral("—"));
    // Each byte becomes two lower-case digits, so 0x01 keeps its leading zero; no bytes at all
    // show a dash.
    EXPECT_EQ(auditHex(std::string("\x01\xab", 2)), QStringLiteral("01ab"));
    EXPECT_EQ(auditHex({}), QStringLiteral("—"));
    EXPECT_EQ(auditCountryLabel(QString()), QStringLiteral("未知（未作推断）"));
    // Split at commas and trimmed, with blank parts dropped. Order and repeats are kept, so the
    // second "a" stays.
    EXPECT_EQ(auditTagsFromText(QStringLiteral(" a , ,b,a,")), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(auditTagsFromText(QString()).isEmpty());

    // The gate needs the sender's role together with a directive in one of three states. The
    // checks below vary one of these at a time.
    lan::P2PFileTransferAuditRecord record;
    record.mutable_facts()->set_local_role(lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER);
    brivanta::common::P2PFileContentGovernanceDirective directive;
    // The role is right, but without a directive there is nothing to answer.
    EXPECT_FALSE(canSubmitCounterNotice(record, std::nullopt));
    for (auto state : {brivanta::common::P2P_FILE_CONTENT_GOVERNANCE_STATE_REVIEW_PENDING,
             brivanta::common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TEMPORARILY_BLOCKED,
             brivanta::common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TAKEDOWN_REQUIRED}) {
        directive.mutable_payload()->set_state(state);
        EXPECT_TRUE(canSubmitCounterNotice(record, directive));
    }
    // Once a counter notice is pending, a second one is not offered.
    directive.mutable_payload()->set_state(brivanta::common::P2P_FILE_CONTENT_GOVERNANCE_STATE_COUNTER_NOTICE_PENDING);
    EXPECT_FALSE(canSubmitCounterNotice(record, directive));
    // Back to a state that passed above, so the receiver's role alone is what closes the gate
    // below.
    directive.mutable_payload()->set_state(brivanta::common::P2P_FILE_CONTENT_GOVERNANCE_STATE_REVIEW_PENDING);
    record.mutable_facts()->set_local_role(lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER);
    EXPECT_FALSE(canSubmitCounterNotice(record, directive));
}

TEST(OsTrustLabelsTest, TheActionsOfferedFollowTheKindAndAFailureShowsItsMessage)
{
    struct Case {
        OsTrustStatusKind kind;
        bool install;
        bool remove;
    };
    // A stale fingerprint offers both actions, to install anew or to remove the old one. A failed
    // check offers only the installation, and an unsupported system or an invalid space offers
    // neither.
    for (const Case& c : std::vector<Case>{{OsTrustStatusKind::staleFingerprint, true, true},
             {OsTrustStatusKind::unsupported, false, false}, {OsTrustStatusKind::installed, false, true},
             {OsTrustStatusKind::notInstalled, true, false}, {OsTrustStatusKind::failed, true, false},
             {OsTrustStatusKind::invalidSpace, false, false}}) {
        EXPECT_EQ(osTrustOffersInstall(c.kind), c.install) << int(c.kind);
        EXPECT_EQ(osTrustOffersRemove(c.kind), c.remove) << int(c.kind);
    }
    OsTrustStatusInfo failed;
    failed.kind = OsTrustStatusKind::failed;
    // Without a message the general label for a failed check is used; once there is one, it
    // replaces the label entirely.
    EXPECT_EQ(osTrustStatusLabel(failed), QStringLiteral("检查失败"));
    failed.errorMessage = QStringLiteral("钥匙串拒绝访问");
    EXPECT_EQ(osTrustStatusLabel(failed), QStringLiteral("钥匙串拒绝访问"));
}

// The export's proposed name keeps an ordinary id and makes any other a plain file name.
TEST(TransferAuditExportName, TheIdCannotLeaveTheFolderOrHideTheExtension)
{
    struct Case {
        QString id;
        QString name;
    };
    // Each character other than an ASCII letter, a digit, "-" or "_" becomes one underscore:
    // "../../.ssh/x" has seven before "ssh" and one after it, giving "_______ssh_x". The id is cut
    // at 64 characters, so 100 times "a" leaves 64. An empty id is kept empty, and the prefix and
    // extension still make a file name.
    for (const Case& c : std::vector<Case>{
             {QStringLiteral("a1b2-C3_d4"), QStringLiteral("p2p-transfer-audit-a1b2-C3_d4.pb")},
             {QStringLiteral("../../.ssh/x"), QStringLiteral("p2p-transfer-audit-_______ssh_x.pb")},
             {QStringLiteral("id\nname.exe\x01"), QStringLiteral("p2p-transfer-audit-id_name_exe_.pb")},
             {QString::fromUtf8("审计\\1"), QStringLiteral("p2p-transfer-audit-___1.pb")},
             {QString(), QStringLiteral("p2p-transfer-audit-.pb")},
             {QString(100, QLatin1Char('a')),
                 QStringLiteral("p2p-transfer-audit-") + QString(64, QLatin1Char('a')) + QStringLiteral(".pb")}}) {
        EXPECT_EQ(auditExportFileName(c.id), c.name) << c.id.toStdString();
    }
}

} // namespace
} // namespace tolvane

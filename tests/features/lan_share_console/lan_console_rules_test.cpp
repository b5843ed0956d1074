// The console's measures and formats as tables: capability tiles, header limit, the nickname
// dialog's id line, UTC dates and relative times, address checks, the security notice's looks,
// share names and suffixes, service texts and the peer menu.

#include "features/lan_share/presentation/access_control/peer_access_control_dialog.h"
#include "features/lan_share/presentation/access_control/peer_access_control_list_page.h"
#include "features/lan_share/presentation/common/lan_security_notice_card.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"
#include "features/lan_share/presentation/peers/peer_dialogs.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_entry_tile.h"
#include "features/lan_share/state/local_share_paths_notifier.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;

// The time defaults to midnight, so a call with a date alone names the first instant of that UTC
// day.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The numbers follow from a gap of 10 between tiles. At 1000 wide, five columns leave (1000 - 4 *
// 10) / 5 = 192, and at 979 four columns give (979 - 30) / 4 = 237.25. The pairs 980/979 and
// 360/359 sit on both sides of a column threshold, so a shift by one pixel shows up here.
TEST(LanConsoleLayout, CapabilityTilesTakeColumnsByWidthAndClampTheirWidth)
{
    struct Case {
        double width;
        int columns;
        double tileWidth;
    };
    // The last three rows show the clamp on a single column: 359 and 300 are both cut to 240,
    // while 100 is raised to 150 and so ends wider than the space given.
    const Case cases[] = {{1000, 5, 192}, {980, 5, 188}, {979, 4, 237.25}, {760, 4, 182.5}, {700, 3, 700.0 / 3 - 20.0 / 3},
        {540, 3, 173.333}, {360, 2, 175}, {359, 1, 240}, {300, 1, 240}, {100, 1, 150}};
    for (const Case& c : cases) {
        EXPECT_EQ(capabilityColumns(c.width), c.columns) << c.width;
        EXPECT_NEAR(capabilityMetricWidth(c.width), c.tileWidth, 0.01) << c.width;
    }
    // Widths that allow no division into columns (unbounded, zero, not a number) give the fixed
    // 190 instead of passing through the formula, where infinity or NaN would carry on into the
    // layout.
    EXPECT_EQ(capabilityMetricWidth(std::numeric_limits<double>::infinity()), 190);
    EXPECT_EQ(capabilityMetricWidth(0), 190);
    EXPECT_EQ(capabilityMetricWidth(std::numeric_limits<double>::quiet_NaN()), 190);
}

TEST(LanConsoleLayout, HeaderLimitKeepsRoomForTheListAndNeverDropsBelow120)
{
    // 180 is held back for the list: 800 - 180 = 620, while 250 - 180 = 70 falls under the floor
    // and becomes 120. An unbounded height stays unbounded, which is why the last check asks for
    // infinity and not for a number.
    EXPECT_EQ(lanPeerHeaderMaxHeight(250), 120);
    EXPECT_EQ(lanPeerHeaderMaxHeight(800), 620);
    EXPECT_EQ(lanPeerHeaderMaxHeight(0), 120);
    EXPECT_TRUE(std::isinf(lanPeerHeaderMaxHeight(std::numeric_limits<double>::infinity())));
}

TEST(LanConsoleFormats, NicknameDialogShowsAtMostEightCharactersOfTheIdAndAlwaysTheEllipsis)
{
    EXPECT_EQ(nicknameDialogIdLine(QStringLiteral("0123456789abcdef0123456789abcdef")), QStringLiteral("ID：01234567..."));
    // An id shorter than eight characters is shown whole, yet the dots still follow it, so they
    // are no sign that something was cut.
    EXPECT_EQ(nicknameDialogIdLine(QStringLiteral("ab12c")), QStringLiteral("ID：ab12c..."));
}

TEST(LanConsoleFormats, LastSeenIsWrittenInUtcWithoutSeconds)
{
    // The 59 seconds are dropped, not rounded up to 09:06.
    EXPECT_EQ(formatPeerDateTime(utc(2026, 3, 3, 9, 5, 59)), QStringLiteral("2026-03-03 09:05"));
    // A time held with another offset is still written in UTC.
    const QDateTime tokyo = utc(2026, 3, 3, 9, 5).toOffsetFromUtc(9 * 3600);
    // The same instant reads 18:05 at nine hours ahead, so a format that skipped the conversion
    // would fail here.
    EXPECT_EQ(formatPeerDateTime(tokyo), QStringLiteral("2026-03-03 09:05"));
}

TEST(LanConsoleFormats, RemoteEntryDetailsUseTheUtcDateAndNothingForFolders)
{
    // Size alone comes first: 1536 / 1024 = 1.5 KB, with no separator while the date is missing.
    RemoteEntry file;
    file.name = QStringLiteral("q3.xlsx");
    file.sizeBytes = 1536;
    EXPECT_EQ(remoteEntryDetail(file), QStringLiteral("1.5 KB"));
    // 23:30 UTC on 31 December is 07:30 on 1 January at eight hours ahead. Writing the held date
    // would give 2026-01-01, so this value tells the two readings apart.
    file.modifiedAt = utc(2025, 12, 31, 23, 30).toOffsetFromUtc(8 * 3600);
    EXPECT_EQ(remoteEntryDetail(file), QStringLiteral("1.5 KB · 2025-12-31"));
    // Month and day are padded to two digits, but the year is written as it is, without a leading
    // zero.
    EXPECT_EQ(remoteEntryDate(utc(987, 7, 4)), QStringLiteral("987-07-04"));
    // Size and date are both filled in, so the empty detail comes from the folder flag and not
    // from missing values.
    RemoteEntry folder;
    folder.isDirectory = true;
    folder.sizeBytes = 4096;
    folder.modifiedAt = utc(2026, 1, 1);
    EXPECT_EQ(remoteEntryDetail(folder), QString());
}

TEST(LanConsoleFormats, RuleTimesReadRelativeForAWeekThenAsTheUtcDate)
{
    const QDateTime updated = utc(2026, 1, 5, 10, 0);
    struct Case {
        qint64 ageSeconds;
        QString text;
    };
    // Units round down: 61 minutes read as 1 hour, and 6 days 23 hours as 6 days. An age below
    // zero, as with clocks that disagree, falls in with the first minute. At exactly 7 days the
    // text turns into the date of the update, not of the moment of reading.
    const Case cases[] = {
        {-30, QStringLiteral("刚刚")},
        {59, QStringLiteral("刚刚")},
        {60, QStringLiteral("1 分钟前")},
        {61 * 60, QStringLiteral("1 小时前")},
        {23 * 3600 + 59 * 60, QStringLiteral("23 小时前")},
        {6 * 86400 + 23 * 3600, QStringLiteral("6 天前")},
        {7 * 86400, QStringLiteral("2026-01-05")},
    };
    // The second argument is the present moment, so the table needs no real clock and the results
    // don't depend on when the test runs.
    for (const Case& c : cases)
        EXPECT_EQ(formatAccessRuleTime(updated, updated.addSecs(c.ageSeconds)), c.text) << c.ageSeconds;
}

TEST(LanConsoleAccessRules, AddressCheckTakesEmptyTextAndFullIpv4OrIpv6Only)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // Blank text passes, and spaces around an address are ignored. Rejected are three-part IPv4,
    // an octet above 255, a host name, an address with a port, and IPv6 with letters outside the
    // hexadecimal digits.
    const Case cases[] = {{"", true}, {"   ", true}, {"192.168.1.20", true}, {" 10.0.0.1 ", true}, {"2001:db8::1", true},
        {"fe80::1c2d:3e4f", true}, {"192.168.1", false}, {"192.168.1.256", false}, {"host.local", false},
        {"192.168.1.20:50051", false}, {"2001:db8::zz", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isAcceptableAccessAddress(QString::fromUtf8(c.text)), c.accepted) << c.text;
}

TEST(LanConsoleAccessRules, DefaultModeReadsAsAllowAndTheLabelFallsBackToIdThenAddress)
{
    ls::PeerAccessControlRecord message;
    message.set_record_id("r1");
    message.set_ip_address("192.168.1.99");
    message.set_access_mode(ls::PEER_ACCESS_MODE_DEFAULT);
    // Neither a node id nor an update time is set yet, so the record has to turn the absent time
    // into an empty optional and take its label from the address.
    PeerAccessControlRecord rule = PeerAccessControlRecord::fromPb(message);
    EXPECT_EQ(rule.mode, PeerAccessMode::allow);
    EXPECT_FALSE(rule.updatedAt.has_value());
    EXPECT_EQ(rule.primaryLabel(), QStringLiteral("192.168.1.99"));
    message.set_node_id("node-1");
    message.set_access_mode(ls::PEER_ACCESS_MODE_DENY);
    // 1767225600 seconds after the epoch is 2026-01-01 00:00:00 UTC, the value expected below.
    message.mutable_updated_at()->set_seconds(1'767'225'600);
    rule = PeerAccessControlRecord::fromPb(message);
    EXPECT_EQ(rule.mode, PeerAccessMode::deny);
    // The address is still set, so this shows that the node id wins over it.
    EXPECT_EQ(rule.primaryLabel(), QStringLiteral("node-1"));
    EXPECT_EQ(rule.updatedAt, utc(2026, 1, 1));
}

TEST(LanConsoleSecurityNotice, LookFollowsTheMarksAndThePassword)
{
    // The first mark is the warning sign followed by the variation selector U+FE0F, the second the
    // sign alone. Only the full pair counts as a warning mark, which is why the bare one ends as a
    // tip below.
    const QString warning = QString::fromUtf8("\u26A0\uFE0F 未设置密码");
    const QString bareWarning = QString::fromUtf8("\u26A0 注意");
    const QString lock = QString::fromUtf8("\U0001F512 已加密");
    struct Case {
        QString message;
        bool hasPassword;
        LanSecurityNoticeLook look;
    };
    // The order of precedence shows in the rows: a missing password makes a warning even of a lock
    // text, a warning mark beats a lock beside it, a lock with a password means protected, and
    // what remains is a tip.
    const Case cases[] = {
        {lock, false, LanSecurityNoticeLook::warning},
        {warning + lock, true, LanSecurityNoticeLook::warning},
        {lock, true, LanSecurityNoticeLook::protectedLan},
        {QStringLiteral("普通提示"), true, LanSecurityNoticeLook::tip},
        {bareWarning, true, LanSecurityNoticeLook::tip},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lanSecurityNoticeLook(c.message, c.hasPassword), c.look) << c.message.toStdString();
    LanSecurityNoticeCard protectedCard(lock, true, {});
    EXPECT_EQ(protectedCard.setPasswordButton(), nullptr);
    // The flag is declared before the card whose callback refers to it, so it outlives that
    // callback. The click runs the callback before it returns, so no event pumping is needed.
    bool asked = false;
    LanSecurityNoticeCard warningCard(lock, false, [&] { asked = true; });
    ASSERT_NE(warningCard.setPasswordButton(), nullptr);
    warningCard.setPasswordButton()->click();
    EXPECT_TRUE(asked);
}

TEST(LanConsoleLocalShares, NamesAndSuffixesComeFromTheLastPathPartAndItsLastDot)
{
    // Both kinds of separator split a path, whatever platform the test runs on.
    EXPECT_EQ(LocalSharePathsNotifier::nameOfPath(QStringLiteral("/Users/me/Projects")), QStringLiteral("Projects"));
    EXPECT_EQ(LocalSharePathsNotifier::nameOfPath(QStringLiteral("C:\\data\\report.pdf")), QStringLiteral("report.pdf"));
    struct Case {
        const char* name;
        const char* suffix;
    };
    // The suffix keeps its dot. A name that starts with its only dot is all suffix, a trailing dot
    // gives just the dot, and a name without one gives empty text.
    const Case cases[] = {{"archive.tar.gz", ".gz"}, {"README", ""}, {".env", ".env"}, {"a.", "."}};
    for (const Case& c : cases)
        EXPECT_EQ(LocalSharePathsNotifier::suffixOfName(QString::fromUtf8(c.name)), QString::fromUtf8(c.suffix)) << c.name;
}

TEST(LanConsolePeers, ServiceTextListsAvailableServicesOnceAndTheMenuOffersBrowseOnlyOnline)
{
    LanPeerInfo peer;
    peer.peerId = QStringLiteral("p1");
    peer.serviceCapabilities = {{LanServiceCapabilityType::channel, LanServiceCapabilityStatus::available}};
    EXPECT_EQ(lanServiceCapabilitiesText(peer), QStringLiteral("LAN 通道"));
    // File sharing appears twice but is written once, and the order of the list is kept.
    peer.serviceCapabilities = {{LanServiceCapabilityType::fileSharing, LanServiceCapabilityStatus::available},
        {LanServiceCapabilityType::fileSharing, LanServiceCapabilityStatus::available},
        {LanServiceCapabilityType::compute, LanServiceCapabilityStatus::available}};
    EXPECT_EQ(lanServiceCapabilitiesText(peer), QStringLiteral("文件共享 · 模型算力"));
    // Neither a degraded nor a disabled service counts as available, so the text is empty.
    peer.serviceCapabilities = {{LanServiceCapabilityType::kbSearch, LanServiceCapabilityStatus::degraded},
        {LanServiceCapabilityType::compute, LanServiceCapabilityStatus::disabled}};
    EXPECT_EQ(lanServiceCapabilitiesText(peer), QString());

    // The peer hasn't been marked online yet. Its services stay unavailable through both checks,
    // so the browse entry depends on the online flag and not on them.
    EXPECT_EQ(peerContextMenuKeys(peer), (QStringList{"nickname", "access_control", "info"}));
    peer.online = true;
    EXPECT_EQ(peerContextMenuKeys(peer), (QStringList{"nickname", "access_control", "browse", "info"}));

    const LanPeerTexts texts = LanPeerTexts::lookUp();
    // The services are the first argument but come last in the text. With no services the
    // separator before them remains, as the next check shows.
    EXPECT_EQ(texts.peerTileSemantics(QStringLiteral("文件共享"), QStringLiteral("Studio (192.168.1.20)"), true),
        QStringLiteral("Studio (192.168.1.20)，在线，文件共享"));
    EXPECT_EQ(texts.peerTileSemantics(QString(), QStringLiteral("X"), false), QStringLiteral("X，离线，"));
}

TEST(LanConsolePeers, InformationRowsLeaveOutWhatThePeerLacks)
{
    LanPeerInfo peer;
    peer.peerId = QStringLiteral("p1");
    peer.address = QStringLiteral("192.168.1.5:50051");
    // With only an id and an address, four rows are left: nickname, last seen and services vanish
    // entirely, while the original name stays and reads as unknown.
    QStringList labels;
    for (const auto& row : peerInfoRows(peer))
        labels.append(row.first);
    EXPECT_EQ(labels, (QStringList{"状态", "原始名称", "地址", "节点 ID"}));
    EXPECT_EQ(peerInfoRows(peer).at(1).second, QStringLiteral("未知"));
    peer.nickname = QStringLiteral("备用机");
    peer.lastSeenAt = utc(2026, 3, 3, 9, 5, 59);
    peer.serviceCapabilities = {{LanServiceCapabilityType::fileSharing, LanServiceCapabilityStatus::available},
        {LanServiceCapabilityType::compute, LanServiceCapabilityStatus::available}};
    const auto rows = peerInfoRows(peer);
    // Three rows join the four. The nickname takes index 1, and the last two indices hold the time
    // and the services. The size is asserted first because the checks below index up to 6.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.at(1).second, QStringLiteral("备用机"));
    EXPECT_EQ(rows.at(5).second, QStringLiteral("2026-03-03 09:05"));
    EXPECT_EQ(rows.at(6).second, QStringLiteral("文件共享、模型算力"));
}

} // namespace
} // namespace tolvane

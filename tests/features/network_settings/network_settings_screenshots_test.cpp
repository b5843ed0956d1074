// Pictures of the network section and its dialogs for a person to look at, in the light theme:
// the section with the channel on, the password dialog, the transfer audit list and editor
// against the fake node agent's sample records, and the approval policy dialog. The same section
// and dialogs in English, and the section following a language switch both ways.

#include "features/network_settings/presentation/network_settings_section.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_service_provider.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/network_settings/presentation/lan_share_paths_for_settings.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/workspace/active_space_providers.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_llm/sample_transfer_records.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Has no channel to give. The two stub services below answer from fixed values, so their base
// classes need a provider only to be constructed.
struct NoChannel : ChannelProvider {
    std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
};
NoChannel noChannel;

// The device's name is the user's; the security notice is the node agent's text.
class ShownConfigService : public LanGlobalConfigGrpcService {
public:
    // The defaults are the Chinese texts for the Chinese pictures. The English fixture passes its
    // own, since a Chinese device name or notice would be found by its check for Chinese texts.
    explicit ShownConfigService(QString displayName = QStringLiteral("设计部 iMac"),
        QString notice = QStringLiteral("🔒 全局 LAN 密码已启用，仅同密码设备可互相发现。"))
        : LanGlobalConfigGrpcService(noChannel), displayName_(std::move(displayName)), notice_(std::move(notice))
    {
    }
    QCoro::Task<LanGlobalConfig> getLANConfig() const override
    {
        // Fixed values with the channel on, a password set and two sharing options on; fields not
        // set here keep their defaults.
        LanGlobalConfig config;
        config.enabled = true;
        config.displayName = displayName_;
        config.shareCompute = true;
        config.shareKnowledge = true;
        config.grpcPort = 17700;
        config.hasPassword = true;
        config.peerCount = 2;
        config.securityNotice = notice_;
        co_return config;
    }

private:
    QString displayName_;
    QString notice_;
};

// The node agent names the NAT type and the relay state itself, in the language it was asked in.
class ShownNetworkService : public NetworkStatusGrpcService {
public:
    // Both labels arrive as ready text from the node agent and are not looked up in the app's
    // table, so a test must pass them in the language it checks.
    explicit ShownNetworkService(QString natLabel = QStringLiteral("端口受限锥形"), QString relayLabel = QStringLiteral("搜索中"))
        : NetworkStatusGrpcService(noChannel), natLabel_(std::move(natLabel)), relayLabel_(std::move(relayLabel))
    {
    }
    QCoro::Task<NetworkStatusInfo> getStatus() const override
    {
        NetworkStatusInfo status;
        status.natType = NATTypeInfo::portRestricted;
        status.natTypeLabel = natLabel_;
        status.relayStatus = RelayStatusInfo::searching;
        status.relayStatusLabel = relayLabel_;
        status.reachability = ReachabilityInfo::privateOnly;
        status.listenAddresses = {QStringLiteral("/ip4/192.168.1.20/tcp/17700")};
        status.lanPeerCount = 2;
        co_return status;
    }

private:
    QString natLabel_;
    QString relayLabel_;
};

// The relay row holds a status once its arrow to the details shows.
bool relayStatusShown(const QWidget* section)
{
    // The arrow may not be built yet, or be built but hidden, so both are checked. isVisible() is
    // also false while a parent is hidden, so this can hold only once the section is on screen.
    const auto* expand = section->findChild<QWidget*>(QStringLiteral("relay_status_expand"));
    return expand != nullptr && expand->isVisible();
}

// Handles pending events first, so that queued layout and painting are done before the picture is
// taken. Only the saving is checked; the picture is not compared with another.
void shot(test::ThemedPlacement& placed, const char* name)
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QString::fromLatin1(name)));
}

TEST(NetworkSettingsScreenshots, TheSectionAndItsDialogs)
{
    // These are parts of the stub's security notice, and the next call names part of its device
    // name. Both are data from the node agent, so they are declared before anything is shown.
    test::allowShownData({QStringLiteral("仅同密码设备可互相发现"), QStringLiteral("全局"), QStringLiteral("密码已启用")});
    test::allowShownData({QStringLiteral("设计部")});
    // Locals are destroyed in reverse order, so the declarations run from what is served to what
    // uses it: records, server, channel, client service, container. Moving one up could leave a
    // later object pointing at something already gone.
    test::FakeP2PFileService p2p;
    test::serveSampleTransferRecords(p2p);
    test::FakeNodeAgentServer server;
    // The service has to be registered before the server starts.
    server.addService(&p2p);
    server.start();
    FakeAgentChannel channels;
    channels.connectTo(server);
    // This service talks to the fake server over the channel, so its dialogs fill only after a
    // round trip. The two stubs below answer within the process.
    P2PFileDownloadService service{channels};
    ShownConfigService config;
    ShownNetworkService network;
    const LanGlobalConfigGrpcService* c = &config;
    const NetworkStatusGrpcService* n = &network;
    const P2PFileDownloadService* p = &service;
    ProviderContainer container(std::vector<Override>{
        lanGlobalConfigServiceProvider.overrideWithValue(c),
        networkStatusServiceProvider.overrideWithValue(n),
        p2pFileDownloadServiceProvider.overrideWithValue(p),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
    });
    auto* page = new QScrollArea;
    page->setWidgetResizable(true);
    auto* section = new NetworkSettingsSection(container);
    page->setWidget(section);
    {
        // The placement lives in a block of its own, so it ends before the calls are drained and
        // before the container that the section reads.
        test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.view()->window()->resize(1000, 1500);
        // The row is tapped only once its status has arrived, because before that there are no
        // details to unfold.
        ASSERT_TRUE(test::pumpUntil([&] { return relayStatusShown(section); }));
        section->findChild<SettingsTile*>(QStringLiteral("relay_status_row"))->tap();
        shot(placed, "network_settings_section.png");

        section->findChild<QPushButton*>(QStringLiteral("network_share_password_button"))->click();
        shot(placed, "network_lan_password_dialog.png");
        // Closes what is open, so the next picture shows only the next dialog.
        for (auto* d : placed.view()->window()->findChildren<QDialog*>())
            d->reject();

        section->findChild<SettingsTile*>(QStringLiteral("p2p_download_approval_entry"))->tap();
        // The rules come from the fake server; the first rule's widget shows that the reply has
        // been put on screen.
        ASSERT_TRUE(test::pumpUntil([&] { return placed.view()->window()->findChild<QWidget*>(QStringLiteral("p2p_download_policy_rule_0")); }));
        shot(placed, "network_download_policy_dialog.png");
        for (auto* d : placed.view()->window()->findChildren<QDialog*>())
            d->reject();

        section->findChild<SettingsTile*>(QStringLiteral("p2p_transfer_audit_entry"))->tap();
        // The row's object name is made from the record's id, so this id must be one that the
        // sample records contain.
        const QString sent = MCPDebugKeys::p2pTransferAuditRecord(QStringLiteral("audit-sent-1"));
        ASSERT_TRUE(test::pumpUntil([&] { return placed.view()->window()->findChild<SettingsTile*>(sent); }));
        shot(placed, "network_transfer_audit_dialog.png");
        placed.view()->window()->findChild<SettingsTile*>(sent)->tap();
        // The editor opens from the list, which is not closed first; the loop after the picture
        // rejects every dialog found.
        ASSERT_TRUE(test::pumpUntil([&] { return placed.view()->window()->findChild<QWidget*>(QStringLiteral("p2p_transfer_audit_editor")); }));
        // The predicate never holds, so this simply handles events for 300 ms before the picture;
        // its false result is expected and not checked.
        test::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
        shot(placed, "network_transfer_audit_editor.png");
        for (auto* d : placed.view()->window()->findChildren<QDialog*>())
            d->reject();
        // Runs the events that closing the dialogs has queued, while the placement still exists.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    // Calls may still be under way when the widgets are gone. They are finished here, while the
    // server and the channel both still exist.
    test::drainCalls(server, channels.currentChannel());
}

// The section with its sample agent, for the checks in English.
class NetworkSettingsInEnglish : public ::testing::Test {
protected:
    NetworkSettingsInEnglish()
    {
        test::serveSampleTransferRecords(p2p);
        server.addService(&p2p);
        server.start();
        channels.connectTo(server);
        // Switched before `open()` builds the section, so its texts are looked up in English from
        // the start.
        useLanguage(brivanta::common::LANGUAGE_EN_US);
    }
    ~NetworkSettingsInEnglish() override
    {
        // The view goes first, so it can start no more calls; then those under way are drained.
        // Left to the member's own destructor, the view would outlive the draining.
        placed.reset();
        test::drainCalls(server, channels.currentChannel());
        // The table is process-wide, so it is cleared for the tests that run after this one.
        setEffectiveTranslationTable(nullptr);
    }

    // As the app switches: the new table, the texts tr() gave looked up again, the views told.
    static void useLanguage(brivanta::common::Language language)
    {
        // The table must be in place first, because the two steps below look the texts up in it.
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        // One event on the stack serves all the widgets, as sendEvent delivers it before
        // returning; postEvent would need one on the heap for each.
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : QApplication::allWidgets())
            QCoreApplication::sendEvent(widget, &change);
    }

    // Each test calls this itself. It is a void method because ASSERT_TRUE can't be used in a
    // constructor.
    void open()
    {
        auto* page = new QScrollArea;
        page->setWidgetResizable(true);
        section = new NetworkSettingsSection(container);
        page->setWidget(section);
        placed.emplace(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(1000, 1500);
        ASSERT_TRUE(test::pumpUntil([&] { return relayStatusShown(section); }));
        // Unfolds the relay details, so the text checks cover them as well.
        section->findChild<SettingsTile*>(QStringLiteral("relay_status_row"))->tap();
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    // The Chinese texts shown under `root`, without what the sample records name (a file, a note
    // and its tag), one per line.
    static std::string chineseShown(const QWidget* root)
    {
        // removeAll drops only entries equal to a sample name. A longer Chinese text that merely
        // contains one is still reported.
        QStringList chinese = test::chineseTextsShown(root);
        for (const QString& named : {QStringLiteral("季度报告"), QStringLiteral("季度报告.pdf"), QStringLiteral("财务")})
            chinese.removeAll(named);
        return chinese.join(QLatin1Char('\n')).toStdString();
    }

    // A rejected dialog can remain as a hidden child of the window, so visibility is checked and
    // not just existence. With several open, the first one found is returned; with none, null.
    QDialog* shownDialog() const
    {
        for (QDialog* dialog : placed->view()->window()->findChildren<QDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // The order matters as in the test above: each member comes after those it uses, and `placed`
    // comes after the container that its section reads.
    test::FakeP2PFileService p2p;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    P2PFileDownloadService service{channels};
    ShownConfigService config{QStringLiteral("Design iMac"),
        QStringLiteral("🔒 The global LAN password is on; only devices with the same password find each other.")};
    ShownNetworkService network{QStringLiteral("Port-restricted cone"), QStringLiteral("Searching")};
    // The shared folders are given as data already loaded, with one English-named entry, so no
    // call is made for them. The casts give each override the const base type.
    ProviderContainer container{std::vector<Override>{
        lanSharePathsForSettingsProvider.overrideWithValue(AsyncValue<QList<SharedPathInfo>>::data(
            {SharePathEntry{.shareId = QStringLiteral("s1"), .name = QStringLiteral("Designs"), .localPath = QStringLiteral("/home/ana/Designs")}})),
        lanGlobalConfigServiceProvider.overrideWithValue(static_cast<const LanGlobalConfigGrpcService*>(&config)),
        networkStatusServiceProvider.overrideWithValue(static_cast<const NetworkStatusGrpcService*>(&network)),
        p2pFileDownloadServiceProvider.overrideWithValue(static_cast<const P2PFileDownloadService*>(&service)),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
    }};
    std::optional<test::ThemedPlacement> placed;
    NetworkSettingsSection* section = nullptr;
};

// Every row of the section, the relay details and each dialog it opens read in English.
TEST_F(NetworkSettingsInEnglish, TheSectionAndItsDialogsShowNoChineseText)
{
    open();
    // The texts found are added to the message, so a failure lists what is still in Chinese.
    EXPECT_TRUE(chineseShown(placed->view()).empty()) << chineseShown(placed->view());
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("network_settings_section_en.png")));

    const QString sentRecord = MCPDebugKeys::p2pTransferAuditRecord(QStringLiteral("audit-sent-1"));
    // `open` starts a dialog and `filled` tells when its content has arrived. A dialog can be
    // visible while still loading, and a check at that moment would miss the texts that come
    // later. The password dialog loads nothing the test waits for, so its `filled` is true at
    // once.
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<bool()> filled;
    } dialogs[] = {
        {"lan_password", [&] { section->findChild<QPushButton*>(QStringLiteral("network_share_password_button"))->click(); },
            [] { return true; }},
        {"download_policy", [&] { section->findChild<SettingsTile*>(QStringLiteral("p2p_download_approval_entry"))->tap(); },
            [&] { return placed->view()->window()->findChild<QWidget*>(QStringLiteral("p2p_download_policy_rule_0")) != nullptr; }},
        {"transfer_audit", [&] { section->findChild<SettingsTile*>(QStringLiteral("p2p_transfer_audit_entry"))->tap(); },
            [&] { return placed->view()->window()->findChild<SettingsTile*>(sentRecord) != nullptr; }},
        {"network_status", [&] { section->findChild<SettingsTile*>(QStringLiteral("network_status_entry"))->tap(); },
            [&] { return placed->view()->window()->findChild<QWidget*>(QStringLiteral("network_status_dialog")) != nullptr; }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        dialog.open();
        // Both conditions are needed: the dialog itself must be visible and its content present.
        ASSERT_TRUE(test::pumpUntil([&] { return shownDialog() != nullptr && dialog.filled(); }));
        settle();
        EXPECT_TRUE(chineseShown(shownDialog()).empty()) << chineseShown(shownDialog());
        EXPECT_TRUE(test::saveTestScreenshot(placed->frame(),
            QStringLiteral("network_settings_%1_en.png").arg(QString::fromLatin1(dialog.name))));
        // The audit list leads on to an editor, so that is opened from the sample record and
        // checked before the list is closed.
        if (QString::fromLatin1(dialog.name) == QLatin1String("transfer_audit")) {
            placed->view()->window()->findChild<SettingsTile*>(sentRecord)->tap();
            ASSERT_TRUE(test::pumpUntil([&] {
                return placed->view()->window()->findChild<QWidget*>(QStringLiteral("p2p_transfer_audit_editor")) != nullptr;
            }));
            settle();
            // Looked up by name, because `shownDialog()` could return the list that is still open
            // behind it.
            auto* editor = placed->view()->window()->findChild<QWidget*>(QStringLiteral("p2p_transfer_audit_editor"));
            EXPECT_TRUE(chineseShown(editor).empty()) << "the record's editor:\n" << chineseShown(editor);
            EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("network_settings_transfer_audit_editor_en.png")));
        }
        for (QDialog* shown : placed->view()->window()->findChildren<QDialog*>())
            shown->reject();
        // Waits until nothing is visible, or the next round could take this dialog for its own.
        ASSERT_TRUE(test::pumpUntil([&] { return shownDialog() == nullptr; }));
    }
}

// Every dialog the section opens closes on Escape, wherever its focus is, the approval policy
// (which a click outside keeps open) included; nothing of it is saved.
TEST_F(NetworkSettingsInEnglish, EveryDialogOfTheSectionClosesOnEscape)
{
    open();
    // The entry and content names are object names. A null `filled` means that the visible dialog
    // is enough to go on.
    const struct {
        const char* name;
        const char* entry;
        const char* filled;
    } dialogs[] = {
        {"download_policy", "p2p_download_approval_entry", "p2p_download_policy_rule_0"},
        {"transfer_audit", "p2p_transfer_audit_entry", nullptr},
        {"network_status", "network_status_entry", "network_status_dialog"},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        section->findChild<SettingsTile*>(QString::fromLatin1(dialog.entry))->tap();
        ASSERT_TRUE(test::pumpUntil([&] {
            return shownDialog() != nullptr
                && (!dialog.filled || placed->view()->window()->findChild<QWidget*>(QString::fromLatin1(dialog.filled)));
        }));
        settle();
        // The key goes to the focused widget when that lies inside the dialog, so Escape has to
        // work its way up from there as it does for a user. With the focus elsewhere or nowhere,
        // the dialog gets it directly.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && shownDialog()->isAncestorOf(focused) ? focused : shownDialog(), Qt::Key_Escape);
        EXPECT_TRUE(test::pumpUntil([&] { return shownDialog() == nullptr; }));
    }
}

// The open section follows a switch to Chinese and back to English, its relay details included.
TEST_F(NetworkSettingsInEnglish, TheOpenSectionFollowsALanguageSwitchBothWays)
{
    open();
    ASSERT_TRUE(chineseShown(placed->view()).empty()) << chineseShown(placed->view());
    // Kept as the reference for the end of the test.
    const QStringList english = test::textsShown(placed->view());
    // Makes sure this text is there to begin with; otherwise its absence after the switch would
    // prove nothing.
    ASSERT_TRUE(english.contains(QStringLiteral("P2P peers")));

    // The same widgets stay open, so each new text has to come from the retranslation or from a
    // handler of the language event.
    useLanguage(brivanta::common::LANGUAGE_ZH_CN);
    settle();
    const QStringList chinese = test::textsShown(placed->view());
    for (const QString& text : {QStringLiteral("网络设置"), QStringLiteral("已连接共享设备"), QStringLiteral("共享算力")})
        EXPECT_TRUE(chinese.contains(text)) << text.toStdString();
    EXPECT_FALSE(chinese.contains(QStringLiteral("P2P peers")));

    useLanguage(brivanta::common::LANGUAGE_EN_US);
    settle();
    EXPECT_TRUE(chineseShown(placed->view()).empty()) << chineseShown(placed->view());
    // Compares the whole list, order included, so a text left in Chinese, lost or added on the way
    // there and back is noticed.
    EXPECT_EQ(test::textsShown(placed->view()), english);
}

} // namespace
} // namespace tolvane

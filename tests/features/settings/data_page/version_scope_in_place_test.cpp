// The version scope and data page sets what changes in place: each control pressed, the storage
// turning ready, an inspected backup, a restore that leaves the indexes to rebuild, the notices
// read again with a bundle changed, added and gone, the window's widths, a switch of language and
// of theme destroy no widget of the page and build none twice.

#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/settings/data_page/backup/profile_backup_card.h"
#include "features/settings/data_page/backup/profile_backup_operations.h"
#include "features/settings/data_page/notices/plugin_notice_service.h"
#include "features/settings/data_page/notices/plugin_notices_card.h"
#include "features/settings/data_page/scope/version_scope_and_data_page.h"
#include "features/settings/developer/state/developer_settings.h"
#include "features/storage_setup/presentation/widgets/directory_picker.h"
#include "features/storage_setup/state/storage_connection_status.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/storage_setup/scripted_storage_operations.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include "stored_settings.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace tolvane {
namespace {

using test::ScriptedStorageOperations;

using test::StoredSettings;

// The list is copied at each call, so a test can replace the bundles and have the card read them
// again.
class ListedNotices final : public PluginNoticeService {
public:
    QList<InstalledPluginNoticeBundleView> bundles;
    QCoro::Task<QList<InstalledPluginNoticeBundleView>> listNotices() const override
    {
        const auto copy = bundles;
        co_return copy;
    }
    QCoro::Task<QString> readNotice(InstalledPluginNoticeBundleView, InstalledPluginNoticeDocumentView) const override
    {
        co_return QStringLiteral("notice body");
    }
};

class AnsweringPicker final : public DirectoryPicker {
public:
    std::optional<QString> answer;
    QCoro::Task<std::optional<QString>> getDirectoryPath(QString, QWidget*) override
    {
        const std::optional<QString> copy = answer;
        co_return copy;
    }
};

// With two documents the bundle gets NOTICE-0.md with digest d0 and NOTICE-1.md with digest d1;
// with none it has nothing to open.
InstalledPluginNoticeBundleView bundle(const char* id, const char* subject, int documents)
{
    InstalledPluginNoticeBundleView made{QString::fromLatin1(id), QString::fromLatin1(subject), {}};
    for (int i = 0; i < documents; ++i) {
        made.documents.append({QStringLiteral("NOTICE-%1.md").arg(i), QStringLiteral("d%1").arg(i)});
    }
    return made;
}

class VersionScopeInPlace : public ::testing::Test {
protected:
    // Every submission is accepted and every task is completed at its first read, so no step has
    // to sit through the wait between reads. The outcome restoredIndexPending is what later makes
    // the card report indexes still to rebuild. Only the inspection varies, and it is read when
    // called.
    ProfileBackupOperations operations()
    {
        return {[](QString, QString) -> QCoro::Task<ProfileBackupSubmission> {
                    co_return ProfileBackupSubmission{ProfileBackupOutcome::accepted, QStringLiteral("task-1")};
                },
            [this](QString) -> QCoro::Task<ProfileBackupInspection> {
                const ProfileBackupInspection copy = inspection;
                co_return copy;
            },
            [](QString, QString) -> QCoro::Task<ProfileBackupSubmission> {
                co_return ProfileBackupSubmission{ProfileBackupOutcome::accepted, QStringLiteral("task-2")};
            },
            [](QString) -> QCoro::Task<StorageMaintenanceTask> {
                co_return StorageMaintenanceTask{true, QStringLiteral("completed"), ProfileBackupOutcome::restoredIndexPending};
            },
            [] { return QStringLiteral("request"); }};
    }

    StoredSettings settings;
    std::shared_ptr<ScriptedStorageOperations> storage = std::make_shared<ScriptedStorageOperations>();
    std::shared_ptr<ListedNotices> notices = std::make_shared<ListedNotices>();
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    ProfileBackupInspection inspection;
    // Declared after everything the overrides use: the shared pointers are copied into it here,
    // and the store it points to has to outlive it.
    ProviderContainer scope{{
        userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings)),
        storageSetupOperationsProvider.overrideWithValue(std::static_pointer_cast<StorageSetupOperations>(storage)),
        storageConnectionStatusProvider.overrideWith([](Ref&) {
            return std::make_unique<StorageConnectionStatusNotifier>(NodeAgentConnectionStatus::connected);
        }),
        storageSetupReadyOverride(),
        pluginNoticeServiceProvider.overrideWithValue(std::static_pointer_cast<const PluginNoticeService>(notices)),
        directoryPickerProvider.overrideWithValue(std::static_pointer_cast<DirectoryPicker>(picker)),
        profileBackupOperationsProvider.overrideWithValue(operations()),
    }};
};

// One page goes through all the changes in turn. What each step reports as destroyed or rebuilt is
// gathered in destroying and checked once at the end, so a failure names every step concerned and
// not just the first.
TEST_F(VersionScopeInPlace, EveryControlStateListAndSwitchSetsThePageInPlace)
{
    notices->bundles = {bundle("cuda-runtime", "0123456789abcdef0123", 1), bundle("empty", "short", 0)};
    auto* page = new VersionScopeAndDataPage(scope);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(page, light);
    placed.window()->resize(1000, 800);
    // processEvents() alone does not carry out deleteLater(), so the deferred deletions are sent
    // explicitly; otherwise a widget the page has given up would still be alive when the step is
    // judged. Several rounds are run because handling one event may post another.
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    auto* toggle = page->findChild<AppSwitch*>(QStringLiteral("version_scope_experimental_switch"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(test::pumpUntil([&] { return toggle->isEnabled(); }));
    settle();
    // Gives the text of the first label with the chip role inside the named widget, or an empty
    // string if it has no such label. The named widget itself must exist.
    const auto chipOf = [page](const char* key) {
        for (QLabel* label : page->findChild<QWidget*>(QString::fromLatin1(key))->findChildren<QLabel*>()) {
            if (label->property("role") == QStringLiteral("chip")) {
                return label->text();
            }
        }
        return QString();
    };
    // Gives back the click as a function instead of doing it, so that churnOf can run it as the
    // change of its step. The button is looked up only at the click.
    const auto press = [page](const char* key) {
        return [page, key] { page->findChild<QPushButton*>(QString::fromLatin1(key))->click(); };
    };

    // This walk presses the page's controls itself, the experimental switch among them, so the
    // flag is on and stored from here on.
    QStringList destroying = test::changesThatDestroy(page, settle);
    EXPECT_EQ(settings.values[kExperimentalFeaturesSettingKey], QStringLiteral("true")) << "the switch was turned";
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(chipOf("version_scope_mcp_notice"), QStringLiteral("settings.scope.experimental.state.on"));

    auto* create = page->findChild<QPushButton*>(QStringLiteral("profile_backup_create"));
    EXPECT_FALSE(create->isEnabled()) << "storage not set up yet";
    // The new answer has to be in place before the refresh, which makes the page ask for the
    // storage status again.
    storage->fallback = ScriptedStorageOperations::ready();
    destroying << test::churnOf(page, QStringLiteral("storage ready"), [&] { refreshStorageSetupStatus(scope); }, settle);
    ASSERT_TRUE(create->isEnabled());

    // The folder and the result are set before the press because the card asks for both during it.
    picker->answer = QStringLiteral("/backups/one");
    inspection = {ProfileBackupOutcome::valid, ProfileBackupManifestSummary{QStringLiteral("1.0.11"), std::nullopt, 2048, 3, true}};
    destroying << test::churnOf(page, QStringLiteral("a valid backup inspected"), press("profile_backup_inspect"), settle);
    // This pointer is used again after the corrupted inspection. The card must hide the same
    // widget then, not delete it and build another.
    auto* summary = page->findChild<QWidget*>(QStringLiteral("profile_backup_summary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("profile_backup_restore"))->isEnabled());
    // The confirm button is looked for from the window, since the dialog need not be a child of
    // the page. Events run first so that it can appear, and busy() is polled because the restore
    // may still be under way when click() returns.
    destroying << test::churnOf(page, QStringLiteral("a restore confirmed"), [&] {
        press("profile_backup_restore")();
        QCoreApplication::processEvents();
        auto* confirm = page->window()->findChild<QPushButton*>(QStringLiteral("profile_backup_restore_confirm"));
        ASSERT_NE(confirm, nullptr);
        confirm->click();
        test::pumpUntil([&] { return !page->backupCard()->busy(); });
    }, settle);
    // Follows from the outcome of the finished task, not from the submission, which was merely
    // accepted.
    EXPECT_TRUE(page->backupCard()->restoredIndexPending());
    inspection = {ProfileBackupOutcome::corrupted, std::nullopt};
    destroying << test::churnOf(page, QStringLiteral("a corrupted backup inspected"), press("profile_backup_inspect"), settle);
    EXPECT_FALSE(summary->isVisible());

    PluginNoticesCard* noticesCard = page->findChild<PluginNoticesCard*>();
    QSignalSpy listed(noticesCard, &PluginNoticesCard::listSettled);
    // The spy is cleared first, or the signal of an earlier listing would end the wait at once.
    // Looking at the spy also covers a signal sent inside reload().
    const auto listAgain = [&] {
        listed.clear();
        noticesCard->reload();
        test::pumpUntil([&] { return !listed.isEmpty(); });
    };
    // Three cases in one list: ocr-runtime is new and stands first, cuda-runtime has another
    // subject, and empty stays as it was.
    notices->bundles = {bundle("ocr-runtime", "fedcba9876543210", 2), bundle("cuda-runtime", "aaaabbbbccccdddd", 1),
        bundle("empty", "short", 0)};
    destroying << test::churnOf(page, QStringLiteral("the notices read again"), listAgain, settle);
    // A QPointer becomes null when its button is destroyed, so the check after the next listing
    // can tell whether this tile was kept. A plain pointer would show nothing.
    const QPointer<QPushButton> cudaOpen = page->findChild<QPushButton*>(QStringLiteral("plugin_notice_open_cuda_runtime_aaaabbbbccccdddd"));
    EXPECT_NE(cudaOpen, nullptr) << "a bundle's open button follows its subject";
    EXPECT_NE(page->findChild<QPushButton*>(QStringLiteral("plugin_notice_open_ocr_runtime_fedcba9876543210")), nullptr);
    // A bundle gone takes its own tile away, and only it.
    notices->bundles.removeLast();
    // Read again without churnOf, because here the tile of the removed bundle is expected to go.
    listAgain();
    settle();
    EXPECT_FALSE(cudaOpen.isNull());
    // Top to bottom, as they stand.
    std::map<int, QString> byHeight;
    // The order of findChildren() need not be the order on screen, so the visible summary labels
    // are sorted by their top edge in the card's coordinates. The map does that through its keys.
    for (const QLabel* label : noticesCard->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().startsWith(QStringLiteral("审核主体"))) {
            byHeight[label->mapTo(noticesCard, QPoint()).y()] = label->text();
        }
    }
    QStringList summaries;
    for (const auto& [height, text] : byHeight) {
        summaries << text;
    }
    // The subjects are cut to twelve characters, so fedcba9876543210 shows as fedcba987654. The
    // ocr bundle stands on top although it joined the list later than the other.
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("审核主体 fedcba987654 · 2 份文档"), QStringLiteral("审核主体 aaaabbbbcccc · 1 份文档")}));

    // The window goes from 1000 to 520 wide and back, so the change of layout is tested in both
    // directions.
    destroying << test::churnOf(page, QStringLiteral("compact"), [&] { placed.window()->resize(520, 800); }, settle);
    destroying << test::churnOf(page, QStringLiteral("wide"), [&] { placed.window()->resize(1000, 800); }, settle);
    // The table is installed before the widgets are retranslated, because they take their new
    // texts from it. Waiting for the load keeps the whole switch inside one step.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // The installed table would outlive this test. The destructor takes it out when the scope is
    // left, so tests that compare bare translation keys are not affected.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    destroying << test::churnOf(page, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // With the English table in use, Chinese text still shown was missed by the switch. Joining
    // the leftovers puts them into the failure message.
    EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    destroying << test::churnOf(page, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(page, QStringLiteral("dark"),
        [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    // Back to the theme the page started with, so the colours are set in place in both directions.
    destroying << test::churnOf(page, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane

/*
 * Checks the log settings page against a log service working in a temporary folder, with
 * preferences held in memory, and checks the text form of a byte count on its own. Most tests put
 * log files on disk, build the page, then pump events until it shows what was read, because
 * reading and storing finish later than the call that starts them. Controls are found by object
 * name, and results are compared on the page, in the service's config or on disk. The translation
 * table is shared by the whole process, so a test that sets one has to clear it for those that
 * compare bare text keys.
 */
#include "features/settings/logs/log_settings_page.h"
#include "features/settings/logs/log_usage_text.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_switch.h"
#include "core/log/app_log_service.h"
#include "core/persistence/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(LogUsageText, BytesThenKilobytesThenMegabytesOnly)
{
    // The values sit on the edges of the units: 1023 is the last count shown in bytes, and 1536 /
    // 1024 gives 1.5 KB. Three gigabytes stay in megabytes, 3 * 1024 = 3072.0, because there is no
    // larger unit.
    const struct {
        qint64 bytes;
        const char* expected;
    } cases[] = {{0, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {1048576, "1.0 MB"},
        {3LL * 1024 * 1024 * 1024, "3072.0 MB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatLogUsage(c.bytes), QString::fromLatin1(c.expected)) << c.bytes;
    }
}

// The service is ready when a test body starts, but the page is not: a test writes its log files
// first and then calls open(), so that the first snapshot already holds them.
class LogSettings : public ::testing::Test {
protected:
    // The service gets its preferences through a callback that returns a reference to the member,
    // so the member has to be built before the service and outlive it. The console output is
    // swallowed to keep the test log quiet.
    LogSettings()
        : service({.preferences = [this]() -> PreferenceStore& { return preferences; },
              .output = {.console = [](const QString&) {}, .deleteRetryDelay = std::chrono::milliseconds(0)}})
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(testing::waitForTask(service.initializeDirectory(logFolder(), dir.filePath("config"))));
    }
    ~LogSettings() override
    {
        // The page goes first because it was built on the service and the notifier. Waiting for
        // the queue then lets file work end before the temporary folder is removed with the
        // members.
        page.reset();
        service.output().waitForIdle();
    }

    QString logFolder() const { return dir.filePath("logs"); }

    // Replaces the whole file, since WriteOnly truncates it. The queue is drained first so that
    // the service is not working on the folder at the same moment. A failed ASSERT leaves this
    // helper only, and the test goes on.
    void writeLog(const QString& name, const QByteArray& content)
    {
        service.output().waitForIdle();
        QFile file(QDir(logFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void open()
    {
        page = std::make_unique<LogSettingsPage>(service, feedback);
        page->resize(1000, 800);
        // The cards stand once the first snapshot is read.
        ASSERT_TRUE(test::pumpUntil([this] {
            // The page itself is not shown here, so isVisible() would stay false; isVisibleTo()
            // asks whether the card would be seen if the page were.
            const QFrame* card = find<QFrame>("log_settings_config_card");
            return card && card->isVisibleTo(page.get());
        }));
    }
    // Looks the widget up by object name on each call and gives null when there is none. It needs
    // open() to have run, as it goes through the page pointer.
    template <class W>
    W* find(const char* key)
    {
        return page->findChild<W*>(QString::fromLatin1(key));
    }
    // Searches from the window, so a dialog is found whether it hangs on the page or on its
    // window. Hidden ones are skipped, because a dismissed dialog can stay in the tree for a
    // while.
    ResponsiveDialog* openDialog()
    {
        for (ResponsiveDialog* dialog : page->window()->findChildren<ResponsiveDialog*>()) {
            if (!dialog->isHidden()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the service
    // that writes to it.
    QTemporaryDir dir;
    MemoryPreferenceStore preferences;
    AppLogService service;
    AppFeedbackNotifier feedback;
    std::unique_ptr<LogSettingsPage> page;
};

TEST_F(LogSettings, ShowsUsageAndTheTailsOfBothLogs)
{
    // This file has 2000 + 9 = 2009 bytes, more than 1024, so the usage is given in KB and not in
    // B.
    writeLog(QStringLiteral("velaro.log"), QByteArray(2000, 'a') + "\nui line\n");
    writeLog(QStringLiteral("node_agent.log"), QByteArray("agent line\n"));
    open();
    const QString usage = find<QLabel>("log_settings_usage")->text();
    EXPECT_TRUE(usage.contains(QStringLiteral("KB"))) << usage.toStdString();
    // No translation table is set in this test, so the text key itself appears in the label.
    EXPECT_TRUE(usage.contains(QStringLiteral("settings.logs.files_value"))) << usage.toStdString();
    EXPECT_EQ(find<QLabel>("log_settings_directory")->text(), logFolder());
    const QString preview = find<QPlainTextEdit>("log_settings_preview")->toPlainText();
    EXPECT_TRUE(preview.contains(QStringLiteral("=== velaro.log ===")));
    EXPECT_TRUE(preview.contains(QStringLiteral("agent line")));
    EXPECT_EQ(find<QComboBox>("log_settings_level")->currentText(), QStringLiteral("INFO"));
}

TEST_F(LogSettings, ALevelChangeIsStoredThenShownWithAFreshSnapshot)
{
    open();
    QComboBox* level = find<QComboBox>("log_settings_level");
    ASSERT_EQ(level->count(), 5);
    level->setCurrentIndex(3);
    // Setting the index from code does not send activated, which Qt keeps for choices made by the
    // user, so the signal is sent by hand.
    emit level->activated(3);
    // The store may finish before the page looks again; while it runs the fields are disabled.
    if (page->saving()) {
        EXPECT_FALSE(find<QComboBox>("log_settings_max_size")->isEnabled());
        EXPECT_FALSE(find<QComboBox>("log_settings_level")->isEnabled());
        EXPECT_TRUE(find<QPushButton>("log_settings_clear")->isEnabled());
    }
    // The box is looked up again in each round and checked for null, so the wait does not depend
    // on the earlier pointer.
    ASSERT_TRUE(test::pumpUntil([this] {
        QComboBox* shown = find<QComboBox>("log_settings_level");
        return !page->saving() && shown && shown->currentText() == QStringLiteral("WARNING");
    }));
    EXPECT_FALSE(page->saving());
    EXPECT_EQ(service.config().level, AppLogLevel::warning);
    EXPECT_EQ(find<QComboBox>("log_settings_level")->currentText(), QStringLiteral("WARNING"));
    EXPECT_TRUE(find<QComboBox>("log_settings_max_size")->isEnabled());
}

TEST_F(LogSettings, ClearingAsksFirstAndCancelDeletesNothing)
{
    writeLog(QStringLiteral("velaro.log"), QByteArray("line\n"));
    open();
    find<QPushButton>("log_settings_clear")->click();
    QCoreApplication::processEvents();
    ResponsiveDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("log_settings_clear_cancel"))->click();
    QCoreApplication::processEvents();
    // The file on disk is the proof that cancelling left the logs alone; the same file is then
    // used for the confirmed round.
    EXPECT_TRUE(QFile::exists(QDir(logFolder()).filePath(QStringLiteral("velaro.log"))));

    find<QPushButton>("log_settings_clear")->click();
    QCoreApplication::processEvents();
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("log_settings_clear_confirm"))->click();
    // With the file gone the byte count is 0, which reads "0 B"; the words around it are bare
    // keys, as no table is set.
    const QString cleared = QStringLiteral("settings.logs.usage: 0 B · settings.logs.files_value");
    ASSERT_TRUE(test::pumpUntil([&] {
        QLabel* usage = find<QLabel>("log_settings_usage");
        return usage && usage->text() == cleared;
    }));
    EXPECT_FALSE(QFile::exists(QDir(logFolder()).filePath(QStringLiteral("velaro.log"))));
}

// In English the page reads in English, and an open page follows a switch to simplified Chinese
// and back, its usage line included.
TEST_F(LogSettings, InEnglishThePageShowsNoChineseTextAndFollowsASwitch)
{
    // Swaps the table first and then has the existing widgets fetch their texts again; the event
    // pass lets the follow-up work of that run before anything is compared.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QCoreApplication::processEvents();
    };
    const auto chinese = [this] { return test::chineseTextsShown(page.get()).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    // Clears the table from a destructor, so it also happens when an ASSERT leaves the test early.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    writeLog(QStringLiteral("velaro.log"), QByteArray("ui line\n"));
    open();
    // open() leaves the page hidden, while the checks below are about texts that are shown.
    page->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(chinese(), "");
    EXPECT_EQ(test::cutTextsShown(page.get()).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(test::saveTestScreenshot(page->grab().toImage(), QStringLiteral("settings_logs_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Shows that the switch really reached the usage line; without this the last check could pass
    // on a page that had stayed in English.
    EXPECT_FALSE(test::chineseTextsShown(find<QLabel>("log_settings_usage")).isEmpty())
        << find<QLabel>("log_settings_usage")->text().toStdString();
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(), "") << "after a switch back";
}


// Each control of the page changed as a user changes it (the switch, each drop-down to its next
// choice, the refresh, the clear asked and cancelled), a snapshot read again with other lines, a
// narrow and a wide window, a switch of language and of theme there and back: no widget of the
// page is destroyed or built twice, and the page shows what the service holds.
TEST_F(LogSettings, EveryChoiceRefreshAndSwitchSetsThePageInPlace)
{
    writeLog(QStringLiteral("velaro.log"), QByteArray("ui line\n"));
    // This page is placed in a themed window and not kept in the fixture's member, which stays
    // null here. The find() helper must therefore not be used in this test.
    auto* shown = new LogSettingsPage(service, feedback);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(shown, light);
    placed.window()->resize(1000, 800);
    ASSERT_TRUE(test::pumpUntil([&] {
        const auto* preview = shown->findChild<QPlainTextEdit*>(QStringLiteral("log_settings_preview"));
        return preview && preview->isVisible();
    }));
    // A change is stored on the service's file queue and read back from it: settled once the page
    // saves no more and the queue has run what it was given.
    const auto settle = [&] {
        for (int round = 0; round < 4; ++round) {
            test::pumpUntil([&] { return !shown->saving() && service.output().isIdle(); });
            for (int pass = 0; pass < 3; ++pass) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    };
    settle();
    const AppLogConfig before = service.config();
    // Collects descriptions of the changes that destroyed a widget. The config comparisons below
    // show that the controls did take effect, since an empty list would also come from controls
    // that did nothing.
    QStringList destroying = test::changesThatDestroy(shown, settle);
    const AppLogConfig after = service.config();
    EXPECT_NE(after.fileLoggingEnabled, before.fileLoggingEnabled);
    EXPECT_NE(after.level, before.level);
    EXPECT_NE(after.maxFileSizeMb, before.maxFileSizeMb);
    EXPECT_NE(after.retainedFiles, before.retainedFiles);
    EXPECT_NE(after.retentionDays, before.retentionDays);
    EXPECT_EQ(shown->findChild<QComboBox*>(QStringLiteral("log_settings_level"))->currentData().toInt(), int(after.level));
    EXPECT_EQ(shown->findChild<AppSwitch*>(QStringLiteral("log_settings_enabled"))->isChecked(), after.fileLoggingEnabled);

    // Further steps add to the same list, each with a label that tells which one was at fault.
    destroying << test::churnOf(shown, QStringLiteral("other lines read"), [&] {
        writeLog(QStringLiteral("node_agent.log"), QByteArray("agent line\n"));
        shown->findChild<QToolButton*>(QStringLiteral("log_settings_refresh"))->click();
    }, settle);
    EXPECT_TRUE(shown->findChild<QPlainTextEdit*>(QStringLiteral("log_settings_preview"))->toPlainText().contains(QStringLiteral("agent line")));
    destroying << test::churnOf(shown, QStringLiteral("narrow"), [&] { placed.window()->resize(600, 800); }, settle);
    destroying << test::churnOf(shown, QStringLiteral("wide"), [&] { placed.window()->resize(1000, 800); }, settle);
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // Declared after the placed window, so the table is cleared before that window is torn down.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    destroying << test::churnOf(shown, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    EXPECT_EQ(test::chineseTextsShown(shown).join(QStringLiteral(" | ")).toStdString(), "");
    destroying << test::churnOf(shown, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(shown, QStringLiteral("dark"), [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    destroying << test::churnOf(shown, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    // Checked once at the end, so one failure prints the whole list, one entry per line.
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

// A stored value outside the choices is offered as its own entry, chosen; taking one of the
// choices stores it.
TEST_F(LogSettings, AStoredValueOutsideTheChoicesShowsAsItsOwnEntry)
{
    // Stored before the page is opened, so the first snapshot already carries 7, which is not
    // among the four regular sizes; the box then has 4 + 1 = 5 entries.
    ASSERT_TRUE(testing::waitForTask(service.updateConfig(service.config().copyWith({.maxFileSizeMb = 7}))));
    open();
    QComboBox* size = find<QComboBox>("log_settings_max_size");
    ASSERT_EQ(size->count(), 5);
    EXPECT_EQ(size->currentText(), QStringLiteral("7"));
    // Sends index 0 without moving the box, so the page has to act on the index it is given. That
    // entry is 5 MB, and once it is stored the extra entry goes and the count falls back to 4.
    emit size->activated(0);
    ASSERT_TRUE(test::pumpUntil([&] { return !page->saving() && size->count() == 4; }));
    EXPECT_EQ(service.config().maxFileSizeMb, 5);
    EXPECT_EQ(size->currentText(), QStringLiteral("5 MB"));
}

} // namespace
} // namespace tolvane

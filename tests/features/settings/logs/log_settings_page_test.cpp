#include "features/settings/logs/log_settings_page.h"
#include "features/settings/logs/log_usage_text.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/log/app_log_service.h"
#include "core/persistence/memory_preference_store.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(LogUsageText, BytesThenKilobytesThenMegabytesOnly)
{
    const struct {
        qint64 bytes;
        const char* expected;
    } cases[] = {{0, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {1048576, "1.0 MB"},
        {3LL * 1024 * 1024 * 1024, "3072.0 MB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatLogUsage(c.bytes), QString::fromLatin1(c.expected)) << c.bytes;
    }
}

class LogSettings : public ::testing::Test {
protected:
    LogSettings()
        : service({.preferences = [this]() -> PreferenceStore& { return preferences; },
              .output = {.console = [](const QString&) {}, .deleteRetryDelay = std::chrono::milliseconds(0)}})
    {
        EXPECT_TRUE(testing::waitForTask(service.initializeDirectory(logFolder(), dir.filePath("config"))));
    }
    ~LogSettings() override
    {
        page.reset();
        service.output().waitForIdle();
    }

    QString logFolder() const { return dir.filePath("logs"); }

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
        ASSERT_TRUE(test::pumpUntil([this] { return find<QLabel>("log_settings_usage") != nullptr; }));
    }
    template <class W>
    W* find(const char* key)
    {
        return page->findChild<W*>(QString::fromLatin1(key));
    }
    ResponsiveDialog* openDialog()
    {
        for (ResponsiveDialog* dialog : page->window()->findChildren<ResponsiveDialog*>()) {
            if (!dialog->isHidden()) {
                return dialog;
            }
        }
        return nullptr;
    }

    QTemporaryDir dir;
    MemoryPreferenceStore preferences;
    AppLogService service;
    AppFeedbackNotifier feedback;
    std::unique_ptr<LogSettingsPage> page;
};

TEST_F(LogSettings, ShowsUsageAndTheTailsOfBothLogs)
{
    writeLog(QStringLiteral("velaro.log"), QByteArray(2000, 'a') + "\nui line\n");
    writeLog(QStringLiteral("node_agent.log"), QByteArray("agent line\n"));
    open();
    const QString usage = find<QLabel>("log_settings_usage")->text();
    EXPECT_TRUE(usage.contains(QStringLiteral("KB"))) << usage.toStdString();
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
    emit level->activated(3);
    // The store may finish before the page looks again; while it runs the fields are disabled.
    if (page->saving()) {
        EXPECT_FALSE(find<QComboBox>("log_settings_max_size")->isEnabled());
        EXPECT_FALSE(find<QComboBox>("log_settings_level")->isEnabled());
        EXPECT_TRUE(find<QPushButton>("log_settings_clear")->isEnabled());
    }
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
    EXPECT_TRUE(QFile::exists(QDir(logFolder()).filePath(QStringLiteral("velaro.log"))));

    find<QPushButton>("log_settings_clear")->click();
    QCoreApplication::processEvents();
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("log_settings_clear_confirm"))->click();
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
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QCoreApplication::processEvents();
    };
    const auto chinese = [this] { return test::chineseTextsShown(page.get()).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    writeLog(QStringLiteral("velaro.log"), QByteArray("ui line\n"));
    open();
    page->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(chinese(), "");
    EXPECT_EQ(test::cutTextsShown(page.get()).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(test::saveTestScreenshot(page->grab().toImage(), QStringLiteral("settings_logs_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_FALSE(test::chineseTextsShown(find<QLabel>("log_settings_usage")).isEmpty())
        << find<QLabel>("log_settings_usage")->text().toStdString();
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(), "") << "after a switch back";
}

} // namespace
} // namespace tolvane

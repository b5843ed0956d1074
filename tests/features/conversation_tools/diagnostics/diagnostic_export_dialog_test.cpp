// The diagnostic export dialog: its starting choice on every opening, the confirm button that
// needs one choice, a cancel that writes nothing, and a confirmed choice saved as a report by
// the chat controller.

#include "tests/features/chat/controller/chat_controller_fixture.h"

#include "features/conversation_tools/diagnostics/diagnostic_export_dialog.h"

#include "features/chat/controller/llm_chat_controller.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace tolvane {
namespace {

// Runs the export dialog through runDiagnosticExport, first with an exporter that only records its
// options and then with a real chat controller that writes a file. Each call opens the dialog in
// the placed window and leaves a task pending until confirm or cancel is clicked; only a confirm
// passes the options on to the exporter. The tests therefore keep the task, work the widgets by
// object name, and wait for the task before they look at the result. The base fixture supplies the
// backend, projects and message list that the controller needs.
class DiagnosticExportDialogTest : public ChatControllerTest {
protected:
    void SetUp() override
    {
        ChatControllerTest::SetUp();
        wiring();
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        placed.view()->window()->resize(900, 700);
    }
    void TearDown() override
    {
        // The translation table outlives a single test, so it is taken away again before the base
        // fixture is torn down.
        setEffectiveTranslationTable(nullptr);
        ChatControllerTest::TearDown();
    }

    template <class Widget>
    Widget* find(const QString& key) const
    {
        // Searches from the window, not from the placed view, so a dialog attached anywhere in the
        // window is found. The result is null when no widget has both this name and this type.
        return placed.view()->window()->findChild<Widget*>(key);
    }
    QCheckBox* box(const char* key) const { return find<QCheckBox>(QString::fromLatin1(key)); }
    QPushButton* confirm() const { return find<QPushButton>(QStringLiteral("diagnostic-export-confirm")); }
    // True for as long as the dialog object exists in the window, which can be longer than it is
    // visible.
    bool dialogOpen() const { return find<QWidget>(QStringLiteral("diagnostic_export_dialog")) != nullptr; }

    void shoot(const QString& name)
    {
        // Lets pending layout and paint work finish before the frame is taken.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_TRUE(test::saveTestScreenshot(frame, QStringLiteral("diagnostics_%1.png").arg(name)));
    }

    // Opens the menu's export with an exporter that records what it was given.
    QCoro::Task<void> openRecording()
    {
        return runDiagnosticExport(placed.view(), [this](DiagnosticExportOptions options) -> QCoro::Task<void> {
            // Runs only after a confirm, so the size of this list counts the confirmed exports.
            exported.push_back(options);
            co_return;
        });
    }

    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    std::vector<DiagnosticExportOptions> exported;
};

TEST_F(DiagnosticExportDialogTest, ConfirmNeedsOneChoiceAndEveryOpeningStartsFromTheDefaults)
{
    // A QCoro task starts running at once and returns at its first wait, so the dialog is already
    // open on the next line.
    auto first = openRecording();
    ASSERT_TRUE(dialogOpen());
    EXPECT_TRUE(box("diagnostic-export-visible-messages")->isChecked());
    EXPECT_TRUE(box("diagnostic-export-execution-state")->isChecked());
    EXPECT_FALSE(box("diagnostic-export-internal-trace")->isChecked());
    shoot(QStringLiteral("dialog"));

    // With the internal trace off by default, clearing these two leaves nothing chosen.
    box("diagnostic-export-visible-messages")->setChecked(false);
    box("diagnostic-export-execution-state")->setChecked(false);
    EXPECT_FALSE(confirm()->isEnabled());
    // A partly checked box must not count as a choice, although QCheckBox::isChecked() already
    // returns true for it. The button has to go by the full check state.
    box("diagnostic-export-internal-trace")->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(confirm()->isEnabled());
    // The box goes from partly to fully checked. As isChecked() was true before, toggled is not
    // emitted here, and the button has to follow the change of check state instead.
    box("diagnostic-export-internal-trace")->setChecked(true);
    // Stops the test if the button is disabled: a click would then do nothing and the wait below
    // would have no answer to wait for.
    ASSERT_TRUE(confirm()->isEnabled());
    confirm()->click();
    testing::waitForTask(std::move(first));
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_FALSE(exported[0].visibleMessages);
    EXPECT_FALSE(exported[0].executionState);
    EXPECT_TRUE(exported[0].internalTrace);

    // Again: the defaults, not the last choice; a cancel hands nothing on.
    ASSERT_TRUE(test::pumpUntil([&] { return !dialogOpen(); }));
    // The first dialog has left the window by now; otherwise the lookups by name could still
    // return its boxes.
    auto second = openRecording();
    EXPECT_TRUE(box("diagnostic-export-visible-messages")->isChecked());
    EXPECT_FALSE(box("diagnostic-export-internal-trace")->isChecked());
    // A cancel also finishes the task, but without calling the exporter, so the count stays at
    // one.
    find<QPushButton>(QStringLiteral("diagnostic-export-cancel"))->click();
    testing::waitForTask(std::move(second));
    EXPECT_EQ(exported.size(), 1u);
}

TEST_F(DiagnosticExportDialogTest, AConfirmedChoiceIsSavedAsAReportWhereTheUserChose)
{
    // The history has to be in the backend before the project is set, because opening the project
    // is what brings the thread's messages into the list.
    backend->history.insert(QStringLiteral("t1"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("季度数据在哪里"))});
    current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1"), QStringLiteral("周报")));
    ASSERT_TRUE(test::pumpUntil([&] { return list().state().hasValue() && list().messages().size() == 1; }));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.md"));
    // Built on the fixture's own project, thread and list state, with only the save dialog
    // replaced: the picker answers at once with the path in the temporary folder.
    LLMChatController controller(
        ChatControllerServices{
            .projects = projectOperations,
            .threads = threadOperations,
            .getProject = [this](std::string id) { return projectOperations.getProject(std::move(id)); },
            .firstProviderId = [] { return std::optional<QString>(); },
            .reloadProviders = [] {},
            .pickSavePath = [target](QString, QString, QStringList) -> QCoro::Task<std::optional<QString>> {
                std::optional<QString> chosen = target;
                co_return chosen;
            },
        },
        container.read(projectListProvider), current(), list(), container.read(exportErrorProvider),
        container.read(appFeedbackProvider));

    // The lambda holds the controller by reference, so the task must be finished before the
    // controller goes out of scope; the wait below sees to that.
    auto running = runDiagnosticExport(placed.view(),
        [&controller](DiagnosticExportOptions options) { return controller.exportDiagnostic(options); });
    // No box is touched, so this confirms the defaults. Visible messages are among them, which is
    // why the user's question is expected in the report.
    confirm()->click();
    testing::waitForTask(std::move(running));

    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(report.contains(QStringLiteral("周报")));
    EXPECT_TRUE(report.contains(QStringLiteral("季度数据在哪里")));
}

} // namespace
} // namespace tolvane

// The AI workspace button and dialog over a scripted settings store: the tooltip follows the
// stored folder, a blank path saves the default workspace, a failed save keeps the dialog open.

#include "features/ai_workspace/llm_workspace_dialog.h"
#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/ai_workspace/workspace_settings_button.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Runs the workspace button and its dialog against an in-memory settings store, so a test can
// preset a folder, refuse a save and read back what was stored. The button reads the store through
// a provider overridden in the fixture's container; clicking it opens the dialog, and a successful
// save shows up again in the button's tooltip. These steps finish asynchronously, so the tests
// pump events until the expected state appears. The last test builds the dialog itself in order to
// pass in a scripted folder picker.
class FakeUserSettings : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString key) override
    {
        ++reads;
        const auto found = values.find(key);
        // A key never stored gives nullopt, which differs from a stored empty string.
        co_return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<bool> setSetting(QString key, QString value) override
    {
        // Refuses one save and clears itself, so a second click on the same dialog goes through.
        // The stored value stays as it was.
        if (refuseNext) {
            refuseNext = false;
            co_return false;
        }
        values[key] = value;
        co_return true;
    }

    std::map<QString, QString> values;
    bool refuseNext = false;
    int reads = 0;
};

class WorkspaceSettingsTest : public ::testing::Test {
protected:
    WorkspaceSettingsButton* makeButton()
    {
        window.resize(800, 600);
        window.show();
        button = new WorkspaceSettingsButton(scope, true, &window);
        return button;
    }
    LLMWorkspaceDialog* openDialog()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        LLMWorkspaceDialog* dialog = nullptr;
        // The assignment inside the predicate keeps the dialog once it is found. After a timeout
        // the result is null, so callers assert on it before use.
        EXPECT_TRUE(test::pumpUntil([&] { return (dialog = window.findChild<LLMWorkspaceDialog*>()) != nullptr; }));
        return dialog;
    }
    bool dialogClosed()
    {
        return test::pumpUntil([&] { return window.findChild<LLMWorkspaceDialog*>() == nullptr; });
    }

    // Declared before the container, which holds a pointer to it, so that it is destroyed later.
    FakeUserSettings settings;
    // The cast gives the override the gateway's base pointer type instead of the fake's own.
    ProviderContainer scope{{userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings))}};
    QWidget window;
    WorkspaceSettingsButton* button = nullptr;
};

TEST_F(WorkspaceSettingsTest, WithoutAFolderItAsksToConfigureAndSavesWhatIsTyped)
{
    makeButton();
    ASSERT_TRUE(test::pumpUntil([&] { return button->toolTip() == QStringLiteral("配置 AI 工作区"); }));
    LLMWorkspaceDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->pathField()->toPlainText().isEmpty());
    // isVisibleTo asks whether the button itself is hidden within the dialog, whatever the state
    // of the window around it.
    EXPECT_FALSE(dialog->openCurrentButton()->isVisibleTo(dialog));

    // The blanks on both sides must be trimmed before the path is stored.
    dialog->pathField()->setPlainText(QStringLiteral("  /home/u/work  "));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(dialogClosed());
    EXPECT_EQ(settings.values[kWorkspaceRootSettingKey], QStringLiteral("/home/u/work"));
    ASSERT_TRUE(test::pumpUntil([&] { return button->toolTip() == QStringLiteral("AI 工作区：/home/u/work"); }));
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->severity, AppFeedbackSeverity::success);
}

TEST_F(WorkspaceSettingsTest, AFailedSaveKeepsTheTextAndABlankPathRestoresTheDefault)
{
    // Stored before the button exists, so that its first load already finds the folder.
    settings.values[kWorkspaceRootSettingKey] = QStringLiteral("/srv/agent");
    makeButton();
    ASSERT_TRUE(test::pumpUntil([&] { return button->toolTip() == QStringLiteral("AI 工作区：/srv/agent"); }));
    LLMWorkspaceDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->pathField()->toPlainText(), QStringLiteral("/srv/agent"));
    EXPECT_TRUE(dialog->openCurrentButton()->isVisibleTo(dialog));

    dialog->pathField()->setPlainText(QStringLiteral("   "));
    settings.refuseNext = true;
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // Nothing has been reported in this test yet, so the first feedback to appear belongs to the
    // refused save.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(appFeedbackProvider).state().has_value(); }));
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->severity, AppFeedbackSeverity::error);
    ASSERT_NE(window.findChild<LLMWorkspaceDialog*>(), nullptr);
    // The three blanks are still there: trimming applies to the saved value and does not rewrite
    // the field.
    EXPECT_EQ(dialog->pathField()->toPlainText(), QStringLiteral("   "));
    EXPECT_EQ(settings.values[kWorkspaceRootSettingKey], QStringLiteral("/srv/agent"));

    // The refusal has been used up, so the same blank text is now saved, as an empty string that
    // replaces /srv/agent.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(dialogClosed());
    EXPECT_EQ(settings.values[kWorkspaceRootSettingKey], QString());
    ASSERT_TRUE(test::pumpUntil([&] { return button->toolTip() == QStringLiteral("配置 AI 工作区"); }));
}

TEST_F(WorkspaceSettingsTest, APickedFolderIsForgottenWhenTheDialogIsCancelled)
{
    settings.values[kWorkspaceRootSettingKey] = QStringLiteral("/srv/agent");
    makeButton();
    ASSERT_TRUE(test::pumpUntil([&] { return !scope.read(llmWorkspaceRootProvider).state().isLoading(); }));
    // The lambda stands in for the folder picker: it checks that picking starts at the current
    // folder and answers with a fixed path.
    auto* dialog = new LLMWorkspaceDialog(&window, QStringLiteral("/srv/agent"), settings,
        [](QString, QString start, QWidget*) -> QCoro::Task<std::optional<QString>> {
            EXPECT_EQ(start, QStringLiteral("/srv/agent"));
            co_return QStringLiteral("/home/u/picked");
        });
    // The dialog deletes itself once closed, so the final check reads the store and not the
    // dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QTest::mouseClick(dialog->chooseButton(), Qt::LeftButton);
    ASSERT_TRUE(test::pumpUntil([&] { return dialog->pathField()->toPlainText() == QStringLiteral("/home/u/picked"); }));
    // The picked path had reached only the text field; finishing with false must leave the store
    // alone.
    dialog->finishWith(false);
    EXPECT_EQ(settings.values[kWorkspaceRootSettingKey], QStringLiteral("/srv/agent"));
}

} // namespace
} // namespace tolvane

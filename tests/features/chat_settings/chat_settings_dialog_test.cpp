// The chat settings dialog over the fake node agent's project service: what a save sends, how a
// failed or project-less reply is handled, the reviewer check with its late answers, and how the
// dialog looks.

#include "features/chat_settings/chat_settings_dialog.h"
#include "core/i18n/i18n_service.h"
#include <QApplication>
#include <QRegularExpression>
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"

#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "features/chat/domain/chat_project_mapping.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/approval_reviewer_compatibility_gateway.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
using Status = llm::ApprovalReviewerCompatibilityStatus;

// Answers per provider id; a held id answers only once released, so answers can come late.
class ScriptedReviewerCheck : public ApprovalReviewerCompatibilityGateway {
public:
    // The id is logged before any wait, so a test can count a check that is still held. An id with
    // no entry in the answers makes the task throw, which stands for a check that could not be
    // made, as opposed to one that ended with a bad status.
    QCoro::Task<Status> validateApprovalReviewer(std::string providerId) override
    {
        asked.push_back(providerId);
        // The gate is shared by all held ids, so releasing one wakes every waiter. Each tests its
        // own id again and goes back to waiting if it is still held, which is why this is a loop
        // and not a single check.
        while (held.contains(providerId)) {
            auto opened = qCoro(&gate, &NotifierBase::changed);
            co_await std::move(opened);
        }
        // The lookup comes after the wait, so a test may still set or change the answer while the
        // id is held.
        const auto found = answers.find(providerId);
        if (found == answers.end())
            throw std::runtime_error("probe failed");
        co_return found->second;
    }
    void release(const std::string& providerId)
    {
        // The id must leave the set before the signal goes out. A woken check tests the set again,
        // and if it still found its id there it would wait for a signal that nobody sends.
        held.erase(providerId);
        emit gate.changed();
    }

    std::map<std::string, Status> answers;
    std::set<std::string> held;
    // Kept in order of asking and with repeats, so its size is the number of checks made, not the
    // number of different providers.
    std::vector<std::string> asked;
    NotifierBase gate;
};

// The real operations over the fake node agent; with `bareReply` the node agent answers the next
// update with success and no project, and the update is recorded.
class ProjectsWithBareReply : public LlmProjectOperations {
public:
    // The service is kept by reference and has to outlive this object. The fixture declares the
    // service first for that reason.
    ProjectsWithBareReply(const ChannelProvider& channels, test::FakeProjectService& service)
        : LlmProjectOperations(channels), service_(service)
    {
    }
    // The bare reply is queued just before the real operation runs, so the request and the reading
    // of the reply still go through the production code. The flag is not cleared here: while it is
    // on, each further update queues another bare reply.
    QCoro::Task<llm::UpdateProjectResponse> updateProject(std::string projectId, ProjectUpdate update) override
    {
        if (bareReply) {
            // The copy is taken here because the update is moved into the base call below.
            bareUpdates.push_back(update);
            llm::UpdateProjectResponse reply;
            reply.set_success(true);
            service_.updateProject.pushSuccess(reply);
        }
        co_return co_await LlmProjectOperations::updateProject(std::move(projectId), std::move(update));
    }
    bool bareReply = false;
    std::vector<ProjectUpdate> bareUpdates;

private:
    test::FakeProjectService& service_;
};

// Preset, active flag, passed validation, local device and a model name are together what makes a
// provider eligible as a reviewer. Changing one of them would drop it from the choices, and the
// tests that wait for 3 or 4 entries in the reviewer box would time out.
ProviderDetail localOllama(const QString& id, const QString& name)
{
    ProviderDetail provider;
    provider.providerId = id;
    provider.presetId = QStringLiteral("ollama");
    provider.name = name;
    provider.modelName = QStringLiteral("qwen3:8b");
    provider.isActive = true;
    provider.validationReport.status = ProviderValidationStatus::passed;
    provider.processingBoundary = DataProcessingBoundary::localDevice;
    return provider;
}

// The list is taken by value, so the coroutine owns its copy and does not depend on the caller's
// list while it runs.
QCoro::Task<QList<ProviderDetail>> listed(QList<ProviderDetail> providers)
{
    co_return providers;
}

// All values are within the ranges a save checks, so a dialog opened on this project can be saved
// as it stands. Tests that want a refusal put a bad value in first.
ChatProject storedProject()
{
    ChatProject project;
    project.id = QStringLiteral("p1");
    project.title = QStringLiteral("周报");
    project.providerId = QStringLiteral("main");
    project.systemPrompt = QStringLiteral("你是一名助理");
    // Filled by position: the temperature and the token limit come first, the days for candidate
    // memories last.
    project.settings = {0.7F, 8192, 0.9F, 0.0F, 30};
    project.agentMode = AgentMode::agent;
    // The summary style is set to a value that no test edits, so finding it again after a save
    // shows that the agent options were carried along and not reset.
    project.agentConfig = {10, QString(), false, QStringLiteral("concise"), false};
    return project;
}

class ChatSettingsDialogTest : public ::testing::Test {
protected:
    // The order matters: the services are registered before the server starts, the channels
    // connect once it runs, and the first page is queued before the project list is read. Each
    // test therefore starts with project p1 already in the list, which a save can then replace.
    void SetUp() override
    {
        server.addService(&projects);
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
        // A standing answer, not a queued one, so any number of thread list requests succeed with
        // an empty list.
        threads.listThreads.answerWith([](const auto&, llm::ListThreadsResponse* reply) {
            reply->set_success(true);
            return grpc::Status::OK;
        });
        // The page is built from the project as it is now. A test that changes the project in its
        // own body alters what the dialog opens with, while the listed one keeps the original
        // values.
        llm::ListProjectsResponse page;
        page.set_success(true);
        *page.add_projects() = toProtoProject(project);
        projects.listProjects.pushSuccess(page);
        ASSERT_TRUE(test::pumpUntil([&] { return container.read(projectListProvider).state().hasValue(); }));
        // The provider's state holds one event at a time, so each message is appended as it
        // arrives. Tests can then look at the last one or check that none came. A change to an
        // empty state adds nothing.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            if (const auto& event = container.read(appFeedbackProvider).state())
                feedback.append(event->message);
        });
        placed.view()->window()->resize(900, 900);
    }

    // The returned pointer is valid only until the dialog closes, as closing deletes it. After
    // that, tests use the guarded pointer or open another dialog. The project is passed by value,
    // so edits in the dialog do not reach the fixture's copy.
    ChatSettingsDialog* open(ChatProject opened)
    {
        auto* dialog = new ChatSettingsDialog(placed.view(), container, std::move(opened));
        // Without this a closed dialog would merely be hidden, the guarded pointer would stay set
        // and waiting for the close would time out.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        shown = dialog;
        return dialog;
    }
    // These lookups go through the open dialog by object name and must not be used once it has
    // closed. A renamed widget gives null, which the callers do not check for.
    QPushButton* saveButton() const { return shown->findChild<QPushButton*>(QStringLiteral("llm_settings_save")); }
    QComboBox* box(const char* key) const { return shown->findChild<QComboBox*>(QString::fromUtf8(key)); }
    QSlider* slider(const char* key) const { return shown->findChild<QSlider*>(QString::fromUtf8(key)); }
    // Qt deletes a dialog closed this way from the event loop, not inside the close call, so the
    // loop has to be pumped until the guarded pointer turns null.
    bool closed() { return test::pumpUntil([&] { return shown.isNull(); }); }
    // Looked up anew on each call, because a save or a refresh can replace the listed project. The
    // result is null when p1 is not in the list.
    const ChatProject* listedProject() { return container.read(projectListProvider).findProject(QStringLiteral("p1")); }

    void shoot(const QString& name, bool atEnd = false)
    {
        // The first pass lets the layout settle, since the scroll bar's maximum depends on it.
        // After scrolling, a second pass lets the new position take effect before the frame is
        // taken.
        QCoreApplication::processEvents();
        if (atEnd) {
            auto* area = shown->findChild<QScrollArea*>();
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(test::saveTestScreenshot(frame, QStringLiteral("chat_settings_%1.png").arg(name)));
    }

    ChatProject project = storedProject();
    test::FakeProjectService projects;
    test::FakeThreadService threads;
    // Declared after the two services it is given pointers to, so it is destroyed before them.
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    ProjectsWithBareReply projectOperations{channels, projects};
    LlmThreadOperations threadOperations{channels};
    ScriptedReviewerCheck reviewer;
    // Both are eligible reviewers, so the reviewer box normally has three entries: no reviewer, o1
    // and o2.
    QList<ProviderDetail> providers{localOllama(QStringLiteral("o1"), QStringLiteral("家用")),
        localOllama(QStringLiteral("o2"), QStringLiteral("备用"))};
    // The overrides hold plain pointers to the members above, so those must be declared before the
    // container in order to outlive it. The casts hand over the interface type that the providers
    // expect. The provider list is made from the fixture's list when the container first builds
    // that provider.
    ProviderContainer container{{projectGatewayProvider.overrideWithValue(static_cast<ProjectGateway*>(&projectOperations)),
        threadGatewayProvider.overrideWithValue(static_cast<ThreadGateway*>(&threadOperations)),
        approvalReviewerCompatibilityGatewayProvider.overrideWithValue(
            static_cast<ApprovalReviewerCompatibilityGateway*>(&reviewer)),
        aiProviderListProvider.overrideWith([this](Ref&) { return std::make_unique<ProviderListNotifier>(listed(providers)); }),
        isConnectedProvider.overrideWithValue(true)}};
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    // Turns null by itself when the dialog is deleted, and that is how the tests see that it has
    // closed.
    QPointer<ChatSettingsDialog> shown;
    QStringList feedback;
    // Declared last and so destroyed first: its callback uses both the container and the message
    // list.
    Subscription feedbackWatch;
};

TEST_F(ChatSettingsDialogTest, ASaveSendsOneUpdateAndPutsTheRepliedProjectIntoTheList)
{
    ChatSettingsDialog* dialog = open(project);
    shoot(QStringLiteral("agent"));
    ChatProject replied = project;
    // The reply has a prompt that was never typed in the dialog. If the list shows it after the
    // save, the list took the replied project and not the local edits.
    replied.systemPrompt = QStringLiteral("来自节点代理");
    llm::UpdateProjectResponse reply;
    reply.set_success(true);
    *reply.mutable_project() = toProtoProject(replied);
    projects.updateProject.pushSuccess(reply);

    box("llm_max_tokens")->setCurrentIndex(box("llm_max_tokens")->findText(QStringLiteral("200K")));
    // Setting the index in code does not make a combo box emit its activated signal, which Qt
    // keeps for a choice by the user. It is emitted by hand so that the dialog takes this as a
    // choice.
    emit box("llm_max_tokens")->activated(box("llm_max_tokens")->currentIndex());
    dialog->findChild<QCheckBox*>(QStringLiteral("llm_agent_mode_switch"))->click();
    saveButton()->click();
    ASSERT_TRUE(closed());

    ASSERT_EQ(projects.updateProject.requests().size(), 1U);
    const llm::UpdateProjectRequest sent = projects.updateProject.requests().front();
    EXPECT_EQ(sent.project_id(), "p1");
    // 200K counts in units of 1024: 200 × 1024 = 204800.
    EXPECT_EQ(sent.settings().max_tokens(), 204800);
    EXPECT_EQ(sent.agent_mode(), llm::AGENT_MODE_CHAT);
    // The agent options are sent even though the save has just switched the project to chat mode,
    // so switching back later does not lose them.
    EXPECT_EQ(sent.agent_config().summary_style(), "concise");
    // The project never had a reviewer, and the update says so with an explicit disabled mode.
    EXPECT_EQ(sent.approval_reviewer().mode(), llm::APPROVAL_REVIEWER_MODE_DISABLED);
    ASSERT_NE(listedProject(), nullptr);
    EXPECT_EQ(listedProject()->systemPrompt, QStringLiteral("来自节点代理"));
    EXPECT_EQ(feedback.last(), QStringLiteral("设置已保存"));
}

// The slider's lowest step, "0=确定性", is saved and comes back as 0 from the reply, from a reload
// of the list and in the dialog opened again, so a later save does not write a default over it.
TEST_F(ChatSettingsDialogTest, ATemperatureAndTopPOfZeroReadBackAsSavedAndALaterSaveKeepsThem)
{
    // A node agent that keeps the settings it is sent and answers with the project it holds.
    llm::Project stored = toProtoProject(project);
    // The stored project is captured by reference, so it has to live as long as requests can
    // arrive. It takes over the settings and the prompt only; an edit to another field would not
    // show up in the reply.
    projects.updateProject.answerWith([&stored](const llm::UpdateProjectRequest& request, llm::UpdateProjectResponse* reply) {
        *stored.mutable_settings() = request.settings();
        stored.set_system_prompt(request.system_prompt());
        reply->set_success(true);
        *reply->mutable_project() = stored;
        return grpc::Status::OK;
    });
    open(project);
    slider("llm_temperature")->setValue(0);
    slider("llm_top_p")->setValue(0);
    saveButton()->click();
    ASSERT_TRUE(closed());
    EXPECT_EQ(feedback.last(), QStringLiteral("设置已保存"));
    ASSERT_EQ(projects.updateProject.requests().size(), 1U);
    const llm::ProjectSettings sent = projects.updateProject.requests().front().settings();
    // Presence is checked along with the value because an unset field also reads as 0. The value
    // alone could not tell a saved zero from a missing one.
    EXPECT_TRUE(sent.has_temperature() && sent.temperature() == 0.0F);
    EXPECT_TRUE(sent.has_top_p() && sent.top_p() == 0.0F);
    ASSERT_NE(listedProject(), nullptr);
    EXPECT_EQ(listedProject()->settings.temperature, 0.0F);
    EXPECT_EQ(listedProject()->settings.topP, 0.0F);

    llm::ListProjectsResponse page;
    page.set_success(true);
    *page.add_projects() = stored;
    // After this refresh the values come from a list page and no longer from the save's reply, so
    // the zero is tested on a second path.
    projects.listProjects.pushSuccess(page);
    testing::waitForTask(container.read(projectListProvider).refresh());
    ASSERT_NE(listedProject(), nullptr);
    EXPECT_EQ(listedProject()->settings.temperature, 0.0F);
    EXPECT_EQ(listedProject()->settings.topP, 0.0F);

    ChatSettingsDialog* again = open(*listedProject());
    EXPECT_EQ(again->draft().temperature, 0.0);
    EXPECT_EQ(again->draft().topP, 0.0);
    EXPECT_EQ(slider("llm_temperature")->value(), 0);
    // The second save edits only the prompt, by one character. The temperature and top-p it sends
    // are therefore what the reopened dialog read from the project.
    auto* prompt = again->findChild<QPlainTextEdit*>(QStringLiteral("llm_system_prompt"));
    prompt->moveCursor(QTextCursor::End);
    prompt->insertPlainText(QStringLiteral("。"));
    saveButton()->click();
    ASSERT_TRUE(closed());
    ASSERT_EQ(projects.updateProject.requests().size(), 2U);
    EXPECT_EQ(projects.updateProject.requests().back().settings().temperature(), 0.0F);
    EXPECT_EQ(projects.updateProject.requests().back().settings().top_p(), 0.0F);
    EXPECT_EQ(stored.settings().temperature(), 0.0F);
}

TEST_F(ChatSettingsDialogTest, AFailedReplyKeepsTheEditsAndABareSuccessAppliesThem)
{
    ChatSettingsDialog* dialog = open(project);
    llm::UpdateProjectResponse refused;
    // The call itself succeeds and the refusal is in the reply's own flag. A dialog that looked
    // only at the transport status would take this for a saved project.
    refused.set_success(false);
    refused.mutable_error()->set_message("denied");
    projects.updateProject.pushSuccess(refused);
    auto* prompt = dialog->findChild<QPlainTextEdit*>(QStringLiteral("llm_system_prompt"));
    prompt->moveCursor(QTextCursor::End);
    prompt->insertPlainText(QStringLiteral("，简短回答"));
    saveButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_TRUE(feedback.last().startsWith(QStringLiteral("保存失败: "))) << feedback.last().toStdString();
    // Stops the test here if the dialog has closed, since the next lines use the plain pointer to
    // it.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(dialog->draft().systemPrompt, QStringLiteral("你是一名助理，简短回答"));
    EXPECT_TRUE(saveButton()->isEnabled());
    // The edit lives only in the dialog so far; the listed project must not change before a save
    // succeeds.
    EXPECT_EQ(listedProject()->systemPrompt, QStringLiteral("你是一名助理"));

    // The second press sends the same edits again without retyping. As this reply has no project,
    // the list can get the new prompt only from the dialog's own values, and the summary style has
    // to come through unchanged.
    projectOperations.bareReply = true;
    saveButton()->click();
    ASSERT_TRUE(closed());
    EXPECT_EQ(feedback.last(), QStringLiteral("设置已保存"));
    EXPECT_EQ(listedProject()->systemPrompt, QStringLiteral("你是一名助理，简短回答"));
    EXPECT_EQ(listedProject()->agentConfig.summaryStyle, QStringLiteral("concise"));
}

TEST_F(ChatSettingsDialogTest, OutOfRangeValuesGiveOneJoinedWarningAndSendNothing)
{
    // 2000000 is above the limit of 1048576 and 0 steps is below the minimum of 1. With chat mode
    // set as well, the test also shows that the steps are checked when the agent is off.
    project.settings.maxTokens = 2000000;
    project.agentConfig.maxSteps = 0;
    project.agentMode = AgentMode::chat;
    open(project);
    // A value that is not among the choices gets an entry of its own, so opening the dialog does
    // not silently change it.
    EXPECT_EQ(box("llm_max_tokens")->currentText(), QStringLiteral("自定义 (2000000)"));
    saveButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_EQ(feedback.last(), QStringLiteral("Max Tokens 需在 1 ~ 1048576 之间；Agent 最大步数需在 1 ~ 50 之间"));
    EXPECT_TRUE(projects.updateProject.requests().empty());
    EXPECT_FALSE(shown.isNull());
}

TEST_F(ChatSettingsDialogTest, AnUnavailableReviewerIsCheckedOnOpenAndBlocksTheSaveUntilCompatible)
{
    // The id matches neither o1 nor o2, so the box gets a fourth entry at index 3 for the
    // configured reviewer that is not on offer.
    project.approvalReviewer = {ApprovalReviewerMode::loopbackOllama, QStringLiteral("gone")};
    reviewer.answers["gone"] = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_INCOMPATIBLE_OUTPUT;
    ChatSettingsDialog* dialog = open(project);
    QComboBox* choices = box("approval_reviewer_provider");
    // The providers arrive asynchronously, so the entries are looked at only once all four are
    // there.
    ASSERT_TRUE(test::pumpUntil([&] { return choices->count() == 4; }));
    EXPECT_EQ(choices->itemText(1), QStringLiteral("家用 · qwen3:8b"));
    EXPECT_EQ(choices->currentText(), QStringLiteral("Configured local reviewer is unavailable"));
    auto* model = qobject_cast<QStandardItemModel*>(choices->model());
    // The entry shows what is configured, but being disabled it cannot be picked again.
    EXPECT_FALSE(model->item(3)->isEnabled());
    ASSERT_TRUE(test::pumpUntil([&] {
        return dialog->reviewerCompatibility() == llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_INCOMPATIBLE_OUTPUT;
    }));
    EXPECT_TRUE(feedback.isEmpty());  // the check on opening gives no feedback

    saveButton()->click();
    // The first check was made on opening. Its result was not compatible, so the save asks again
    // before it decides, which makes two.
    ASSERT_TRUE(test::pumpUntil([&] { return reviewer.asked.size() == 2; }));
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_EQ(feedback.last(), QStringLiteral("This model cannot produce the strict reviewer response and will not be saved."));
    EXPECT_TRUE(projects.updateProject.requests().empty());

    projectOperations.bareReply = true;
    // An empty id means no reviewer. With nothing left to check, the same dialog can now be saved,
    // and the update carries the disabled mode in place of the unavailable id.
    dialog->chooseReviewer(QString());
    saveButton()->click();
    ASSERT_TRUE(closed());
    ASSERT_EQ(projectOperations.bareUpdates.size(), 1U);
    EXPECT_EQ(projectOperations.bareUpdates.front().approvalReviewer->mode(), llm::APPROVAL_REVIEWER_MODE_DISABLED);
}

TEST_F(ChatSettingsDialogTest, OnlyTheCheckOfTheLatestChoiceDecides)
{
    test::allowShownData({QStringLiteral("备用"), QStringLiteral("家用")});
    reviewer.answers["o1"] = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_INCOMPATIBLE_OUTPUT;
    reviewer.answers["o2"] = llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE;
    // Holding o1 makes its answer arrive after the one for o2. The two answers differ, so a late
    // one that was wrongly applied would be seen in the status.
    reviewer.held = {"o1"};
    ChatSettingsDialog* dialog = open(project);
    ASSERT_TRUE(test::pumpUntil([&] { return box("approval_reviewer_provider")->count() == 3; }));
    dialog->chooseReviewer(QStringLiteral("o1"));
    // Checking starts as soon as the choice is made, with no pass of the event loop in between.
    EXPECT_TRUE(dialog->checkingReviewer());
    shoot(QStringLiteral("reviewer_checking"));
    dialog->chooseReviewer(QStringLiteral("o2"));
    ASSERT_TRUE(test::pumpUntil([&] {
        return dialog->reviewerCompatibility() == llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE;
    }));
    reviewer.release("o1");
    ASSERT_TRUE(test::pumpUntil([&] { return reviewer.held.empty(); }));
    // Gives the late answer for o1 a chance to be delivered before the status is read. It has to
    // be dropped: still compatible, no check running and no message.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->reviewerCompatibility(), llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE);
    EXPECT_FALSE(dialog->checkingReviewer());
    EXPECT_TRUE(feedback.isEmpty());
    shoot(QStringLiteral("reviewer_compatible"), true);

    projectOperations.bareReply = true;
    saveButton()->click();
    ASSERT_TRUE(closed());
    EXPECT_EQ(reviewer.asked.size(), 2U);  // a compatible choice is not checked again
    EXPECT_EQ(projectOperations.bareUpdates.front().approvalReviewer->provider_id(), "o2");
    EXPECT_EQ(listedProject()->approvalReviewer.providerId, QStringLiteral("o2"));
}

// In English the dialog reads in English from top to bottom around the project's and providers'
// own names, so does the warning about values out of range, and a switch back to Chinese while it
// is open redraws it.
TEST_F(ChatSettingsDialogTest, InEnglishTheDialogAndItsWarningShowNoChineseAndFollowASwitch)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The translation table is shared by the whole process. The destructor puts the default back
    // even when a failed assertion leaves the test early, so later tests do not run in English.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    project.settings.maxTokens = 2000000;
    project.agentConfig.maxSteps = 0;
    ChatSettingsDialog* dialog = open(project);
    // The reviewer choices carry provider names, so the texts are collected only after the
    // provider list has loaded.
    ASSERT_TRUE(test::pumpUntil([&] { return container.read(aiProviderListProvider).state().hasValue(); }));
    // Texts that contain the project's title or a provider's name are left out, since those are
    // data. The match is on part of the text because a name can sit inside a longer label, such as
    // a provider followed by its model. The rest is joined, so a failure prints the texts that
    // were left untranslated.
    const auto chineseShown = [dialog] {
        QCoreApplication::processEvents();
        QStringList chinese = test::chineseTextsShown(dialog);
        chinese.removeIf([](const QString& text) {
            return text.contains(QStringLiteral("周报")) || text.contains(QStringLiteral("家用"))
                || text.contains(QStringLiteral("备用"));
        });
        return chinese.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(chineseShown(), "") << "top";
    shoot(QStringLiteral("en"));
    // The dialog scrolls, so the texts are collected once at the top and once at the end.
    auto* area = dialog->findChild<QScrollArea*>();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_EQ(chineseShown(), "") << "bottom";

    saveButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback.isEmpty(); }));
    // The pattern matches any Chinese character, so one untranslated part of the joined warning is
    // enough to fail.
    EXPECT_FALSE(feedback.last().contains(QRegularExpression(QStringLiteral("\\p{Han}")))) << feedback.last().toStdString();

    const QString save = saveButton()->text();
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The dialog is already open with its English texts, so the existing widgets are told to take
    // their texts from the new table.
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_NE(saveButton()->text(), save);
    // This also shows that the collecting function does find Chinese text in this dialog, which
    // gives the two empty results above their meaning.
    EXPECT_NE(chineseShown(), "");
}

} // namespace
} // namespace tolvane

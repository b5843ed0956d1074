// Run guidance: what a confirmed dialog sends (stop requests without text, attachments by local
// path on the node agent's machine and uploaded otherwise, remote folders refused, a missing
// project refused before anything is sent), the dialog's attachment panel and text limit, and the
// executing run's own guidance.

#include "goals_fixture.h"

#include "features/run_workspace/goals/run_guidance_dialog.h"
#include "features/run_workspace/state/run_guidance_providers.h"

#include "features/chat/presentation/composer/attachments/chat_attachment_panel.h"
#include "features/chat/state/active_execution_run.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;

// One recorded call to submit, with its arguments in the order they were passed.
struct Sent {
    QString runId;
    QString content;
    RunGuidanceRuntimeMode mode;
    RunGuidanceAttachments attachments;
};

// The MIME type is the PDF one for everything but folders, even for images. The image flag is thus
// the only thing that marks a file as a picture in these tests.
PendingChatAttachment file(const QString& name, qint64 size, bool image = false, bool folder = false)
{
    PendingChatAttachment made;
    made.name = name;
    made.path = QStringLiteral("/home/u/") + name;
    made.size = size;
    made.mimeType = folder ? kFolderMimeType : QStringLiteral("application/pdf");
    made.isImage = image;
    made.isFolder = folder;
    return made;
}

class ScriptedPicker : public ChatFilePicker {
public:
    QStringList files;
    std::optional<QString> folder;
    QCoro::Task<QStringList> pickFiles(bool, QWidget*) override { co_return files; }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override { co_return folder; }
};

class GuidanceTest : public GoalsTest {
protected:
    // Builds the services for one case: where the node agent runs and whether a project is current
    // are fixed by the arguments, while uploads, submissions and reloads are recorded in the
    // members below. The lambdas capture this, so the result must not outlive the test.
    RunGuidanceServices services(bool sameMachine, bool withProject = true)
    {
        RunGuidanceServices made;
        made.isSameMachine = [sameMachine]() -> QCoro::Task<bool> { co_return sameMachine; };
        made.currentProject = [withProject]() -> std::optional<ChatProject> {
            if (!withProject)
                return std::nullopt;
            ChatProject project;
            project.id = QStringLiteral("p1");
            return project;
        };
        made.uploadAttachment = [this](llm::AttachmentKind kind, PendingChatAttachment pending,
                                    QString projectId) -> QCoro::Task<llm::Attachment> {
            // Rejects an empty file before recording it, so a zero-byte attachment shows up as an
            // error and not in uploads.
            if (pending.size <= 0)
                throw std::invalid_argument("Attachment path, name and positive size are required");
            // Joins name and project, as in "a.pdf@p1", so one comparison checks the order of the
            // uploads and the project they went to.
            uploads.append(pending.name + QLatin1Char('@') + projectId);
            llm::Attachment uploaded;
            uploaded.set_attachment_id("up-" + pending.name.toStdString());
            uploaded.set_kind(kind);
            co_return uploaded;
        };
        made.submit = [this](QString runId, QString content, RunGuidanceRuntimeMode mode,
                          RunGuidanceAttachments attachments) -> QCoro::Task<RunGuidanceRuntime> {
            sent.push_back({runId, content, mode, attachments});
            co_return RunGuidanceRuntime{};
        };
        made.guidanceSent = [this] { ++reloads; };
        made.filePicker = picker;
        made.feedback = &container.read(appFeedbackProvider);
        return made;
    }

    // Waits for the whole send to finish, including uploads and feedback, so tests can check the
    // records right after it.
    void send(bool sameMachine, RunGuidanceDraft draft, bool withProject = true)
    {
        testing::waitForTask(sendRunGuidance(services(sameMachine, withProject), QStringLiteral("r1"), std::move(draft), std::nullopt));
    }

    std::vector<Sent> sent;
    QStringList uploads;
    int reloads = 0;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
};

TEST_F(GuidanceTest, AStopRequestNeedsNoTextButOtherEmptyGuidanceSendsNothing)
{
    // Blank text without attachments in any mode but stop is dropped silently: there is no
    // submission, and no message in either list.
    send(true, {QStringLiteral("  "), RunGuidanceRuntimeMode::afterCurrentStep, {}});
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(infos.empty() && errors.empty());

    send(true, {QString(), RunGuidanceRuntimeMode::stopAfterStep, {}});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, RunGuidanceRuntimeMode::stopAfterStep);
    // Each accepted submission triggers one reload of the guidance and one info message.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(infos, QStringList{"引导已提交"});
}

TEST_F(GuidanceTest, OnTheSameMachineAttachmentsGoByTheirLocalPath)
{
    // The text is blank, but the attachments make the guidance worth sending. The content then
    // goes out exactly as typed, with both blanks.
    send(true, {QStringLiteral("  "), RunGuidanceRuntimeMode::nextSafeBoundary,
                   {file("报告.pdf", 10), file("图.png", 20, true), file("数据", 0, false, true)}});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].content, "  ");
    ASSERT_EQ(sent[0].attachments.size(), 3u);
    EXPECT_EQ(sent[0].attachments[0].kind(), llm::ATTACHMENT_KIND_FILE);
    EXPECT_EQ(sent[0].attachments[1].kind(), llm::ATTACHMENT_KIND_IMAGE);
    // The folder has size 0 and is still accepted, because on the same machine only its path is
    // passed on and nothing is uploaded.
    EXPECT_EQ(sent[0].attachments[2].kind(), llm::ATTACHMENT_KIND_FOLDER);
    EXPECT_EQ(QString::fromStdString(sent[0].attachments[2].url()), "/home/u/数据");
    EXPECT_EQ(sent[0].attachments[0].size(), 10);
    EXPECT_TRUE(uploads.isEmpty());
}

TEST_F(GuidanceTest, FromAnotherMachineFilesAreUploadedFirst)
{
    send(false, {QStringLiteral("看这个"), RunGuidanceRuntimeMode::queueNextRun, {file("a.pdf", 5), file("b.png", 6, true)}});
    EXPECT_EQ(uploads, (QStringList{"a.pdf@p1", "b.png@p1"}));
    ASSERT_EQ(sent.size(), 1u);
    // The id comes from the upload's answer, so the submission refers to the uploaded copies, in
    // the order in which the files were attached.
    EXPECT_EQ(sent[0].attachments[0].attachment_id(), "up-a.pdf");
    EXPECT_EQ(sent[0].attachments[1].kind(), llm::ATTACHMENT_KIND_IMAGE);
}

TEST_F(GuidanceTest, RefusalsFromAnotherMachineSendNothing)
{
    const struct {
        const char* name;
        RunGuidanceDraft draft;
        bool withProject;
    } cases[] = {
        {"no current project, text only", {QStringLiteral("继续"), RunGuidanceRuntimeMode::nextSafeBoundary, {}}, false},
        {"a folder", {QStringLiteral("继续"), RunGuidanceRuntimeMode::nextSafeBoundary, {file("数据", 0, false, true)}}, true},
        {"a zero-byte file", {QStringLiteral("继续"), RunGuidanceRuntimeMode::nextSafeBoundary, {file("空.txt", 0)}}, true},
    };
    for (const auto& c : cases) {
        // All cases share one fixture, so the errors are cleared for each round to make the count
        // of one hold. sent and reloads are left alone, as no case may add to them.
        errors.clear();
        send(false, c.draft, c.withProject);
        EXPECT_TRUE(sent.empty()) << c.name;
        EXPECT_EQ(errors.size(), 1) << c.name;
        EXPECT_EQ(reloads, 0) << c.name;
    }
}

class GuidanceDialogTest : public GuidanceTest {
protected:
    // The dialog learns through a coroutine whether the node agent is on the same machine, so the
    // helper returns only once that answer is in. Tests then act on a dialog that knows how its
    // attachments will travel.
    RunGuidanceDialog* open(bool sameMachine)
    {
        shown.emplace(RunGuidanceDialog::show(placed.view(), services(sameMachine), QStringLiteral("r1")));
        RunGuidanceDialog* dialog = openDialog<RunGuidanceDialog>();
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->sameMachine().has_value(); }));
        }
        return dialog;
    }

    // Holds the task that show() returned while the dialog is open. Each test moves it out at the
    // end and waits on it, which ensures that the flow behind the button has finished before the
    // records are checked.
    std::optional<QCoro::Task<void>> shown;
};

TEST_F(GuidanceDialogTest, HidingThePanelKeepsItsAttachmentsAndClosingItDropsThem)
{
    picker->files = {QStringLiteral("/etc/hostname")};
    RunGuidanceDialog* dialog = open(false);
    ASSERT_TRUE(dialog);
    auto* toggle = button(dialog, "llm_guide_run_attachments");
    auto* panel = dialog->findChild<ChatAttachmentPanel*>();
    EXPECT_FALSE(panel->isVisibleTo(dialog));
    toggle->click();
    EXPECT_TRUE(panel->isVisibleTo(dialog));
    // Emits the panel's own signal in place of a click inside it. The scripted picker answers
    // through a coroutine, so the draft is waited for.
    emit panel->pickFilesRequested();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->draft().attachments.size() == 1; }));
    toggle->click();
    EXPECT_FALSE(panel->isVisibleTo(dialog));
    // The toggle changes visibility only, so the file remains part of the draft while the panel is
    // out of sight.
    EXPECT_EQ(dialog->draft().attachments.size(), 1);
    toggle->click();
    // Cancelling from the panel does both: it empties the draft's attachments and hides the panel.
    emit panel->cancelRequested();
    EXPECT_TRUE(dialog->draft().attachments.isEmpty());
    EXPECT_FALSE(panel->isVisibleTo(dialog));
    button(dialog, "llm_guide_run_cancel")->click();
    testing::waitForTask(std::move(*shown));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GuidanceDialogTest, TheTextStopsAtItsLimitAndTheChosenModeIsSent)
{
    RunGuidanceDialog* dialog = open(true);
    ASSERT_TRUE(dialog);
    auto* content = dialog->findChild<QPlainTextEdit*>("llm_guide_run_content");
    // Text set from code passes through the limit as well: 50 characters too many are cut off,
    // which leaves exactly the maximum.
    content->setPlainText(QString(RunGuidanceDialog::kMaxContentLength + 50, QLatin1Char('x')));
    EXPECT_EQ(content->toPlainText().size(), RunGuidanceDialog::kMaxContentLength);
    content->setPlainText(QStringLiteral("先核对第三季度的数据，再生成图表。"));
    auto* mode = dialog->findChild<QComboBox*>("llm_guide_run_mode");
    ASSERT_EQ(mode->count(), 4);
    EXPECT_EQ(mode->currentText(), "在下一个安全节点采纳");
    button(dialog, "llm_guide_run_attachments")->click();
    shoot(QStringLiteral("guidance_dialog"));
    // Index 1 is the mode after the current step, as the submission below confirms. It differs
    // from the preselected entry, so the check cannot pass on the default.
    mode->setCurrentIndex(1);
    button(dialog, "llm_guide_run_submit")->click();
    testing::waitForTask(std::move(*shown));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].runId, "r1");
    EXPECT_EQ(sent[0].mode, RunGuidanceRuntimeMode::afterCurrentStep);
    EXPECT_EQ(sent[0].content, "先核对第三季度的数据，再生成图表。");
}

TEST_F(GoalsTest, TheExecutingRunsOwnGuidanceOnly)
{
    // Counts how often the reader is asked, which shows both that no run means no request and that
    // one run needs just one.
    int reads = 0;
    ProviderContainer scope{container, {runGuidanceReaderProvider.overrideWithValue(RunGuidanceReader(
        [&](QString runId) -> QCoro::Task<std::vector<RunGuidanceRuntime>> {
            ++reads;
            EXPECT_EQ(runId, "r1");
            // The first field is empty in two entries and "sub-1" in the third. Only the two empty
            // ones are kept, which gives the size of 2 checked below.
            co_return std::vector<RunGuidanceRuntime>{{QString()}, {QStringLiteral("sub-1")}, {QString()}};
        }))}};
    // No id and an empty id are treated alike: the provider has an empty list ready at once,
    // without waiting and without a call to the reader.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        scope.read(activeExecutionRunIdProvider).setState(none);
        const auto& empty = scope.read(activeRunGuidanceProvider).state();
        ASSERT_TRUE(empty.hasValue());
        EXPECT_TRUE(empty.value()->empty());
    }
    EXPECT_EQ(reads, 0);
    scope.read(activeExecutionRunIdProvider).setState(QStringLiteral("r1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.read(activeRunGuidanceProvider).state().hasValue(); }));
    EXPECT_EQ(scope.read(activeRunGuidanceProvider).state().value()->size(), 2u);
    EXPECT_EQ(reads, 1);
}

} // namespace
} // namespace tolvane::test

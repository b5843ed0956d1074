// The memory review section against the fake node agent: what confirm, revoke and correct send,
// the busy card, no call without a current project, the correction dialog's rules (unchanged
// text keeps it open, 4,096 characters at most), the safe text of a failure, and an answer that
// comes after the section went.

#include "agents_fixture.h"

#include "features/run_workspace/agents/project_memory_correction_dialog.h"
#include "features/run_workspace/agents/project_memory_review_card.h"
#include "features/run_workspace/agents/project_memory_review_section.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/services/public_error_message.h"

#include "tests/wiring/routed_pages/widget_churn.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/log_file/process_log_file.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace tolvane::test {
namespace {

// The evidence is optional. The target text is the same for each candidate, and the correction
// test expects it to be sent back unchanged.
ProjectMemory candidate(const QString& id, const QString& text, QString evidence = {})
{
    ProjectMemory memory;
    memory.id = id;
    memory.text = text;
    memory.targetText = QStringLiteral("报告语言");
    memory.evidenceText = std::move(evidence);
    memory.trust = ProjectMemoryTrust::candidate;
    memory.status = ProjectMemoryStatus::active;
    memory.origin = ProjectMemoryOrigin::assistantOutput;
    // This time returns as expected_updated_at when the trust of the memory is changed, so the
    // tests compare against the same number.
    memory.updatedAt = 1'766'000'123;
    return memory;
}

// The memory as the node agent returns it in a reply. Its time, 1,766,000,200, is 77 seconds after
// the candidate's, as it would be after a change.
llm::ProjectMemoryItem item(const std::string& id, llm::WorkspaceMemoryTrustLevel trust, llm::WorkspaceMemoryStatus status)
{
    llm::ProjectMemoryItem made;
    made.set_item_id(id);
    made.set_text("报告用中文");
    made.set_trust_level(trust);
    made.set_origin(llm::WORKSPACE_MEMORY_ORIGIN_USER);
    made.set_status(status);
    made.set_updated_at(1'766'000'200);
    return made;
}

class MemoryReviewTest : public AgentsTest {
protected:
    void SetUp() override
    {
        AgentsTest::SetUp();
        ChatProject project;
        project.id = QStringLiteral("proj-1");
        project.title = QStringLiteral("季度报告");
        // Sets the current project whose id the requests must carry. The test that needs no
        // project clears it again.
        container.read(currentProjectProvider).setProject(project);
    }

    ProjectMemoryReviewSection* show(std::vector<ProjectMemory> candidates)
    {
        // The callback counts how often the section reports a change. It holds a pointer to the
        // fixture, so it must not be called after the test has ended.
        return mount(new ProjectMemoryReviewSection(container, std::move(candidates), [this] { ++changes; }));
    }

    // Takes the function that builds the key instead of the key itself, so one helper finds the
    // confirm, revoke or correct button of any candidate. It gives null when there is no such
    // button.
    QPushButton* button(QString (*key)(const QString&), const QString& id) const { return find(key(id)); }

    int changes = 0;
};

TEST_F(MemoryReviewTest, ConfirmAsksForVerifiedTrustFromTheCandidateAndReloadsWithoutAMessage)
{
    // The evidence sentence is allowed in pieces: the digit 3 and the punctuation divide it into
    // three runs of Chinese text.
    test::allowShownData({QStringLiteral("以后报告都用中文"), QStringLiteral("图表使用公司配色"), QStringLiteral("报告一律用中文撰写"), QStringLiteral("用户在第"), QStringLiteral("轮对话中说")});
    auto* section = show({candidate(QStringLiteral("m1"), QStringLiteral("报告一律用中文撰写"),
                              QStringLiteral("用户在第 3 轮对话中说：以后报告都用中文。")),
        candidate(QStringLiteral("m2"), QStringLiteral("图表使用公司配色"))});
    shoot(QStringLiteral("memory_review"));
    // Holds the answer back, so that the busy state can be examined for as long as the checks
    // need.
    auto gate = std::make_shared<ReplyGate>();
    llm::SetProjectMemoryTrustResponse reply;
    reply.set_success(true);
    *reply.mutable_memory() = item("m1", llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED, llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    projects.setProjectMemoryTrust.push(UnaryReply<llm::SetProjectMemoryTrustResponse>::success(reply, gate));

    button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m1"))->click();
    ASSERT_TRUE(pumpUntil([&] { return projects.setProjectMemoryTrust.requests().size() == 1; }));
    // Only this card waits.
    EXPECT_EQ(section->inFlightId(), QStringLiteral("m1"));
    // One call holds all three buttons of its own card, not just the one pressed, while each
    // button of the other card stays usable.
    for (auto key : {&MCPDebugKeys::llmProjectMemoryConfirm, &MCPDebugKeys::llmProjectMemoryRevoke, &MCPDebugKeys::llmProjectMemoryCorrect}) {
        EXPECT_FALSE(button(key, QStringLiteral("m1"))->isEnabled());
        EXPECT_TRUE(button(key, QStringLiteral("m2"))->isEnabled());
    }
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !section->inFlightId().has_value(); }));

    const auto sent = projects.setProjectMemoryTrust.requests().front();
    EXPECT_EQ(sent.project_id(), "proj-1");
    EXPECT_EQ(sent.item_id(), "m1");
    // The request names the trust level and the time that the card was showing as well as the
    // level wanted, so it is tied to that version of the memory.
    EXPECT_EQ(sent.expected_trust_level(), llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    EXPECT_EQ(sent.trust_level(), llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED);
    EXPECT_EQ(sent.expected_updated_at(), 1'766'000'123);
    EXPECT_EQ(changes, 1);
    // A confirm that worked is silent: the callback is the only sign of it.
    EXPECT_TRUE(successes().isEmpty());
    EXPECT_TRUE(errors().isEmpty());
    // The test does not set new candidates, so the card is still there and must be usable again.
    EXPECT_TRUE(button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m1"))->isEnabled());
}

// A reload of the candidates is set where the section stands: a card whose candidate went takes
// only itself away, the card of a change under way stays busy, and a press acts on the candidate
// as the card shows it now.
TEST_F(MemoryReviewTest, AReloadIsSetWhereTheSectionStands)
{
    test::allowShownData({QStringLiteral("报告一律用中文撰写"), QStringLiteral("图表使用公司配色"), QStringLiteral("报告用中文"),
                          QStringLiteral("标题用黑体")});
    auto* section = show({candidate(QStringLiteral("m1"), QStringLiteral("报告一律用中文撰写")),
        candidate(QStringLiteral("m2"), QStringLiteral("图表使用公司配色"))});
    auto gate = std::make_shared<ReplyGate>();
    llm::SetProjectMemoryTrustResponse reply;
    reply.set_success(true);
    *reply.mutable_memory() = item("m1", llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED, llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    projects.setProjectMemoryTrust.push(UnaryReply<llm::SetProjectMemoryTrustResponse>::success(reply, gate));
    // Becomes null if the reload destroys the button, which is how the test notices a card that
    // was built anew.
    const QPointer<QPushButton> confirm = button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m1"));
    confirm->click();
    ASSERT_TRUE(pumpUntil([&] { return projects.setProjectMemoryTrust.requests().size() == 1; }));

    QWidget* gone = section->findChild<QWidget*>(MCPDebugKeys::llmProjectMemoryCard(QStringLiteral("m2")));
    ASSERT_NE(gone, nullptr);
    // Counts the card and everything in it before the reload, to compare with what is destroyed.
    const int goneWidgets = 1 + int(gone->findChildren<QWidget*>().size());
    ProjectMemory reread = candidate(QStringLiteral("m1"), QStringLiteral("报告用中文"));
    // The new time differs from the old one so that the second request shows which version of the
    // candidate it was made from.
    reread.updatedAt = 1'766'000'999;
    // Has to stand before setCandidates to see the widgets that call removes.
    const WidgetChurn churn(section);
    section->setCandidates({reread, candidate(QStringLiteral("m3"), QStringLiteral("标题用黑体"))});
    QCoreApplication::processEvents();
    // Carries out pending deleteLater requests, which processEvents may leave in the queue; the
    // count below needs them done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exactly the m2 card may go. A larger number would mean that m1 was rebuilt under the running
    // call.
    EXPECT_EQ(churn.destroyed(), goneWidgets) << churn.destroyedKinds().toStdString();
    ASSERT_FALSE(confirm.isNull());
    EXPECT_FALSE(confirm->isEnabled()) << "the change under way still holds its card";
    // The card added by the reload is free, since the call under way belongs to m1.
    EXPECT_TRUE(button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m3"))->isEnabled());
    // The m1 card was kept, but its text must be the newly read one.
    EXPECT_EQ(textUnder(section->findChild<QWidget*>(MCPDebugKeys::llmProjectMemoryCard(QStringLiteral("m1"))),
                  QStringLiteral("llm_project_memory_text")),
        QStringLiteral("报告用中文"));
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !section->inFlightId().has_value(); }));

    // This reply has no gate, so the second call can finish without further steps.
    projects.setProjectMemoryTrust.push(UnaryReply<llm::SetProjectMemoryTrustResponse>::success(reply));
    confirm->click();
    ASSERT_TRUE(pumpUntil([&] { return projects.setProjectMemoryTrust.requests().size() == 2; }));
    // The second press must send 1,766,000,999 from the reload. A handler that kept the candidate
    // it was built with would send 1,766,000,123.
    EXPECT_EQ(projects.setProjectMemoryTrust.requests().back().expected_updated_at(), 1'766'000'999);
    // Waits for the second answer too, so that no call is still open when the test ends.
    ASSERT_TRUE(pumpUntil([&] { return !section->inFlightId().has_value(); }));
}

// A section left while its change is under way (the panel showing another run) takes the answer
// without reading the scope or calling the owner it had: neither need be there any more.
TEST_F(MemoryReviewTest, AnAnswerThatComesAfterTheSectionWentTouchesNothingOfIt)
{
    test::allowShownData({QStringLiteral("报告一律用中文撰写")});
    // With the section gone, the log is the only place where the answer leaves a trace, so it is
    // set up before the call.
    ProcessLogFile log;
    auto* section = show({candidate(QStringLiteral("m1"), QStringLiteral("报告一律用中文撰写"))});
    auto gate = std::make_shared<ReplyGate>();
    projects.setProjectMemoryTrust.push(UnaryReply<llm::SetProjectMemoryTrustResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "node agent restarting"), gate));
    button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m1"))->click();
    ASSERT_TRUE(pumpUntil([&] { return projects.setProjectMemoryTrust.requests().size() == 1; }));

    // The order matters: the request has arrived, the section goes, and only then does the gate
    // let the answer through.
    delete section;
    gate->open();
    // Waiting for the log line proves that the answer was handled. Without it the two checks below
    // could pass simply because nothing had come yet.
    ASSERT_TRUE(pumpUntil([&] { return !log.linesWith(QStringLiteral("项目记忆审核操作失败")).isEmpty(); }));
    EXPECT_TRUE(errors().isEmpty()) << "the failure of a section that is gone is only logged";
    EXPECT_EQ(changes, 0);
}

TEST_F(MemoryReviewTest, WithoutACurrentProjectNothingIsSent)
{
    test::allowShownData({QStringLiteral("报告一律用中文撰写")});
    // Undoes the project set in SetUp before the section is built, so there is none at the time of
    // the press.
    container.read(currentProjectProvider).clear();
    auto* section = show({candidate(QStringLiteral("m1"), QStringLiteral("报告一律用中文撰写"))});
    button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m1"))->click();
    // There is nothing to wait for when no call is expected, so waiting events are processed once
    // to give a wrongly started call a chance to show.
    QCoreApplication::processEvents();
    EXPECT_FALSE(section->inFlightId().has_value());
    // The card must not stay busy when no call was made, as no answer would ever release it.
    EXPECT_TRUE(button(&MCPDebugKeys::llmProjectMemoryConfirm, QStringLiteral("m1"))->isEnabled());
    EXPECT_TRUE(projects.setProjectMemoryTrust.requests().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(MemoryReviewTest, AFailedRevokeShowsTheSafeTextAndReloadsNothing)
{
    test::allowShownData({QStringLiteral("报告一律用中文撰写"), QStringLiteral("旧事实")});
    auto* section = show({candidate(QStringLiteral("m1"), QStringLiteral("报告一律用中文撰写"))});
    // The message holds a storage detail that must not reach the user.
    const grpc::Status refused(grpc::StatusCode::FAILED_PRECONDITION, "row 17 changed in sqlite");
    projects.revokeProjectMemory.pushFailure(refused);

    button(&MCPDebugKeys::llmProjectMemoryRevoke, QStringLiteral("m1"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !errors().isEmpty(); }));
    ASSERT_TRUE(pumpUntil([&] { return !section->inFlightId().has_value(); }));
    const auto sent = projects.revokeProjectMemory.requests().front();
    EXPECT_EQ(sent.expected_status(), llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    EXPECT_EQ(sent.reason(), llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST);
    // Comparing the whole list also shows that exactly one message appeared, and that it is the
    // public text.
    EXPECT_EQ(errors(), QStringList{publicErrorMessage(refused)});
    EXPECT_EQ(changes, 0);

    // A memory that is no longer active is refused before any call, with the refusal's safe text.
    ProjectMemory revoked = candidate(QStringLiteral("m3"), QStringLiteral("旧事实"));
    // The card is built from a memory already revoked, so the check on its status fails on this
    // side.
    revoked.status = ProjectMemoryStatus::revoked;
    show({revoked});
    button(&MCPDebugKeys::llmProjectMemoryRevoke, QStringLiteral("m3"))->click();
    // The first message is still in the list, so the refusal makes it two.
    ASSERT_TRUE(pumpUntil([&] { return errors().size() == 2; }));
    // Still the one request from m1: the press on m3 sent nothing.
    EXPECT_EQ(projects.revokeProjectMemory.requests().size(), 1u);
}

TEST_F(MemoryReviewTest, ACorrectionMustChangeTheTextHoldsAtMost4096CharactersAndIsSentTrimmed)
{
    test::allowShownData({QStringLiteral("报告一律用中文撰写")});
    show({candidate(QStringLiteral("m1"), QStringLiteral("报告一律用中文撰写"))});
    widenToAppWindow();
    // A closed dialog lingers hidden until it is deleted: only the shown one counts.
    auto dialog = [&]() -> QWidget* {
        // Searches the whole window, not just the placed view, and takes the first match that is
        // visible.
        for (QWidget* one : placed.view()->window()->findChildren<QWidget*>(QStringLiteral("llm_project_memory_correction_dialog"))) {
            if (one->isVisible())
                return one;
        }
        return nullptr;
    };
    auto dialogOpen = [&] { return dialog() != nullptr; };
    // field and press use the dialog without checking for null, so they may be called only while
    // it is open.
    auto field = [&] { return dialog()->findChild<QPlainTextEdit*>(QStringLiteral("llm_project_memory_correction_text")); };
    auto press = [&](const QString& key) { dialog()->findChild<QPushButton*>(key)->click(); };
    auto openDialog = [&] {
        button(&MCPDebugKeys::llmProjectMemoryCorrect, QStringLiteral("m1"))->click();
        // Gives back whether the dialog appeared in time, so that each caller can assert it before
        // touching the field.
        return pumpUntil(dialogOpen);
    };
    // Cancelled: nothing sent.
    ASSERT_TRUE(openDialog());
    // The field starts with the present text, so the user edits it and does not have to type it
    // again.
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("报告一律用中文撰写"));
    press(QStringLiteral("llm_project_memory_correction_dialog_cancel"));
    ASSERT_TRUE(pumpUntil([&] { return !dialogOpen(); }));

    ASSERT_TRUE(openDialog());
    shoot(QStringLiteral("memory_correction_dialog"));
    // The same fact with spaces around it, or nothing at all, keeps the dialog open.
    for (const QString& unchanged : {QStringLiteral("  报告一律用中文撰写 \n"), QStringLiteral("   ")}) {
        // The first text trims to the original and the second trims to nothing. Neither is a
        // correction, so submit must not close the dialog.
        field()->setPlainText(unchanged);
        press(QStringLiteral("llm_project_memory_correction_submit"));
        // Lets a wrong close take effect before the dialog is looked for.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogOpen());
    }
    // Ten characters over the limit must be cut to the limit, so 4,106 become 4,096. The character
    // used takes a single QChar, so size() counts characters here.
    field()->setPlainText(QString(kProjectMemoryCorrectionMaxLength + 10, QChar(0x5b57)));
    EXPECT_EQ(field()->toPlainText().size(), kProjectMemoryCorrectionMaxLength);
    // Replaces the long text with a real change, with spaces around it to show the trimming.
    field()->setPlainText(QStringLiteral("  报告一律用简体中文撰写  "));

    llm::CorrectProjectMemoryResponse reply;
    reply.set_success(true);
    *reply.mutable_revoked_memory() = item("m1", llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE, llm::WORKSPACE_MEMORY_STATUS_REVOKED);
    // These fields follow the assignment above, which would otherwise overwrite them. They
    // complete the pair: m1 is revoked as corrected and points to m9, the id of the corrected
    // memory below.
    reply.mutable_revoked_memory()->set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED);
    reply.mutable_revoked_memory()->set_revoked_at(1'766'000'300);
    reply.mutable_revoked_memory()->set_superseded_by_item_id("m9");
    *reply.mutable_corrected_memory() = item("m9", llm::WORKSPACE_MEMORY_TRUST_LEVEL_USER_ASSERTED, llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    projects.correctProjectMemory.pushSuccess(reply);
    press(QStringLiteral("llm_project_memory_correction_submit"));
    // The callback marks the end of a correction that worked, so the request can be read after it.
    ASSERT_TRUE(pumpUntil([&] { return changes == 1; }));

    // A single request in all shows that neither the cancelled dialog nor the two refused submits
    // sent anything.
    ASSERT_EQ(projects.correctProjectMemory.requests().size(), 1u);
    const auto sent = projects.correctProjectMemory.requests().front();
    EXPECT_EQ(sent.corrected_text(), "报告一律用简体中文撰写");
    // The dialog changed only the text, so the target goes out as the candidate had it.
    EXPECT_EQ(sent.corrected_target_text(), "报告语言");
    EXPECT_EQ(sent.expected_status(), llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    EXPECT_EQ(sent.project_id(), "proj-1");
    EXPECT_TRUE(errors().isEmpty());
}

} // namespace
} // namespace tolvane::test

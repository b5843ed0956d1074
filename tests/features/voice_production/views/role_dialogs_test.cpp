// The dialogs that add roles: by name, by import from another project, and by AI detection.

#include "features/voice_production/presentation/pages/roles/add_role_dialog.h"
#include "features/voice_production/presentation/pages/roles/auto_detect_roles_dialog.h"
#include "features/voice_production/presentation/pages/roles/import_roles_dialog.h"
#include "role_test_fixture.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

// Queued as a reply, this makes the fake node fail one call, so a test can follow a refusal with a
// retry that succeeds.
grpc::Status offline() { return grpc::Status(grpc::StatusCode::UNAVAILABLE, ""); }

class RoleDialogs : public RoleFixture {};

TEST_F(RoleDialogs, AddingARoleRefusesABlankNameAndKeepsTheInputOnARefusal)
{
    AddRoleDialog dialog(&host, scope, QStringLiteral("p1"), QStringLiteral("旁白"));
    EXPECT_EQ(dialog.nameField()->text(), QStringLiteral("旁白"));
    dialog.nameField()->setText(QStringLiteral("   "));
    // Three spaces count as no name. The error is there as soon as save() returns, so no event
    // loop is pumped before checking that no request went out.
    dialog.save();
    EXPECT_EQ(dialog.errorText(), QStringLiteral("角色名不能为空"));
    EXPECT_TRUE(agent.editor.UpsertRoleRequests.all().empty());
    // QLineEdit emits textEdited for typing but not for setText(), so the signal is emitted by
    // hand. It is what clears the error.
    emit dialog.nameField()->textEdited(QStringLiteral("林"));
    EXPECT_TRUE(dialog.errorText().isEmpty());

    // Pushed replies are used up in order: the first save gets the failure, the second the
    // success.
    agent.editor.UpsertRoleReplies.push(UnaryReply<fvp::UpsertRoleResponse>::failure(offline()));
    agent.editor.UpsertRoleReplies.push(UnaryReply<fvp::UpsertRoleResponse>::success(created("林黛玉")));
    // The padding shows where trimming happens. The request carries " 林黛玉 " without its spaces,
    // while the field itself keeps them after the failed save.
    dialog.nameField()->setText(QStringLiteral(" 林黛玉 "));
    dialog.accentField()->setText(QStringLiteral("  "));
    dialog.descriptionField()->setPlainText(QStringLiteral(" 多愁善感 "));
    dialog.show();
    dialog.save();
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog.saving(); }));
    EXPECT_FALSE(dialog.errorText().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.nameField()->text(), QStringLiteral(" 林黛玉 "));

    // Nothing is typed again before this save; the input kept from the refusal has to be enough.
    dialog.save();
    ASSERT_TRUE(test::pumpUntil([&] { return dialog.created().has_value(); }));
    EXPECT_EQ(dialog.created()->role, QStringLiteral("林黛玉"));
    // The failed save was recorded too, so back() picks the request of the retry.
    const auto sent = agent.editor.UpsertRoleRequests.all().back();
    EXPECT_EQ(sent.role_name(), "林黛玉");
    EXPECT_FALSE(sent.has_accent());   // blank: absent
    EXPECT_EQ(sent.description(), "多愁善感");
    // This dialog has no say over the voice or the speed, so both stay absent instead of being
    // sent as empty or 0.
    EXPECT_FALSE(sent.has_voice_id());
    EXPECT_FALSE(sent.has_tts_speed());
}

TEST_F(RoleDialogs, TheImportListsOtherProjectsAndSendsTheChosenNamesInOrder)
{
    // These names are the test's data and get displayed, so they are allowed before any dialog
    // shows them. The project name is built below as "项目" + "p2"; p1 is the import target and is
    // not offered, so its name is not needed here.
    test::allowShownData({QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("项目p2")});
    fvp::ListProjectsResponse list;
    for (const char* id : {"p1", "p2"}) {
        auto* p = list.add_projects();
        p->set_project_id(id);
        p->set_project_name(std::string("项目") + id);
    }
    // A fallback answers every call that finds no pushed reply, so listing again needs no further
    // scripting.
    agent.projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(list));
    serveRoles({"甲", "乙", "丙"});
    ImportRolesDialog dialog(&host, scope, QStringLiteral("p1"));
    dialog.show();
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog.loading(); }));
    ASSERT_EQ(dialog.projects().size(), 1u);   // never the target itself
    EXPECT_EQ(dialog.projects().front().projectId, QStringLiteral("p2"));

    dialog.selectProject(QStringLiteral("p2"));
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog.loading(); }));
    // A freshly loaded source starts with every role chosen, in the order the node served them.
    EXPECT_EQ(dialog.chosenNames(), QStringList({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    auto* importButton = dialog.findChild<QPushButton*>(QStringLiteral("voice_import_roles_confirm"));
    // With everything chosen, toggling all clears the choice, and an empty choice cannot be
    // imported.
    dialog.toggleAll();
    EXPECT_TRUE(dialog.chosenNames().isEmpty());
    EXPECT_EQ(importButton->text(), QStringLiteral("导入 0 个角色"));
    EXPECT_FALSE(importButton->isEnabled());
    // Going back forgets the source project. isVisibleTo() asks whether the button itself was
    // hidden within the dialog, whatever the state of the dialog's own window.
    dialog.back();
    EXPECT_FALSE(dialog.sourceProjectId());
    EXPECT_FALSE(importButton->isVisibleTo(&dialog));

    // Selecting the project again brings back the full choice, even though it was cleared before.
    // The two toggles then turn 甲, 乙, 丙 into 乙, 丙 and finally 乙, 丙, 甲, which is the order the
    // request must keep.
    dialog.selectProject(QStringLiteral("p2"));
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog.loading(); }));
    dialog.toggleRole(QStringLiteral("甲"));
    dialog.toggleRole(QStringLiteral("甲"));   // chosen again, now last
    dialog.setOverwrite(true);
    fvp::ImportRolesFromProjectResponse imported;
    imported.set_imported_count(3);
    agent.editor.ImportRolesFromProjectReplies.push(UnaryReply<fvp::ImportRolesFromProjectResponse>::failure(offline()));
    agent.editor.ImportRolesFromProjectReplies.push(UnaryReply<fvp::ImportRolesFromProjectResponse>::success(imported));
    dialog.doImport();
    ASSERT_TRUE(test::pumpUntil([&] { return feedback().startsWith(QStringLiteral("导入失败: ")); }));
    EXPECT_TRUE(dialog.isVisible());
    // The message and the button are awaited separately, so the test does not depend on which
    // changes first before it retries.
    ASSERT_TRUE(test::pumpUntil([&] { return importButton->isEnabled(); }));
    dialog.doImport();
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(feedback(), QStringLiteral("成功导入 3 个角色"));
    const auto sent = agent.editor.ImportRolesFromProjectRequests.all().back();
    EXPECT_EQ(sent.target_project_id(), "p1");
    EXPECT_EQ(sent.source_project_id(), "p2");
    EXPECT_TRUE(sent.overwrite_existing());
    ASSERT_EQ(sent.role_names_size(), 3);
    EXPECT_EQ(sent.role_names(0), "乙");
    EXPECT_EQ(sent.role_names(2), "甲");
}

TEST_F(RoleDialogs, DetectionAddressesTheLinesOrTheChapterAndReportsWhatItFound)
{
    test::allowShownData({QStringLiteral("乙"), QStringLiteral("甲")});
    serveRoles({"Narration", "林"});
    fvp::AutoDetectRolesResponse found;
    found.set_detected_count(12);
    found.add_new_roles("甲");
    found.add_new_roles("乙");
    // One reply for each run of the table below, in its order: success for the lines, failure for
    // the chapter.
    agent.editor.AutoDetectRolesReplies.push(UnaryReply<fvp::AutoDetectRolesResponse>::success(found));
    agent.editor.AutoDetectRolesReplies.push(UnaryReply<fvp::AutoDetectRolesResponse>::failure(offline()));
    // Both runs open the dialog with chapter c1. Given lines go out with an empty chapter id;
    // without lines the chapter id goes out and no line ids. The last column counts calls of the
    // done callback, which a failure must not trigger.
    const struct {
        std::optional<QStringList> lines;
        const char* chapterSent;
        int linesSent;
        const char* result;
        int done;
    } runs[] = {
        {QStringList{QStringLiteral("l1"), QStringLiteral("l2")}, "", 2, "识别完成: 12 行\n新发现角色: 甲、乙", 1},
        {std::nullopt, "c1", 0, "识别失败: ", 0},
    };
    for (const auto& run : runs) {
        int done = 0;
        // The callback refers to the local counter, so the counter has to be declared before the
        // dialog and thus outlive it.
        AutoDetectRolesDialog dialog(&host, scope, QStringLiteral("p1"), QStringLiteral("c1"), run.lines, [&] { ++done; });
        dialog.show();
        auto* start = dialog.findChild<QPushButton*>(QStringLiteral("voice_detect_start"));
        EXPECT_FALSE(start->isEnabled());   // no provider chosen yet
        dialog.chooseProvider(QStringLiteral("llm1"));
        EXPECT_TRUE(start->isEnabled());
        dialog.runDetection();
        // A result is set on failure as well as on success, so one wait serves both runs.
        ASSERT_TRUE(test::pumpUntil([&] { return dialog.result().has_value(); }));
        // Only the start is compared, because the failure text goes on after its prefix.
        EXPECT_TRUE(dialog.result()->startsWith(QString::fromUtf8(run.result))) << dialog.result()->toStdString();
        EXPECT_EQ(done, run.done);
        EXPECT_FALSE(start->isVisibleTo(&dialog));   // a new detection needs a new dialog
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("voice_detect_close"))->text(), QStringLiteral("关闭"));
        const auto sent = agent.editor.AutoDetectRolesRequests.all().back();
        EXPECT_EQ(sent.chapter_id(), run.chapterSent);
        EXPECT_EQ(sent.line_ids_size(), run.linesSent);
        EXPECT_EQ(sent.provider_id(), "llm1");
        // The names from serveRoles() travel along as the roles already known, with "Narration"
        // among them.
        ASSERT_EQ(sent.known_roles_size(), 2);
        EXPECT_EQ(sent.known_roles(1), "林");
    }
}

} // namespace
} // namespace tolvane::voice_production

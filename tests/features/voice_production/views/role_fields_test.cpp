// Where the chapter editor reaches the role dialogs: a new role typed in a role field, and the AI
// detection of the selected lines.

#include "features/voice_production/presentation/pages/editor/chapter_editor_page.h"
#include "features/voice_production/presentation/pages/editor/quick_insert_bar.h"
#include "features/voice_production/presentation/pages/roles/add_role_dialog.h"
#include "features/voice_production/presentation/pages/roles/auto_detect_roles_dialog.h"
#include "role_test_fixture.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

class RoleFields : public RoleFixture {};

TEST_F(RoleFields, ANewRoleTypedInTheInsertBarGoesThroughTheAddRoleDialog)
{
    // The reply names the role 甲乙 although 甲 was typed, so the last check can tell the created
    // name from the typed one.
    agent.editor.UpsertRoleReplies.setFallback(UnaryReply<fvp::UpsertRoleResponse>::success(created("甲乙")));
    // The bar belongs to the host, which deletes it. The fixture declares the host last, so it
    // goes first, while the scope and the fake node still exist.
    auto* bar = new QuickInsertBar(scope, QStringLiteral("p1"), QStringLiteral("c1"), [] {}, [] {}, &host);
    bar->show();
    // Stands in for picking the "add" entry of the completer's popup by emitting its signal with
    // the entry's text. The dialog is then awaited; the result is null if none was found, so
    // callers assert it before use.
    const auto chooseNew = [&] {
        bar->roleField()->setText(QStringLiteral("甲"));
        emit bar->roleField()->completer()->activated(QStringLiteral("新增角色: 甲"));
        AddRoleDialog* dialog = nullptr;
        test::pumpUntil([&] { return (dialog = host.findChild<AddRoleDialog*>()) && dialog->isVisible(); });
        return dialog;
    };
    AddRoleDialog* dialog = chooseNew();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("甲"));
    dialog->finishWith(false);
    // The cancelled dialog must be gone before the next one opens, or findChild() could return the
    // old one.
    ASSERT_TRUE(test::pumpUntil([&] { return !host.findChild<AddRoleDialog*>(); }));
    EXPECT_EQ(bar->roleField()->text(), QStringLiteral("甲"));   // a cancel leaves what was typed

    dialog = chooseNew();
    ASSERT_TRUE(dialog);
    dialog->save();
    ASSERT_TRUE(test::pumpUntil([&] { return bar->roleField()->text() == QStringLiteral("甲乙"); }));   // the created role's name
}

TEST(RoleOptions, TheLineFormOffersItsOwnAddOption)
{
    const auto add = [](const QString& name) { return QStringLiteral("新增: ") + name; };
    const QStringList roles = {QStringLiteral("Narration"), QStringLiteral("林黛玉")};
    // Matching ignores case but the check for an existing role does not: "narration" finds
    // "Narration" and is still offered as a new role, while the exact name gets no add option. 林黛玉
    // matches neither and is left out.
    EXPECT_EQ(roleOptions(roles, QStringLiteral("narration"), add), QStringList({QStringLiteral("Narration"), QStringLiteral("新增: narration")}));
    EXPECT_EQ(roleOptions(roles, QStringLiteral("Narration"), add), QStringList({QStringLiteral("Narration")}));
}

TEST_F(RoleFields, TheEditorsAiButtonDetectsTheSelectionAndClearsItWhenDone)
{
    fvp::GetChapterLinesResponse lines;
    // Two lines are served and one gets selected, so a request for the whole chapter would differ
    // from one for the selection.
    for (const char* id : {"l1", "l2"}) {
        auto* l = lines.add_lines();
        l->set_line_id(id);
        l->set_chapter_id("c1");
        l->set_role("Narration");
    }
    agent.editor.GetChapterLinesReplies.setFallback(UnaryReply<fvp::GetChapterLinesResponse>::success(lines));
    serveRoles({});
    agent.editor.AutoDetectRolesReplies.setFallback(UnaryReply<fvp::AutoDetectRolesResponse>::success({}));
    auto* page = new ChapterEditorPage(scope, QStringLiteral("p1"), QStringLiteral("c1"), QStringLiteral("第一章"), [] {}, &host);
    page->show();
    // The lines load asynchronously; the tile of l2 shows that the line to be selected has
    // arrived.
    ASSERT_TRUE(test::pumpUntil([&] { return page->findChild<QWidget*>(QStringLiteral("voice_line_tile_l2")); }));
    page->setSelection({QStringLiteral("l2")});
    page->findChild<QPushButton*>(QStringLiteral("voice_batch_detect"))->click();
    // No pumping is needed: click() runs its slots before it returns, and the dialog must exist by
    // then.
    AutoDetectRolesDialog* dialog = host.findChild<AutoDetectRolesDialog*>();
    ASSERT_TRUE(dialog);
    dialog->chooseProvider(QStringLiteral("llm1"));
    dialog->runDetection();
    // The page clears its selection when the detection reports success, so an empty selection also
    // means that the request has been recorded.
    ASSERT_TRUE(test::pumpUntil([&] { return page->selection().isEmpty(); }));
    const auto sent = agent.editor.AutoDetectRolesRequests.all().back();
    ASSERT_EQ(sent.line_ids_size(), 1);
    EXPECT_EQ(sent.line_ids(0), "l2");
    // Line ids replace the chapter id in the request, even though the page knows its chapter.
    EXPECT_TRUE(sent.chapter_id().empty());
}

} // namespace
} // namespace tolvane::voice_production

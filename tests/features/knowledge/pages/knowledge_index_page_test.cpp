// The index page against the fake node agent: the cards of the listed knowledge bases, creating
// one through the form (listed first, its detail opened), editing from the card's menu, the typed
// name that unlocks deletion, a refused deletion that keeps its card, the form's failed save and
// validation, and the quick set-up offered once; with screenshots of the page and both form tabs.

#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/file_pool/kb_file_records_widget.h"
#include "features/knowledge/presentation/form/form_sections.h"
#include "features/knowledge/presentation/form/knowledge_base_basic_tab.h"
#include "features/knowledge/presentation/form/knowledge_base_chunk_config_tab.h"
#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"
#include "features/knowledge/presentation/form/network_sharing_declaration_dialog.h"
#include "features/knowledge/presentation/index/knowledge_quick_setup_dialog.h"
#include "features/knowledge/presentation/list/knowledge_base_card.h"
#include "features/knowledge/presentation/list/knowledge_base_list_widget.h"
#include "features/knowledge/presentation/list/square_card_grid.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tolvane::test {
namespace {

namespace common = brivanta::client::common;

// Gives the names in the grid's own order, so a test can check position as well as presence. A
// null list or a grid not built yet gives an empty list, which lets a test poll this while the
// list is loading. The cast relies on the grid holding nothing but KnowledgeBaseCard widgets.
QStringList cardNames(const KnowledgeBaseListWidget* list)
{
    QStringList names;
    if (!list || !list->grid())
        return names;
    for (QWidget* card : list->grid()->cards())
        names.append(static_cast<KnowledgeBaseCard*>(card)->base().name);
    return names;
}

// Adds lookups to the pages fixture. Dialogs and cards are searched by object name at each call
// and not remembered, so form() returning null is how the tests learn that a dialog has closed.
class KnowledgeIndexPageTest : public KnowledgePagesTest {
protected:
    KnowledgeBaseFormDialog* form() const { return find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form")); }

    // The object name is built from the slug of the id, the same key the debug tools use. The
    // result is null when no such card is there.
    KnowledgeBaseCard* card(const QString& id) const
    {
        return find<KnowledgeBaseCard>(QStringLiteral("knowledge_card_") + MCPDebugKeys::_slug(id));
    }

    // Picks the action by its data value, not its text, so the choice does not depend on the
    // language. The assertion leaves this helper but not the calling test, and a value without an
    // action triggers nothing; callers therefore check that the expected dialog came up.
    void chooseFromMenu(const QString& id, const QString& value)
    {
        KnowledgeBaseCard* shown = card(id);
        ASSERT_NE(shown, nullptr);
        for (QAction* action : shown->menu()->actions()) {
            if (action->data().toString() == value)
                action->trigger();
        }
        QCoreApplication::processEvents();
    }

    // Pending events run first so that the picture is of the settled page; a picture that can't be
    // saved fails the test without ending it.
    void saveScreenshot(const QString& name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed->frame(), name));
    }
};

TEST_F(KnowledgeIndexPageTest, ListsTheKnowledgeBasesAsCardsBesideTheHeaderAndGuide)
{
    KnowledgeIndexPage* page = openPage();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::grid; }));
    EXPECT_EQ(cardNames(page->listWidget()), QStringList({QStringLiteral("员工手册"), QStringLiteral("Research notes")}));
    // The number of columns follows from the width the layout gives the grid, which may settle
    // after the cards appear, hence the wait.
    EXPECT_TRUE(pumpUntil([&] { return page->listWidget()->grid()->columns() == 4; }));
    EXPECT_NE(find(QStringLiteral("knowledge_guide")), nullptr);
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
    EXPECT_NE(find(QStringLiteral("knowledge_quick_setup_open")), nullptr);
    saveScreenshot(QStringLiteral("knowledge_index_page.png"));

    // The file pool takes the list's place; the create button goes with the list.
    page->setHomeView(KnowledgeIndexPage::HomeView::filePool);
    // listWidget() answers null while the file pool is the chosen view, even if the list itself is
    // kept, so pointers to it have to be fetched before the switch.
    EXPECT_EQ(page->listWidget(), nullptr);
    ASSERT_NE(page->filePool(), nullptr);
    EXPECT_FALSE(page->createButton()->isVisibleTo(page));
    ASSERT_TRUE(pumpUntil([&] { return !page->filePool()->loading(); }));
    page->refreshButton()->click();
    // Opening the pool does not count as a reload, so one press of the refresh button makes the
    // counter exactly 1.
    EXPECT_EQ(page->filePoolReloadCounter(), 1);
    ASSERT_TRUE(pumpUntil([&] { return !page->filePool()->loading(); }));
    // One request from the pool's first load and one from the refresh; a third would mean that a
    // load ran twice.
    EXPECT_EQ(sample.admin.listKBFileRecords.requests().size(), 2u);
}

TEST_F(KnowledgeIndexPageTest, CreatingThroughTheFormListsTheBaseFirstAndOpensIt)
{
    // The first name belongs to the sample's embedding provider, the other two are what this test
    // types in.
    test::allowShownData({QStringLiteral("云端向量"), QStringLiteral("合同库"), QStringLiteral("法务")});
    KnowledgeIndexPage* page = openPage();
    ASSERT_EQ(bases().size(), 2u);
    page->createButton()->click();
    QCoreApplication::processEvents();
    KnowledgeBaseFormDialog* dialog = form();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isEditing());
    // The recommended embedding provider is chosen by itself; its limit shows on the chunk tab.
    ASSERT_TRUE(pumpUntil([&] { return dialog->values().embeddingProviderId == QStringLiteral("embed-b"); }));
    // The spaces around the name are there to be trimmed: the request checked below has to carry
    // 合同库 without them.
    dialog->basicTab()->nameField()->lineEdit()->setText(QStringLiteral("  合同库 "));
    QLineEdit* label = dialog->basicTab()->labelInput();
    label->setText(QStringLiteral(" 法务 "));
    // Raises the field's signal directly, which commits the label as Enter would without needing
    // keyboard focus.
    QMetaObject::invokeMethod(label, "returnPressed");
    label->setText(QStringLiteral("法务"));
    QMetaObject::invokeMethod(label, "returnPressed");
    // Trimming turns " 法务 " into 法务, so the second entry is a duplicate and the list still holds
    // one label.
    EXPECT_EQ(dialog->values().labels, QStringList({QStringLiteral("法务")}));
    // A duplicate is not taken, and its text stays in the input for the user to change.
    EXPECT_EQ(label->text(), QStringLiteral("法务"));
    saveScreenshot(QStringLiteral("knowledge_form_basic.png"));
    dialog->showTab(KnowledgeBaseFormDialog::chunking);
    // 8192 is the token limit of the provider chosen on the basic tab, so this shows that the
    // choice reaches the other tab.
    EXPECT_TRUE(dialog->chunkTab()->tokenLimitLabel()->text().contains(QStringLiteral("8192")));
    saveScreenshot(QStringLiteral("knowledge_form_chunking.png"));

    dialog->primaryButton()->click();
    // The form goes away once the save has been answered, so from here the request and the new
    // list can be read.
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
    ASSERT_EQ(sample.admin.createKnowledgeBase.requests().size(), 1u);
    const kb::CreateKnowledgeBaseRequest sent = sample.admin.createKnowledgeBase.requests()[0];
    EXPECT_EQ(sent.name(), "合同库");
    EXPECT_EQ(sent.embedding_config().provider_id(), "embed-b");
    // Neither OCR, chunking nor analysis was touched in the form, so the values checked from here
    // on are the form's defaults: built-in OCR, chunks of 500 with an overlap of 100.
    EXPECT_EQ(sent.ocr_config().type(), kb::OCR_TYPE_BUILTIN);
    EXPECT_EQ(sent.chunk_config().chunk_size(), 500);
    EXPECT_EQ(sent.chunk_config().chunk_overlap(), 100);
    EXPECT_EQ(sent.analysis_engine_config().analysis_profile_id(), "spacy:default");

    // The new base stands ahead of the two that were listed before.
    EXPECT_EQ(container.read(knowledgeBaseListProvider).state().value().front().name, QStringLiteral("合同库"));
    const std::optional<KnowledgeBase>& selected = container.read(selectedKnowledgeBaseProvider).state();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->name, QStringLiteral("合同库"));
    ASSERT_NE(page->detail(), nullptr);
    // The home view is hidden behind the detail, not removed, which lets the back button below
    // bring the same one up again.
    EXPECT_FALSE(page->home()->isVisibleTo(page));
    // Without a visual authority no visual dialog follows.
    EXPECT_EQ(find(QStringLiteral("visual_config_dialog")), nullptr);

    find<QAbstractButton>(QStringLiteral("knowledge_detail_back"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->home()->isVisibleTo(page));
}

TEST_F(KnowledgeIndexPageTest, AnInvalidFormOrAFailedSaveKeepsTheDialogWithItsInput)
{
    test::allowShownData({QStringLiteral("云端向量")});
    KnowledgeIndexPage* page = openPage();
    ASSERT_EQ(bases().size(), 2u);
    page->createButton()->click();
    QCoreApplication::processEvents();
    KnowledgeBaseFormDialog* dialog = form();
    ASSERT_NE(dialog, nullptr);
    dialog->basicTab()->nameField()->lineEdit()->setText(QStringLiteral("a/b"));
    dialog->primaryButton()->click();
    QCoreApplication::processEvents();
    // The slash makes "a/b" invalid. The message appears at the field itself, and no request goes
    // out, since validation comes before the call.
    EXPECT_EQ(dialog->basicTab()->nameField()->messageLabel()->text(), QStringLiteral("名称包含无效字符"));
    EXPECT_TRUE(sample.admin.createKnowledgeBase.requests().empty());

    dialog->basicTab()->nameField()->lineEdit()->setText(QStringLiteral("合同库"));
    // The chunk size is still the default 500, so an overlap of 500 tests the boundary: equal is
    // refused too, the overlap has to be smaller. The 50 set further down passes.
    dialog->chunkTab()->overlapField()->lineEdit()->setText(QStringLiteral("500"));
    dialog->primaryButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->chunkTab()->overlapField()->messageLabel()->text(), tr(QStringLiteral("kb.chunk_config.overlap_less_than_size")));
    EXPECT_TRUE(sample.admin.createKnowledgeBase.requests().empty());

    dialog->chunkTab()->overlapField()->lineEdit()->setText(QStringLiteral("50"));
    kb::CreateKnowledgeBaseResponse refused;
    // The refusal travels in a reply that itself arrives normally, with success false and an error
    // inside. That is a different path from a transport failure, which is queued with pushFailure.
    refused.set_success(false);
    refused.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    refused.mutable_error()->set_message("raw node agent text");
    sample.admin.createKnowledgeBase.pushSuccess(refused);
    dialog->primaryButton()->click();
    // Checked right after the click, before events run: the saving state is set at once, and the
    // inputs are locked with it, so nothing can be changed or sent twice while the answer is
    // awaited.
    EXPECT_TRUE(dialog->isSaving());
    EXPECT_FALSE(dialog->basicTab()->sharingSwitch()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isSaving(); }));
    // The same dialog object and not a fresh one, which is why the typed name is still in it.
    ASSERT_EQ(form(), dialog);
    ASSERT_EQ(feedback.size(), 1u);
    // The user gets a message of the app's own; the text the node agent sent must not show
    // through.
    EXPECT_FALSE(feedback.back().message.contains(QStringLiteral("raw node agent text")));
    EXPECT_EQ(dialog->basicTab()->nameField()->lineEdit()->text(), QStringLiteral("合同库"));
    EXPECT_TRUE(dialog->primaryButton()->isEnabled());
    // A refused save adds nothing to the list: the two bases from the start are still the only
    // ones.
    EXPECT_EQ(bases().size(), 2u);
    dialog->cancelButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
}

TEST_F(KnowledgeIndexPageTest, SharingTurnsOnOnlyWithAllFourStatementsDeclared)
{
    test::allowShownData({QStringLiteral("云端向量")});
    KnowledgeIndexPage* page = openPage();
    ASSERT_EQ(bases().size(), 2u);
    page->createButton()->click();
    QCoreApplication::processEvents();
    KnowledgeBaseFormDialog* dialog = form();
    ASSERT_NE(dialog, nullptr);
    QCheckBox* sharing = dialog->basicTab()->sharingSwitch();
    sharing->click();
    QCoreApplication::processEvents();
    auto* declaration = find<NetworkSharingDeclarationDialog>(QStringLiteral("knowledge-sharing-declaration"));
    ASSERT_NE(declaration, nullptr);
    // The click by itself does not turn the switch on; it opens the declaration, and the switch
    // follows when that is approved.
    EXPECT_FALSE(sharing->isChecked());
    const char* keys[] = {"knowledge-sharing-rights-confirmation", "knowledge-sharing-no-infringement-confirmation",
        "knowledge-sharing-audit-confirmation", "knowledge-sharing-takedown-confirmation"};
    // The button is checked before each tick, so zero, one, two and three ticked statements are
    // each shown to be too few; after the fourth it is enabled.
    for (const char* key : keys) {
        EXPECT_FALSE(declaration->approveButton()->isEnabled());
        find<QCheckBox>(QString::fromLatin1(key))->click();
    }
    EXPECT_TRUE(declaration->approveButton()->isEnabled());
    // Taking back one statement locks approval again, so the button follows the present ticks and
    // not the fact that all were once set.
    find<QCheckBox>(QString::fromLatin1(keys[2]))->click();
    EXPECT_FALSE(declaration->approveButton()->isEnabled());
    // A tap on the statement's text ticks it too.
    auto* row = qobject_cast<DeclarationCheck*>(find<QCheckBox>(QString::fromLatin1(keys[2]))->parentWidget());
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->title(), Qt::LeftButton);
    EXPECT_TRUE(declaration->approveButton()->isEnabled());
    saveScreenshot(QStringLiteral("knowledge_sharing_declaration.png"));
    declaration->approveButton()->click();
    // The approval reaches the switch through the event loop, and the declaration is then part of
    // the form's values.
    ASSERT_TRUE(pumpUntil([&] { return sharing->isChecked(); }));
    ASSERT_TRUE(dialog->values().networkSharingDeclaration.has_value());
    EXPECT_TRUE(dialog->values().networkSharingDeclaration->takedownPolicyUnderstood);
    // The form passes the declaration on with its hash field empty.
    EXPECT_TRUE(dialog->values().networkSharingDeclaration->declarationSha256.isEmpty());

    // Off again drops the declaration.
    sharing->click();
    // Read straight after the click: turning sharing off needs no dialog and takes effect at once.
    // Turning it on later has no old declaration to fall back on.
    EXPECT_FALSE(dialog->values().enableNetworkSharing);
    EXPECT_FALSE(dialog->values().networkSharingDeclaration.has_value());
    dialog->cancelButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
}

TEST_F(KnowledgeIndexPageTest, EditingFromTheCardMenuSavesInPlaceWithTheStoredLocks)
{
    KnowledgeIndexPage* page = openPage();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::grid; }));
    chooseFromMenu(QStringLiteral("kb-handbook"), QStringLiteral("edit"));
    KnowledgeBaseFormDialog* dialog = form();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isEditing());
    EXPECT_EQ(dialog->basicTab()->nameField()->lineEdit()->text(), QStringLiteral("员工手册"));
    // Three documents lock the analysis mode.
    EXPECT_NE(find(QStringLiteral("knowledge_base_analysis_locked")), nullptr);
    // The stored size of 800 has to show here, not the 500 a new form starts with. The request
    // below carries 800 again, so saving a new name does not reset the chunking.
    EXPECT_EQ(dialog->values().chunkConfig.chunkSize, 800);
    dialog->basicTab()->nameField()->lineEdit()->setText(QStringLiteral("员工手册 2026"));
    dialog->primaryButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
    ASSERT_EQ(sample.admin.updateKnowledgeBase.requests().size(), 1u);
    EXPECT_EQ(sample.admin.updateKnowledgeBase.requests()[0].knowledge_base_id(), "kb-handbook");
    EXPECT_EQ(sample.admin.updateKnowledgeBase.requests()[0].chunk_config().chunk_size(), 800);
    // value(0) gives an empty string while the list has no cards, so polling during a reload is no
    // out-of-range access. The renamed base also keeps its first place.
    ASSERT_TRUE(pumpUntil([&] { return cardNames(page->listWidget()).value(0) == QStringLiteral("员工手册 2026"); }));
}

// The edit form of a base shows the base's embedding provider in its drop-down as the new form
// showed it: its name, its model and whether it is recommended, not an empty box.
TEST_F(KnowledgeIndexPageTest, TheEditFormShowsTheBasesEmbeddingProviderAsTheNewFormDid)
{
    test::allowShownData({QStringLiteral("云端向量"), QStringLiteral("合同库")});
    KnowledgeIndexPage* page = openPage();
    ASSERT_EQ(bases().size(), 2u);
    page->createButton()->click();
    QCoreApplication::processEvents();
    KnowledgeBaseFormDialog* created = form();
    ASSERT_NE(created, nullptr);
    // Looks the drop-down up at each call, because every form opened in this test has its own. The
    // marker text returned without one can't equal a provider's text, so a missing box fails the
    // comparison and shows in the message.
    const auto shownProvider = [this] {
        auto* box = find<QComboBox>(QStringLiteral("knowledge_base_embedding_provider_dropdown"));
        return box ? box->currentText() : QStringLiteral("<no drop-down>");
    };
    ASSERT_TRUE(pumpUntil([&] { return created->values().embeddingProviderId == QStringLiteral("embed-b"); }));
    // What the new form shows is the reference; both edit forms below are compared with this text
    // and not with a fixed one.
    const QString offered = shownProvider();
    EXPECT_TRUE(offered.contains(QStringLiteral("text-embed-3"))) << offered.toStdString();
    created->basicTab()->nameField()->lineEdit()->setText(QStringLiteral("合同库"));
    created->primaryButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
    // From the new base's own page.
    ASSERT_NE(page->detail(), nullptr);
    find<QAbstractButton>(QStringLiteral("knowledge_detail_edit"))->click();
    ASSERT_TRUE(pumpUntil([&] { return form() != nullptr; }));
    ASSERT_TRUE(form()->isEditing());
    // Waits because the edit form may get its list of providers after it opens. A mismatch is
    // recorded without stopping, so the second way into the form is still tried.
    EXPECT_TRUE(pumpUntil([&] { return shownProvider() == offered; })) << "from the base's page: " << shownProvider().toStdString();
    form()->cancelButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
    // From the card's menu in the list.
    find<QAbstractButton>(QStringLiteral("knowledge_detail_back"))->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::grid; }));
    // The test does not know the id the new base was given, so it reads it from the front of the
    // list, where a created base is put.
    const QString id = QString::fromStdString(bases().front().id.toStdString());
    chooseFromMenu(id, QStringLiteral("edit"));
    KnowledgeBaseFormDialog* edited = form();
    ASSERT_NE(edited, nullptr);
    ASSERT_TRUE(edited->isEditing());
    ASSERT_TRUE(pumpUntil([&] { return shownProvider() == offered; })) << shownProvider().toStdString();
    // The text alone might match while another value is stored, so the chosen id is compared as
    // well.
    EXPECT_EQ(edited->values().embeddingProviderId, QStringLiteral("embed-b"));
    edited->cancelButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return form() == nullptr; }));
}

TEST_F(KnowledgeIndexPageTest, DeletionNeedsTheExactNameAndARefusedOneKeepsTheCard)
{
    KnowledgeIndexPage* page = openPage();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::grid; }));
    const QString id = QStringLiteral("kb-research");
    chooseFromMenu(id, QStringLiteral("delete"));
    auto* input = find<QLineEdit>(MCPDebugKeys::knowledgeDeleteNameInput(id));
    auto* confirm = find<QPushButton>(MCPDebugKeys::knowledgeDeleteConfirm(id));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(confirm, nullptr);
    // The name has to match to the letter: a trailing space is not trimmed here, unlike in the
    // form's name field, and a lower-case r is not accepted either.
    input->setText(QStringLiteral("Research notes "));
    EXPECT_FALSE(confirm->isEnabled());
    input->setText(QStringLiteral("research notes"));
    EXPECT_FALSE(confirm->isEnabled());
    input->setText(QStringLiteral("Research notes"));
    EXPECT_TRUE(confirm->isEnabled());

    // Opened in the detail meanwhile: the selection clears at once, the card stays when refused.
    container.read(selectedKnowledgeBaseProvider).setState(bases()[1]);
    kb::DeleteKnowledgeBaseResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(common::ERROR_CODE_PERMISSION_DENIED);
    // Answers the first delete call alone; the second one further down has nothing queued and is
    // accepted by the fake.
    sample.admin.deleteKnowledgeBase.pushSuccess(refused);
    confirm->click();
    // The selection is cleared for a refused deletion too, so an open detail never waits on the
    // answer and does not come back by itself.
    ASSERT_TRUE(pumpUntil([&] { return !container.read(selectedKnowledgeBaseProvider).state().has_value(); }));
    ASSERT_TRUE(pumpUntil([&] { return !feedback.empty(); }));
    EXPECT_EQ(feedback.back().title, QStringLiteral("删除失败"));
    EXPECT_EQ(bases().size(), 2u);
    EXPECT_EQ(cardNames(page->listWidget()).size(), 2);

    // Accepted the second time: the card goes.
    chooseFromMenu(id, QStringLiteral("delete"));
    // The confirmation is opened anew and starts without the name typed before, so the name is
    // entered again.
    find<QLineEdit>(MCPDebugKeys::knowledgeDeleteNameInput(id))->setText(QStringLiteral("Research notes"));
    find<QPushButton>(MCPDebugKeys::knowledgeDeleteConfirm(id))->click();
    ASSERT_TRUE(pumpUntil([&] { return cardNames(page->listWidget()) == QStringList({QStringLiteral("员工手册")}); }));
    // The refused call and the accepted one; a refusal is not repeated without the user asking.
    EXPECT_EQ(sample.admin.deleteKnowledgeBase.requests().size(), 2u);
}

TEST_F(KnowledgeIndexPageTest, TheQuickSetUpIsOfferedOnceAndMarkedAfterItCloses)
{
    quickSetup->shown = false;
    openPage();
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("knowledge_quick_setup")) != nullptr; }));
    auto* dialog = find<KnowledgeQuickSetupDialog>(QStringLiteral("knowledge_quick_setup"));
    // No signed-in profile: the dialog says so and only closes.
    EXPECT_NE(find(QStringLiteral("knowledge_quick_setup_scope_missing")), nullptr);
    // Showing the dialog does not mark the set-up as offered; closing it does, as the wait below
    // shows.
    EXPECT_EQ(quickSetup->marked, 0);
    dialog->actionButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return quickSetup->marked == 1; }));
    ASSERT_TRUE(bases().size() == 2u);

    // The first page is taken down before the second opens, so that the second goes through its
    // opening afresh and finds the mark left by the first.
    placed.reset();
    openPage();
    QCoreApplication::processEvents();
    // processEvents() alone does not deliver deferred deletions. Without this a dialog already let
    // go could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find(QStringLiteral("knowledge_quick_setup")), nullptr);
    EXPECT_EQ(quickSetup->marked, 1);
}

// The quick set-up opens by itself on the first visit, with no click that would have put the
// keyboard there: Escape, sent to the window as a key press arrives, still closes it while idle.
TEST_F(KnowledgeIndexPageTest, TheQuickSetUpOpenedByItselfClosesWithEscape)
{
    quickSetup->shown = false;
    openPage();
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("knowledge_quick_setup")) != nullptr; }));
    // Closing may delete the dialog. The guarded pointer turns null in that case, so the last
    // check can accept a dialog that is gone as well as one that is hidden.
    QPointer<KnowledgeQuickSetupDialog> dialog =
        find<KnowledgeQuickSetupDialog>(QStringLiteral("knowledge_quick_setup"));
    QWidget* window = dialog->window();
    window->activateWindow();
    // The key is sent to the window and not to a widget, so Qt decides who gets it by focus; that
    // needs an active window first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(pumpUntil([&] { return quickSetup->marked == 1; }));
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

// The list and the file pool, each chosen after the other, and the header at a compact width and
// back: the page keeps both views once built and shows the one chosen; choosing the list and a
// width destroy none of its widgets.
TEST_F(KnowledgeIndexPageTest, ChoosingAViewOrAWidthKeepsEveryWidgetOfThePage)
{
    KnowledgeIndexPage* page = openPage();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::grid; }));
    // Deferred deletions have to be sent explicitly, and handling one round can post more work, so
    // several rounds run before widgets are counted.
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // Returns the step instead of running it, so the same step can be called directly or handed to
    // churnOf. The key and the view are copied, as they are parameters that end with this call,
    // while the page is referred to. For the file pool the step also waits until its records are
    // loaded.
    const auto choose = [&](const char* key, KnowledgeIndexPage::HomeView view) {
        return [&, key, view] {
            pressLikeAUser(find(QString::fromLatin1(key)));
            pumpUntil([&] { return page->homeView() == view && (view != KnowledgeIndexPage::HomeView::filePool || !page->filePool()->loading()); });
        };
    };
    // Each view is built the first time it is chosen.
    choose("knowledge_home_view_file_pool", KnowledgeIndexPage::HomeView::filePool)();
    // Back to the list before anything is counted, so building the pool for the first time is not
    // part of the measurement.
    choose("knowledge_home_view_bases", KnowledgeIndexPage::HomeView::knowledgeBases)();
    settle();
    QWidget* window = page->window();
    const QSize wide = window->size();
    QStringList destroying;
    // Chosen again, the file pool reads its records anew (its rows are its own to set): the pool and
    // the list stay the ones built.
    const QPointer<KnowledgeBaseListWidget> list = page->listWidget();
    choose("knowledge_home_view_file_pool", KnowledgeIndexPage::HomeView::filePool)();
    const QPointer<KBFileRecordsWidget> pool = page->filePool();
    EXPECT_FALSE(page->createButton()->isVisibleTo(page));
    choose("knowledge_home_view_bases", KnowledgeIndexPage::HomeView::knowledgeBases)();
    choose("knowledge_home_view_file_pool", KnowledgeIndexPage::HomeView::filePool)();
    // The pool from the first time it was chosen is compared by address: going to the list and
    // back must not build another.
    EXPECT_EQ(page->filePool(), pool.data());
    // The first choosing builds the pool and counts as no reload; the two choosings after it bring
    // the counter from 0 to 1 and then 2.
    EXPECT_EQ(page->filePoolReloadCounter(), 2) << "each choosing again reads the pool anew";
    settle();
    // Gives a line for what the step destroyed and nothing for a step that destroyed nothing, so
    // the list stays empty when all goes well.
    destroying << churnOf(page, QStringLiteral("the list"), choose("knowledge_home_view_bases", KnowledgeIndexPage::HomeView::knowledgeBases), settle);
    EXPECT_EQ(page->listWidget(), list.data());
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
    // The height stays the same, so only the narrow width can bring out the compact subtitle
    // checked next.
    destroying << churnOf(page, QStringLiteral("compact"), [&] { window->resize(560, wide.height()); }, settle);
    EXPECT_TRUE(find(QStringLiteral("knowledge_index_subtitle_compact"))->isVisibleTo(page));
    destroying << churnOf(page, QStringLiteral("wide"), [&] { window->resize(wide); }, settle);
    EXPECT_TRUE(find(QStringLiteral("knowledge_index_subtitle"))->isVisibleTo(page));
    // The lines are printed joined, so a failure names the step and the widgets it cost.
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

// In the form's first tab: labels added and one taken off, and the OCR section switched off and on
// and through its three engines: the chips of the labels kept stay, the section's parts are set in
// place, and nothing of the tab is destroyed but the chip of the label taken off.
TEST_F(KnowledgeIndexPageTest, LabelsAndTheOcrSectionAreSetInPlace)
{
    test::allowShownData({QStringLiteral("法务"), QStringLiteral("合同"), QStringLiteral("云端向量")});
    KnowledgeIndexPage* page = openPage();
    page->createButton()->click();
    QCoreApplication::processEvents();
    KnowledgeBaseFormDialog* dialog = form();
    ASSERT_NE(dialog, nullptr);
    KnowledgeBaseBasicTab* tab = dialog->basicTab();
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // Like press below, gives back a step to be run later. The tab and the literal's address are
    // copied, which is enough, as a literal lives as long as the program.
    const auto addLabel = [tab](const char* label) {
        return [tab, label] {
            tab->labelInput()->setText(QString::fromUtf8(label));
            QMetaObject::invokeMethod(tab->labelInput(), "returnPressed");
        };
    };
    // The widget is looked up when the step runs, not when it is made, so a widget replaced by an
    // earlier step is not pressed through an old pointer.
    const auto press = [tab](const char* key) {
        return [tab, key] { pressLikeAUser(tab->findChild<QWidget*>(QString::fromUtf8(key))); };
    };
    // The AI recognition's provider list is built the first time it is chosen.
    const QPointer<QCheckBox> ocr = tab->findChild<QCheckBox*>(QStringLiteral("knowledge_base_ocr_enabled"));
    // A guarded pointer, so that the later check can tell whether this very check box outlived the
    // switching.
    ASSERT_FALSE(ocr.isNull());
    if (!ocr->isChecked())
        pressLikeAUser(ocr);
    // Goes through the AI recognition once and back to the built-in engine, so that its list is
    // already built when counting starts and the section begins as it is expected to end.
    press("knowledge_base_ocr_vlm")();
    press("knowledge_base_ocr_builtin")();
    settle();
    // Counted on the tab as churnOf counts, but with the form left open: it is what is changed here.
    const auto churnOf = [tab, settle](const QString& what, const std::function<void()>& act) {
        // Counting starts when this object is made, so it has to exist before the step runs;
        // settling afterwards brings deletions the step only posted into the count.
        const WidgetChurn churn(tab);
        act();
        settle();
        return churn.total() == 0 ? QStringList() : QStringList{what + QStringLiteral(": ") + churn.destroyedKinds()};
    };
    QStringList destroying;
    destroying << churnOf(QStringLiteral("a label"), addLabel("法务"));
    // Taken after the first label is in, to follow this one chip through the second label, the OCR
    // switching and the removal of its neighbour.
    const QPointer<QWidget> kept = tab->findChild<QWidget*>(QStringLiteral("knowledge_base_label_法务"));
    ASSERT_FALSE(kept.isNull()) << dialog->values().labels.join(QLatin1Char(',')).toStdString();
    destroying << churnOf(QStringLiteral("another label"), addLabel("合同"));
    EXPECT_EQ(dialog->values().labels, QStringList({QStringLiteral("法务"), QStringLiteral("合同")}));
    // Ends with the enabling box pressed twice, which turns the section off and on again. Together
    // with the built-in engine chosen just before, that leaves the state the checks below expect.
    for (const char* key : {"knowledge_base_ocr_local", "knowledge_base_ocr_vlm", "knowledge_base_ocr_builtin", "knowledge_base_ocr_enabled",
             "knowledge_base_ocr_enabled"}) {
        destroying << churnOf(QString::fromLatin1(key), press(key));
    }
    ASSERT_FALSE(ocr.isNull()) << destroying.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ocr->isChecked());
    EXPECT_EQ(dialog->values().ocrType, OCRType::builtin);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
    // Taking a label off takes only its own chip.
    const WidgetChurn churn(tab);
    pressLikeAUser(tab->findChild<QWidget*>(QStringLiteral("knowledge_base_label_合同")));
    settle();
    // The exact text is compared: one button, the chip of the label taken off, and no rebuilt row
    // around it.
    EXPECT_EQ(churn.destroyedKinds(), QStringLiteral("QPushButton knowledge_base_label_合同 ×1"));
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(dialog->values().labels, QStringList({QStringLiteral("法务")}));
    dialog->reject();
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// Adds nothing to the pages fixture; it gathers the tests that drive the list through its failed,
// empty, reloaded and cut-short states.
class KnowledgeListStatesTest : public KnowledgePagesTest {};

TEST_F(KnowledgeListStatesTest, AFailedLoadOffersARetryAndAnEmptyListTheFirstCreation)
{
    // The form the empty list opens offers the sample's embedding service by its name.
    test::allowShownData({QStringLiteral("云端向量")});
    // The order of the two answers is the course of the test: the opening read fails, and the
    // retry is answered with an empty list.
    sample.admin.listKnowledgeBases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));
    kb::ListKnowledgeBasesResponse none;
    none.set_success(true);
    sample.admin.listKnowledgeBases.pushSuccess(none);
    // The narrow width makes this the compact layout, which the screenshot records with the empty
    // list.
    KnowledgeIndexPage* page = openPage(560);
    KnowledgeBaseListWidget* list = page->listWidget();
    ASSERT_TRUE(pumpUntil([&] { return list->shown() == KnowledgeBaseListWidget::Shown::failure; }));
    auto* notice = find<QWidget>(QStringLiteral("knowledge_base_list"));
    ASSERT_NE(notice, nullptr);
    // Each label of the failure view is searched, so the transport's own text can't show up as a
    // detail line either.
    for (QLabel* label : notice->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("raw transport text")));
    find<QPushButton>(QStringLiteral("knowledge_list_retry"))->click();
    ASSERT_TRUE(pumpUntil([&] { return list->shown() == KnowledgeBaseListWidget::Shown::empty; }));
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_index_compact_empty.png")));

    find<QPushButton>(QStringLiteral("knowledge_create_empty"))->click();
    QCoreApplication::processEvents();
    auto* dialog = find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form"));
    ASSERT_NE(dialog, nullptr);
    dialog->cancelButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form")) == nullptr; }));
    // Opening the form and cancelling it must not have sent anything.
    EXPECT_TRUE(sample.admin.createKnowledgeBase.requests().empty());
}

// A node agent with more knowledge bases than the list reads: the grid shows those read and a line
// under it says that they are the first ones; a list read whole says nothing.
// The list read again, a failed read and its retry, a switch of language and of theme keep the
// grid and each card; a base no longer listed takes only its own card.
TEST_F(KnowledgeListStatesTest, AListReadAgainFailingOrRetriedKeepsEachCard)
{
    KnowledgeIndexPage* page = openPage();
    KnowledgeBaseListWidget* list = page->listWidget();
    using Shown = KnowledgeBaseListWidget::Shown;
    // Both conditions are needed. On a second read the grid is still on show from the first, so
    // the shown state alone would be met at once, before the new answer has come in.
    const auto showing = [&](Shown shown) {
        return pumpUntil([&] { return list->shown() == shown && !container.read(knowledgeBaseListProvider).state().isLoading(); });
    };
    ASSERT_TRUE(showing(Shown::grid));
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        // Sending to the top-level windows is enough, because Qt's widgets pass a language change
        // on to their children.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(window, &change);
        }
        retranslateWidgets(QApplication::allWidgets());
    };
    // The order matters: "retried" presses the button that "failed" brings up, and Chinese and
    // light undo English and dark. One round ends in the state it began in, so the table can be
    // run twice.
    const struct {
        const char* what;
        std::function<void()> act;
    } states[] = {
        {"read again", [&] {
             container.invalidate(knowledgeBaseListProvider);
             showing(Shown::grid);
         }},
        {"failed", [&] {
             // Queued anew each time the step runs, and used up by the read it starts; the retry
             // that follows gets the fake's usual answer.
             sample.admin.listKnowledgeBases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
             container.invalidate(knowledgeBaseListProvider);
             showing(Shown::failure);
         }},
        {"retried", [&] {
             pressLikeAUser(find(QStringLiteral("knowledge_list_retry")));
             showing(Shown::grid);
         }},
        {"English", [&] { use(brivanta::common::LANGUAGE_EN_US); }},
        {"Chinese", [&] { use(brivanta::common::LANGUAGE_ZH_CN); }},
        {"dark", [&] { placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }},
        {"light", [&] { placed->setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }},
    };
    // The first round builds the failure view once; from the second on, nothing is built or let go.
    for (const auto& state : states) {
        state.act();
        settle();
    }
    // Taken after the first round and compared by address after the second, so cards rebuilt with
    // the same names would still fail.
    const QList<QWidget*> cards = list->grid()->cards();
    ASSERT_GE(cards.size(), 2);
    QStringList destroying;
    for (const auto& state : states) {
        destroying << churnOf(list, QString::fromLatin1(state.what), state.act, settle);
    }
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(list->grid(), nullptr);
    ASSERT_EQ(list->grid()->cards(), cards) << "the cards are kept";

    kb::ListKnowledgeBasesResponse fewer;
    fewer.set_success(true);
    // Guarded pointers, since one of the two cards is about to be deleted and a plain pointer
    // could not tell that.
    const QPointer<QWidget> kept = cards.front();
    const QPointer<QWidget> gone = cards.back();
    // Refers into the card itself, so the reply is filled from it before the list is read again.
    const KnowledgeBase& first = static_cast<KnowledgeBaseCard*>(cards.front())->base();
    auto* listed = fewer.add_knowledge_bases();
    listed->set_knowledge_base_id(first.id.toStdString());
    listed->set_name(first.name.toStdString());
    sample.admin.listKnowledgeBases.pushSuccess(fewer);
    container.invalidate(knowledgeBaseListProvider);
    // The grid is tested first because it may be missing for a moment while the list changes.
    ASSERT_TRUE(pumpUntil([&] { return list->grid() && list->grid()->cards().size() == 1; }));
    settle();
    EXPECT_TRUE(gone.isNull()) << "the base no longer listed takes its card";
    EXPECT_FALSE(kept.isNull());
    // The remaining card is the old object, not a new one for the same base.
    EXPECT_EQ(list->grid()->cards().front(), kept.data());
}

TEST_F(KnowledgeListStatesTest, AListCutAtItsPageBoundSaysSoUnderTheCards)
{
    sample.admin.listEndlessKnowledgeBases();
    KnowledgeIndexPage* page = openPage(1200);
    KnowledgeBaseListWidget* list = page->listWidget();
    // The grid and its line come in together, once the new content is presented.
    QLabel* notice = nullptr;
    // The label is looked up in each round and kept in the outer variable, so its text can be
    // checked once the wait is over.
    ASSERT_TRUE(pumpUntil([&] {
        notice = find<QLabel>(QStringLiteral("knowledge_list_cut_short"));
        return list->shown() == KnowledgeBaseListWidget::Shown::grid && notice && notice->isVisibleTo(list);
    }));
    EXPECT_EQ(notice->text(), QStringLiteral("此处只显示前 200 个知识库。"));

    kb::ListKnowledgeBasesResponse whole;
    whole.set_success(true);
    whole.add_knowledge_bases()->set_knowledge_base_id("kb-only");
    // Takes the place of the endless answer for reads from here on. The reply is captured by value
    // because the fake calls the function later, when the list is read again.
    sample.admin.listKnowledgeBases.answerWith([whole](const auto&, auto* reply) {
        *reply = whole;
        return grpc::Status::OK;
    });
    container.invalidate(knowledgeBaseListProvider);
    ASSERT_TRUE(pumpUntil([&] {
        const QLabel* line = find<QLabel>(QStringLiteral("knowledge_list_cut_short"));
        // The line may be removed or merely hidden; either way the user no longer sees it.
        return line == nullptr || !line->isVisibleTo(list);
    }));
    EXPECT_EQ(list->shown(), KnowledgeBaseListWidget::Shown::grid);
    // The provider's own flag has to drop as well, not just the line drawn from it.
    EXPECT_FALSE(container.read(knowledgeBaseListProvider).listCutShort());
}

} // namespace
} // namespace tolvane::test

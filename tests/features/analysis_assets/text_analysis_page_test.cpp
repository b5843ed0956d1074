// The text-analysis page against the scripted dictionary facade: the tab a route opens, one
// notice per operation outcome, the entry editor's pages and its return to the list, the
// dialogs' checks of missing input, and a new text asset's defaults, with screenshots.

#include "features/analysis_assets/presentation/dictionary_tab/custom_dictionary_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/dictionary_management_tab.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/rule_assets_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/stopwords_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/synonyms_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/text_assets_view.h"
#include "features/analysis_assets/presentation/page/text_analysis_page.h"
#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_analysis/fake_analysis_worker.h"
#include "testing/fake_analysis/sample_analysis_worker.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;
namespace sync = brivanta::client::node_agent::sync;
using tolvane::testing::waitForTask;
using test::pumpUntil;
using test::UnaryReply;

// Texts the sample facade stores, shown as they came in every language.
constexpr const char* kStoredTexts[] = {"产品词典", "产品与品牌名称"};

// Runs the real views and providers over a local gRPC server whose facade gives scripted replies.
// A test queues or replaces replies, places one view, acts on it, and reads the outcome from the
// widgets, from the requests the facade recorded and from the collected notices.
class TextAnalysisPageTest : public ::testing::Test {
protected:
    TextAnalysisPageTest()
    {
        // The sample replies and the service are in place before the server starts, and the
        // channel is made from the started server, so the first read of a view already finds an
        // answer.
        test::addSampleDictionaryResources(facade);
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
        // The overrides replace the points where the app would reach outside the test: the
        // dictionary client goes to the local server, the active space is fixed to team-1, which
        // later shows up in sent requests, and the language starts as Chinese without the user's
        // settings.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            analysisDictionaryClientProvider.overrideWithValue(
                std::make_shared<const AnalysisDictionaryFacadeServiceClient>(channels)),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("team-1")),
            languageProvider.overrideWith([](Ref&) { return std::make_unique<SwitchableLanguage>(brivanta::common::LANGUAGE_ZH_CN); })});
        connect();
    }
    ~TextAnalysisPageTest() override
    {
        // The order matters: the views were built with a reference to the container, so they go
        // before it. The calls are drained last, while the server and the channel, which are
        // members, still exist.
        placed.reset();
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    // Collects the message of each feedback event in the order shown. The state is also emptied
    // between events, and such a change carries no message and is skipped, so a test can compare
    // the whole list to prove that an outcome was reported once.
    void connect()
    {
        QObject::connect(&container->read(appFeedbackProvider), &NotifierBase::changed, [this] {
            if (const auto& event = container->read(appFeedbackProvider).state())
                notices.append(event->message);
        });
    }

    template <class View>
    View* place(View* view, QSize size = {1100, 760})
    {
        // Assigning the new placement drops the one before it, so a view returned by an earlier
        // call must not be used after the next call to place.
        placed = std::make_unique<test::ThemedPlacement>(view, theme);
        // Attached to the window rather than the view, so that what opens beside the view under
        // the same window, such as a dialog, is covered too.
        container->attachTo(placed->view()->window());
        placed->view()->window()->resize(size);
        return view;
    }

    ResponsiveDialog* dialogNamed(const char* name)
    {
        // A dialog is looked for under the window, since it need not be a child of the view, and
        // waited for, since it may open later than the click. If it does not come before the wait
        // ends the result is null, so callers assert it first.
        ResponsiveDialog* found = nullptr;
        pumpUntil([&] { return (found = placed->view()->window()->findChild<ResponsiveDialog*>(QString::fromLatin1(name))); });
        return found;
    }

    // The app's language switched, as the settings do, but kept nowhere.
    class SwitchableLanguage : public LanguageNotifier {
    public:
        using LanguageNotifier::LanguageNotifier;
        using LanguageNotifier::setState;
    };
    // The cast holds because the constructor overrides languageProvider with a factory that makes
    // a SwitchableLanguage. With another notifier behind that provider it would be undefined
    // behaviour.
    void switchAppLanguage(brivanta::common::Language language)
    {
        static_cast<SwitchableLanguage&>(container->read(languageProvider)).setState(language);
    }

    // Posted work done and the widgets given up gone.
    static void settle()
    {
        // Posted work runs first because it may itself call deleteLater. The deferred deletes are
        // then sent explicitly: processEvents called outside a running event loop leaves them
        // waiting, and the widget counts taken afterwards would miss them.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class Widget>
    static Widget* child(QWidget* root, const char* name)
    {
        // Searches the whole subtree and gives the first match, or null. Tests therefore repeat
        // the lookup while they wait instead of keeping a pointer from before the widget existed.
        return root->findChild<Widget*>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order, so the facade, declared first, outlives the server
    // it was added to.
    test::FakeAnalysisDictionaryFacadeService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    std::unique_ptr<ProviderContainer> container;
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
    QStringList notices;
};

// The entries an open dictionary shows: one edit button each.
int entriesShown(QWidget* view)
{
    // Visibility is taken relative to the view, because rows may be kept hidden for later use.
    // Counting the buttons found would include the rows of a dictionary that has been left.
    const auto edits = view->findChildren<QToolButton*>(QStringLiteral("analysis_entry_edit"));
    return int(std::count_if(edits.cbegin(), edits.cend(), [view](QToolButton* edit) { return edit->isVisibleTo(view); }));
}

// The entry rows an open dictionary shows, by word: a row is what holds an entry's edit button.
QMap<QString, QPointer<QWidget>> entryRowsShown(QWidget* view)
{
    QMap<QString, QPointer<QWidget>> rows;
    for (auto* edit : view->findChildren<QToolButton*>(QStringLiteral("analysis_entry_edit"))) {
        if (!edit->isVisibleTo(view))
            continue;
        // Relies on the row's layout: the button sits in a holder inside the row, and the row's
        // first label is the word. A change to either breaks this lookup; a row without a label
        // would dereference null. Two rows with the same word would fall together under one key.
        QWidget* row = edit->parentWidget()->parentWidget();
        rows.insert(row->findChildren<QLabel*>().value(0)->text(), row);
    }
    return rows;
}

TEST_F(TextAnalysisPageTest, TheRouteChoosesTheFirstTabAndEachOutcomeIsShownOnce)
{
    for (auto [initial, index] : {std::pair{TextAnalysisInitialTab::resources, 0}, std::pair{TextAnalysisInitialTab::classifier, 1}}) {
        // Built on the stack without being placed: the tab has to be chosen by the constructor,
        // before anything is shown or any reply has arrived.
        TextAnalysisPage page(*container, initial, QStringLiteral("review-1"));
        EXPECT_EQ(page.tabBar()->currentIndex(), index);
        EXPECT_EQ(page.tabBar()->count(), 3);
    }

    auto* page = place(new TextAnalysisPage(*container, TextAnalysisInitialTab::resources, std::nullopt));
    ASSERT_TRUE(pumpUntil([&] { return child<QLabel>(page, "analysis_dictionary_card") || page->findChild<TappableCard*>(); }));
    test::saveTestScreenshot(placed->frame(), QStringLiteral("text_analysis_resources.png"));

    auto& operation = container->read(dictionaryOperationProvider);
    fa::AddStopwordsResponse added;
    added.set_added_count(2);
    // The reply is queued before the call because the server answers as soon as the request
    // arrives. The 2 in the notice is the count in this reply.
    facade.AddStopwordsReplies.push(UnaryReply<fa::AddStopwordsResponse>::success(added));
    waitForTask(operation.addStopwords(QStringLiteral("zh"), {QStringLiteral("的"), QStringLiteral("了")}));
    EXPECT_EQ(notices, QStringList{QStringLiteral("已添加 2 个停用词")});
    // Back at its default after the notice, so the finished outcome is not there to be reported a
    // second time by a later listener or rebuild.
    EXPECT_EQ(operation.state(), DictionaryOperationState{});

    // A failed call goes the same way as a successful one: one more notice, then the default
    // state. The notice is checked for its fixed part alone, which leaves room for the error's
    // detail.
    facade.DeleteSynonymGroupReplies.push(UnaryReply<fa::DeleteSynonymGroupResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    waitForTask(operation.deleteSynonymGroup(QStringLiteral("syn-1"), QStringLiteral("zh")));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.last().contains(QStringLiteral("删除失败")));
    EXPECT_EQ(operation.state(), DictionaryOperationState{});
}

TEST_F(TextAnalysisPageTest, TheEditorPagesByFiftyAndGoesBackToTheListWhenItsDictionaryGoes)
{
    test::allowShownData({QStringLiteral("苹果")});
    // One entry but a total of 120: the paging has to go by the total, not by the rows received.
    // With fifty to a page the offsets are 0, 50 and 100, so the first page has a next and no
    // previous.
    fa::QueryEntriesResponse page;
    page.add_entries()->set_word("苹果");
    page.set_total_count(120);
    // A fallback answers however many queries come, where a pushed reply serves one, so the second
    // page is answered as well.
    facade.QueryEntriesReplies.setFallback(UnaryReply<fa::QueryEntriesResponse>::success(page));
    auto* view = place(new CustomDictionaryView(*container, QStringLiteral("zh")));
    TappableCard* card = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (card = view->findChild<TappableCard*>()); }));
    card->tap();
    QPointer<QToolButton> next;
    // The button is kept in a QPointer because going back to the list may delete it; the last wait
    // of this test reads it afterwards.
    ASSERT_TRUE(pumpUntil([&] { return (next = child<QToolButton>(view, "analysis_entry_next")) && next->isVisibleTo(view); }));
    EXPECT_FALSE(child<QToolButton>(view, "analysis_entry_previous")->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    test::saveTestScreenshot(placed->frame(), QStringLiteral("text_analysis_entry_editor.png"));

    next->click();
    // Page index 1 times the page size of 50 gives the offset 50. The wait is on the request the
    // server received, so it also proves that the click reached the facade.
    ASSERT_TRUE(pumpUntil([&] { return facade.QueryEntriesRequests.last()->offset() == 50; }));
    EXPECT_EQ(facade.QueryEntriesRequests.last()->limit(), 50);
    EXPECT_EQ(view->pageIndex(), 1);

    // Replaced before the delete, so that the list read afterwards no longer holds dict-products.
    // The editor has to notice that its open dictionary is gone, drop the selection and return to
    // the list.
    facade.ListDictionariesReplies.setFallback(UnaryReply<fa::ListDictionariesResponse>::success({}));
    waitForTask(container->read(dictionaryOperationProvider).deleteDictionary(QStringLiteral("dict-products"), QStringLiteral("zh")));
    // Either outcome counts as having left the editor: its button deleted, or kept and hidden.
    ASSERT_TRUE(pumpUntil([&] { return !view->selectedDictionaryId() && (!next || !next->isVisibleTo(view)); }));
}

TEST_F(TextAnalysisPageTest, DialogsWarnAboutMissingInputAndSendNothing)
{
    auto* stopwords = place(new StopwordsView(*container, QStringLiteral("zh")));
    ASSERT_TRUE(pumpUntil([&] { return stopwords->findChild<QToolButton*>(QStringLiteral("analysis_stopword_remove")); }));
    // A removal from a chip needs no dialog and sends its one word at once. It also shows that
    // requests do reach the facade from this view, which gives the zero counts below their
    // meaning.
    stopwords->findChild<QToolButton*>(QStringLiteral("analysis_stopword_remove"))->click();
    ASSERT_TRUE(pumpUntil([&] { return facade.RemoveStopwordsRequests.size() == 1; }));
    EXPECT_EQ(facade.RemoveStopwordsRequests.last()->words_size(), 1);

    child<QPushButton>(stopwords, "analysis_stopword_add")->click();
    auto* dialog = dialogNamed("analysis_stopword_add_dialog");
    ASSERT_TRUE(dialog);
    // Spaces, a line break and a tab: not empty as text, but nothing is left once it is split and
    // trimmed.
    child<QPlainTextEdit>(dialog, "analysis_stopword_add_input")->setPlainText(QStringLiteral("  \n \t "));
    child<QPushButton>(dialog, "analysis_stopword_add_confirm")->click();
    EXPECT_EQ(notices.last(), QStringLiteral("请输入停用词"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(facade.AddStopwordsRequests.size(), 0u);
    // Closed by hand, as the refused confirm leaves it open and the next view placed takes this
    // window's place.
    dialog->finishWith(false);

    // The edit dialog checks like the add dialog: an emptied list is refused.
    auto* synonyms = place(new SynonymsView(*container, QStringLiteral("zh")));
    QToolButton* edit = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (edit = child<QToolButton>(synonyms, "analysis_synonym_edit")); }));
    edit->click();
    auto* editor = dialogNamed("analysis_synonym_dialog");
    ASSERT_TRUE(editor);
    EXPECT_EQ(child<QPlainTextEdit>(editor, "analysis_synonym_synonyms")->toPlainText(), QStringLiteral("计算机, 微机"));
    // Nothing but separators, full-width and ASCII, so the list is empty after the split. The main
    // word is left filled in, which makes the missing synonyms alone the reason for the refusal.
    child<QPlainTextEdit>(editor, "analysis_synonym_synonyms")->setPlainText(QStringLiteral(" ，, "));
    child<QPushButton>(editor, "analysis_synonym_confirm")->click();
    EXPECT_EQ(notices.last(), QStringLiteral("请输入主词和同义词"));
    EXPECT_EQ(facade.UpsertSynonymGroupRequests.size(), 0u);
    editor->finishWith(false);
}

TEST_F(TextAnalysisPageTest, ANewTextAssetStartsFromTheDefaultsAndABlankIdSavesNothing)
{
    // The braces give, in order, the asset type, the title, and the default id, file name and
    // content. The dialog has to open on the last three, with the title as the name.
    auto* view = place(new TextAssetsView(*container, QStringLiteral("zh"),
        {sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY, QStringLiteral("实体词典"), QStringLiteral("entity-dictionary-default"),
            QStringLiteral("entity-dictionary-default.txt"), QStringLiteral("ORG\tOpenAI\topenai\n")}));
    QPushButton* add = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (add = child<QPushButton>(view, "analysis_asset_add")); }));
    add->click();
    auto* dialog = dialogNamed("analysis_asset_dialog");
    ASSERT_TRUE(dialog);
    auto* id = child<QLineEdit>(dialog, "analysis-asset-id-input");
    EXPECT_EQ(id->text(), QStringLiteral("entity-dictionary-default"));
    EXPECT_EQ(child<QLineEdit>(dialog, "analysis-asset-name-input")->text(), QStringLiteral("实体词典"));
    EXPECT_EQ(child<QLineEdit>(dialog, "analysis-asset-file-name-input")->text(), QStringLiteral("entity-dictionary-default.txt"));
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "analysis-asset-content-input")->toPlainText(), QStringLiteral("ORG\tOpenAI\topenai\n"));

    // Blank after trimming, so the save must leave the dialog open. The later wait for exactly one
    // request, carrying the second id, shows that this attempt sent nothing.
    id->setText(QStringLiteral("   "));
    child<QPushButton>(dialog, "analysis-asset-save-button")->click();
    EXPECT_TRUE(dialog->isVisible());
    id->setText(QStringLiteral("  entities "));
    // The id is trimmed but the content is not: the blank lines at both ends have to arrive byte
    // for byte, as they belong to the user's text.
    child<QPlainTextEdit>(dialog, "analysis-asset-content-input")->setPlainText(QStringLiteral("\nORG\tA\n\n"));
    child<QPushButton>(dialog, "analysis-asset-save-button")->click();
    ASSERT_TRUE(pumpUntil([&] { return facade.UpsertAnalysisAssetRequests.size() == 1; }));
    const auto sent = *facade.UpsertAnalysisAssetRequests.last();
    EXPECT_EQ(sent.asset_id(), "entities");
    EXPECT_EQ(sent.content(), "\nORG\tA\n\n");
    EXPECT_EQ(sent.space_id(), "team-1");
}

TEST_F(TextAnalysisPageTest, EditingAStoredRuleSavesItBackWithTheItemsTheFormDoesNotShow)
{
    test::allowShownData({QStringLiteral("关系规则")});  // the title the test gives the view
    test::addSampleAnalysisAssets(facade);
    fa::GetFacadeAnalysisAssetContentResponse stored;
    auto* pattern = stored.mutable_payload()->mutable_extraction_rule_pattern();
    // The first window is left without window_tokens, which protobuf reads back as 0, and it
    // carries a rule id the form does not show. The second window is what a save that rebuilt the
    // pattern from the form would lose.
    auto* first = pattern->add_relation_windows();
    first->set_predicate("works_for");
    first->set_rule_id("r1");
    pattern->add_relation_windows()->set_predicate("created");
    // Set before the view is placed, so that the pattern is what the dialog loads when the rule is
    // opened for editing.
    facade.GetAnalysisAssetContentReplies.setFallback(UnaryReply<fa::GetFacadeAnalysisAssetContentResponse>::success(stored));

    auto* view = place(new RuleAssetsView(*container, QStringLiteral("zh"),
        {sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES, QStringLiteral("关系规则"),
            QStringLiteral("relation-rules-default"), QStringLiteral("relation-rules-default.pb"),
            AnalysisRuleAssetKind::relationWindow}));
    QToolButton* edit = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (edit = child<QToolButton>(view, "analysis_asset_edit")); }));
    edit->click();
    auto* dialog = dialogNamed("analysis_rule_dialog");
    ASSERT_TRUE(dialog);
    test::saveTestScreenshot(placed->frame(), QStringLiteral("text_analysis_rule_form.png"));
    // Saved without touching a field, so whatever differs from the stored pattern was changed by
    // the trip through the form. The button's name ends in the kind of rule the dialog was opened
    // for.
    child<QPushButton>(dialog, "analysis-rule-save-relationWindow")->click();

    ASSERT_TRUE(pumpUntil([&] { return facade.UpsertAnalysisAssetRequests.size() == 1; }));
    const auto saved = facade.UpsertAnalysisAssetRequests.last()->payload().extraction_rule_pattern();
    ASSERT_EQ(saved.relation_windows_size(), 2);
    EXPECT_EQ(saved.relation_windows(0).rule_id(), "r1");
    EXPECT_EQ(saved.relation_windows(0).predicate(), "works_for");
    EXPECT_EQ(saved.relation_windows(0).window_tokens(), 4) << "a window of 0 is not an option; the first is";
}

// A dictionary opened, left and opened again, and a search, keep every widget of the view: the
// rows of the entries still listed are the ones made first. An entry deleted takes its own row and
// nothing else.
TEST_F(TextAnalysisPageTest, OpeningADictionaryOrDeletingAnEntrySetsTheViewInPlace)
{
    auto* view = place(new CustomDictionaryView(*container, QStringLiteral("zh")));
    // The card is looked for again at each step, so that one made anew is pressed too.
    const auto card = [view] { return view->findChild<TappableCard*>(); };
    ASSERT_TRUE(pumpUntil([&] { return card() && card()->isVisibleTo(view); }));
    const QStringList words{QStringLiteral("星河笔记本"), QStringLiteral("云端同步"), QStringLiteral("智能助手")};
    // entryRowsShown returns a QMap, whose keys come out sorted, so the expected words are sorted
    // the same way before they are compared.
    QStringList sortedWords = words;
    sortedWords.sort();
    // Filled by the first step that shows rows and then left alone. The pointers are QPointers, so
    // a row deleted later reads as null instead of dangling.
    QMap<QString, QPointer<QWidget>> firstRows;
    // Each step names itself for the trace, acts, and says when it is done. The steps build on
    // each other, so their order is part of the test: the second opening follows the return to the
    // list.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done;
    } steps[] = {
        {"a dictionary opened", [&] { card()->tap(); }, [&] { return entriesShown(view) == 3; }},
        {"back to the list", [&] { child<QToolButton>(view, "analysis_dictionary_back")->click(); },
            [&] { return card()->isVisibleTo(view) && entriesShown(view) == 0; }},
        {"opened again", [&] { card()->tap(); }, [&] { return entriesShown(view) == 3; }},
        {"a search",
            [&] {
                // Setting the text does not press Enter, so the signal is emitted by hand. The
                // facade answers the keyword with the same three entries, which lets the rows
                // after the search be compared with those before it.
                auto* search = child<QLineEdit>(view, "analysis_entry_search");
                search->setText(QStringLiteral("星"));
                emit search->returnPressed();
            },
            [&] { return facade.QueryEntriesRequests.last()->keyword() == "星" && entriesShown(view) == 3; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Made before the action, so that it watches the view through the whole step. The step's
        // end is waited for and the deferred deletes are run before it is read.
        const test::WidgetChurn churn(view);
        step.act();
        ASSERT_TRUE(pumpUntil(step.done));
        settle();
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        const auto rows = entryRowsShown(view);
        // The opening step records the rows, and the comparison below then holds trivially. Back
        // at the list no row is shown and the loop has nothing to do; the second opening and the
        // search are where a row made anew would be found.
        if (firstRows.isEmpty()) {
            firstRows = rows;
            EXPECT_EQ(rows.keys(), sortedWords);
        }
        for (auto row = rows.cbegin(); row != rows.cend(); ++row)
            EXPECT_EQ(row->data(), firstRows.value(row.key()).data()) << row.key().toStdString() << " was made anew";
    }

    // What the facade lists after the deletion: the first and the third word with a total of 2. It
    // is in place before the click, so the read that follows cannot bring the middle word back.
    fa::QueryEntriesResponse left;
    for (const QString& word : {words[0], words[2]})
        left.add_entries()->set_word(word.toStdString());
    left.set_total_count(2);
    facade.QueryEntriesReplies.setFallback(UnaryReply<fa::QueryEntriesResponse>::success(left));
    const QPointer<QWidget> deleted = firstRows.value(words[1]);
    ASSERT_FALSE(deleted.isNull()) << "the row of an entry still listed is gone";
    // The row itself plus its descendants, counted while it still exists. The comparison below is
    // exact: a larger number would mean that something else went with the row, a smaller one that
    // part of it was left.
    const int deletedWidgets = 1 + int(deleted->findChildren<QWidget*>().size());
    const test::WidgetChurn churn(view);
    deleted->findChild<QToolButton*>(QStringLiteral("analysis_entry_delete"))->click();
    ASSERT_TRUE(pumpUntil([&] { return entriesShown(view) == 2; }));
    settle();
    EXPECT_EQ(facade.RemoveDictionaryEntriesRequests.size(), 1u);
    EXPECT_TRUE(deleted.isNull());
    EXPECT_EQ(churn.destroyed(), deletedWidgets) << churn.destroyedKinds().toStdString();
    // Counts apart from destroyed() the widgets made and dropped again in between, such as a row
    // built for a moment and thrown away.
    EXPECT_EQ(churn.madeAndGone(), 0);
    for (const QString& word : {words[0], words[2]})
        EXPECT_EQ(entryRowsShown(view).value(word).data(), firstRows.value(word).data()) << word.toStdString();
}

// A switch of the app's language reads the rule form's options again in it; the rule list shows
// its tiles again once they are there, the same tiles, and its count.
TEST_F(TextAnalysisPageTest, ASwitchOfTheAppLanguageKeepsTheRuleTiles)
{
    test::allowShownData({QStringLiteral("关系规则")});  // the title the test gives the view
    test::addSampleAnalysisAssets(facade);
    auto* view = place(new RuleAssetsView(*container, QStringLiteral("zh"),
        {sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES, QStringLiteral("关系规则"),
            QStringLiteral("relation-rules-default"), QStringLiteral("relation-rules-default.pb"),
            AnalysisRuleAssetKind::relationWindow}));
    QToolButton* edit = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (edit = child<QToolButton>(view, "analysis_asset_edit")) && edit->isVisibleTo(view); }));
    // The tile is the parent of the edit button. Holding it as a QPointer matters for the identity
    // check, since a new widget could be given the address of a deleted one.
    const QPointer<QWidget> tile = edit->parentWidget();
    // Matches the start of the text, because the title carries its count behind it. A hidden or
    // missing title gives an empty string and fails the comparison.
    const auto titleShown = [&] {
        for (auto* label : view->findChildren<QLabel*>())
            if (label->isVisibleTo(view) && label->text().startsWith(QStringLiteral("关系规则")))
                return label->text();
        return QString();
    };
    EXPECT_EQ(titleShown(), QStringLiteral("关系规则 · 1"));
    // Clears what the first load left to delete, so that it is not charged to the first switch.
    settle();
    const auto optionsAskedIn = [&](brivanta::common::Language language) {
        const auto asked = facade.ListAnalysisRuleFormOptionsRequests.all();
        return std::count_if(asked.cbegin(), asked.cend(), [language](const auto& request) { return request.language() == language; });
    };
    // Away from the starting language and back to it, so the tiles have to last through both
    // switches.
    for (auto language : {brivanta::common::LANGUAGE_EN_US, brivanta::common::LANGUAGE_ZH_CN}) {
        SCOPED_TRACE(brivanta::common::Language_Name(language));
        const test::WidgetChurn churn(view);
        switchAppLanguage(language);
        // Both conditions are needed: the options must have arrived for the new language, and the
        // tile must be on view again after the load. The button is looked up anew so that a
        // rebuilt one would also end the wait and then fail the checks below.
        ASSERT_TRUE(pumpUntil([&] {
            auto* shown = child<QToolButton>(view, "analysis_asset_edit");
            return container->read(analysisRuleFormOptionsProvider).state().hasValue() && shown && shown->isVisibleTo(view);
        }));
        settle();
        EXPECT_EQ(optionsAskedIn(language), 1) << "the options are read in the language switched to";
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_FALSE(tile.isNull());
        // The old pointer is compared and not dereferenced, so the check holds up even if the
        // button had been deleted.
        EXPECT_EQ(child<QToolButton>(view, "analysis_asset_edit"), edit);
        EXPECT_EQ(titleShown(), QStringLiteral("关系规则 · 1"));
    }
}

// A text asset saved reads the list again: its tile stays, set to what the list says of it now.
TEST_F(TextAnalysisPageTest, ASavedTextAssetIsShownAgainOnItsTile)
{
    test::addSampleAnalysisAssets(facade);
    auto* view = place(new TextAssetsView(*container, QStringLiteral("zh"),
        {sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY, QStringLiteral("实体词典"), QStringLiteral("entity-dictionary-default"),
            QStringLiteral("entity-dictionary-default.txt"), QStringLiteral("ORG\tOpenAI\topenai\n")}));
    QToolButton* edit = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (edit = child<QToolButton>(view, "analysis_asset_edit")) && edit->isVisibleTo(view); }));
    const QPointer<QWidget> tile = edit->parentWidget();
    // Compares the whole text, so the count of 2 on the tile cannot be taken for the count of 3
    // awaited after the save.
    const auto shown = [&](const QString& text) {
        const auto labels = view->findChildren<QLabel*>();
        return std::any_of(labels.cbegin(), labels.cend(), [&](QLabel* label) { return label->isVisibleTo(view) && label->text() == text; });
    };
    EXPECT_TRUE(shown(QStringLiteral("条目 2")));
    settle();

    // The list as it stands after the save: the same sample asset with an entry count of 3 instead
    // of 2. The saved text has one line, so a 3 on the tile can have come from the list and not
    // from counting the text.
    fa::ListFacadeAnalysisAssetsResponse saved;
    *saved.add_assets() = test::sampleDictionaryResources().asset;
    saved.mutable_assets(0)->set_entry_count(3);
    facade.ListAnalysisAssetsReplies.setFallback(UnaryReply<fa::ListFacadeAnalysisAssetsResponse>::success(saved));
    // The number of list reads before the save. The wait below requires a larger one, which ties
    // the new text to a second read.
    const std::size_t listed = facade.ListAnalysisAssetsRequests.size();
    const test::WidgetChurn churn(view);
    // Saved through the operation provider and not through the dialog, so the tile must follow the
    // change without the view having started it.
    waitForTask(container->read(dictionaryOperationProvider)
                    .saveAnalysisTextAsset(QStringLiteral("entity-dictionary-default"), sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY,
                        QStringLiteral("ORG\tA\n"), QStringLiteral("实体词典"), QStringLiteral("entity-dictionary-default.txt"),
                        QStringLiteral("zh")));
    ASSERT_TRUE(pumpUntil([&] { return facade.ListAnalysisAssetsRequests.size() > listed && shown(QStringLiteral("条目 3")); }));
    settle();
    EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
    EXPECT_FALSE(tile.isNull());
    EXPECT_EQ(child<QToolButton>(view, "analysis_asset_edit"), edit);
    // The count in the title is the number of assets, still 1, and not the number of entries.
    EXPECT_TRUE(shown(QStringLiteral("实体词典 · 1")));
}

// The synonym groups read again after an edit keep their cards and the chips of the synonyms they
// keep; a synonym dropped takes its chip, a group deleted its card, and nothing else goes.
TEST_F(TextAnalysisPageTest, AnEditedOrDeletedSynonymGroupTakesOnlyWhatWent)
{
    test::allowShownData({QStringLiteral("台式机"), QStringLiteral("手机"), QStringLiteral("移动电话")});
    auto* view = place(new SynonymsView(*container, QStringLiteral("zh")));
    // Gives null when no visible label has exactly this text. The calls that go on to parentWidget
    // rely on an earlier wait having seen the word.
    const auto labelShowing = [view](const QString& text) -> QLabel* {
        for (auto* label : view->findChildren<QLabel*>())
            if (label->isVisibleTo(view) && label->text() == text)
                return label;
        return nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return labelShowing(QStringLiteral("微机")) != nullptr; }));
    const QPointer<QWidget> card = view->findChild<QWidget*>(QStringLiteral("analysis_synonym_card"));
    // A chip is the parent of its synonym's label. One synonym that stays and one that goes are
    // picked from the same card, so the test can tell a changed chip list from a rebuilt card.
    const QPointer<QWidget> kept = labelShowing(QStringLiteral("计算机"))->parentWidget();
    const QPointer<QWidget> dropped = labelShowing(QStringLiteral("微机"))->parentWidget();
    // Counted before the edit, as the chip cannot be asked once it is gone.
    const int droppedWidgets = 1 + int(dropped->findChildren<QWidget*>().size());
    settle();

    // Replaces the list of groups the facade gives from now on. Ids follow the position, so the
    // first group is syn-1 and the second syn-2; the calls below name groups by these ids.
    const auto serve = [&](std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> groups) {
        fa::ListSynonymGroupsResponse reply;
        int id = 0;
        for (const auto& [mainWord, synonyms] : groups) {
            auto* group = reply.add_groups();
            group->set_id("syn-" + std::to_string(++id));
            group->set_language("zh");
            group->set_main_word(mainWord);
            for (const char* synonym : synonyms)
                group->add_synonyms(synonym);
        }
        facade.ListSynonymGroupsReplies.setFallback(UnaryReply<fa::ListSynonymGroupsResponse>::success(reply));
    };
    auto& operation = container->read(dictionaryOperationProvider);
    {
        // One read brings three changes: a synonym kept, one exchanged for another, and a second
        // group added. Only the exchanged one may cost widgets; the new chip and card come on top.
        serve({{"电脑", {"计算机", "台式机"}}, {"手机", {"移动电话"}}});
        const test::WidgetChurn churn(view);
        waitForTask(operation.updateSynonymGroup(QStringLiteral("syn-1"), QStringLiteral("zh"), QStringLiteral("电脑"),
            QStringList{QStringLiteral("计算机"), QStringLiteral("台式机")}));
        ASSERT_TRUE(pumpUntil([&] { return labelShowing(QStringLiteral("台式机")) && labelShowing(QStringLiteral("移动电话")); }));
        settle();
        EXPECT_TRUE(dropped.isNull());
        EXPECT_EQ(churn.destroyed(), droppedWidgets) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        EXPECT_FALSE(card.isNull());
        EXPECT_FALSE(kept.isNull());
        EXPECT_NE(labelShowing(QStringLiteral("共 2 组同义词")), nullptr);
    }
    // The main word's label lies two levels below its card, one deeper than a synonym's label lies
    // below its chip.
    const QPointer<QWidget> secondCard = labelShowing(QStringLiteral("手机"))->parentWidget()->parentWidget();
    const int secondCardWidgets = 1 + int(secondCard->findChildren<QWidget*>().size());
    // The second group is left out before it is deleted, so the read after the deletion already
    // lacks it. The first group is unchanged and its card and chip must come through again.
    serve({{"电脑", {"计算机", "台式机"}}});
    const test::WidgetChurn churn(view);
    waitForTask(operation.deleteSynonymGroup(QStringLiteral("syn-2"), QStringLiteral("zh")));
    ASSERT_TRUE(pumpUntil([&] { return !labelShowing(QStringLiteral("手机")); }));
    settle();
    EXPECT_TRUE(secondCard.isNull());
    EXPECT_EQ(churn.destroyed(), secondCardWidgets) << churn.destroyedKinds().toStdString();
    EXPECT_EQ(churn.madeAndGone(), 0);
    EXPECT_FALSE(card.isNull());
    EXPECT_FALSE(kept.isNull());
}

// A search of the stopwords shows and hides their chips, each the one it was; a word removed takes
// its own chip and nothing else.
TEST_F(TextAnalysisPageTest, ASearchOrARemovedStopwordSetsTheChipsInPlace)
{
    auto* view = place(new StopwordsView(*container, QStringLiteral("zh")));
    // The visible chips by word, sorted by the map. Chips a search has hidden still exist in the
    // view, which is why each is asked whether it is visible.
    const auto chipsShown = [view] {
        QMap<QString, QPointer<QWidget>> chips;
        for (auto* chip : view->findChildren<QWidget*>(QStringLiteral("analysis_stopword_chip")))
            if (chip->isVisibleTo(view))
                chips.insert(chip->findChild<QLabel*>()->text(), chip);
        return chips;
    };
    ASSERT_TRUE(pumpUntil([&] { return chipsShown().size() == 3; }));
    // Taken with the search empty, so it holds the three original chips for the comparisons to
    // come.
    const auto first = chipsShown();
    auto* search = child<QLineEdit>(view, "analysis_stopword_search");
    ASSERT_NE(search, nullptr);
    const struct {
        const char* query;
        QStringList shown;
    } searches[] = {{"的", {QStringLiteral("的")}}, {"无", {}}, {"", {QStringLiteral("了"), QStringLiteral("和"), QStringLiteral("的")}}};
    settle();
    for (const auto& step : searches) {
        SCOPED_TRACE(step.query);
        const test::WidgetChurn churn(view);
        search->setText(QString::fromUtf8(step.query));
        // No reply is waited for here: running the posted work has to be enough, so the search
        // filters the words already loaded.
        settle();
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        QStringList expected = step.shown;
        expected.sort();
        const auto shown = chipsShown();
        EXPECT_EQ(shown.keys(), expected);
        for (auto chip = shown.cbegin(); chip != shown.cend(); ++chip)
            EXPECT_EQ(chip->data(), first.value(chip.key()).data()) << chip.key().toStdString() << " was made anew";
    }

    // The facade's list without the removed word, set before the click so that the read after the
    // removal finds it.
    fa::GetStopwordsResponse left;
    left.add_words("的");
    left.add_words("和");
    facade.GetStopwordsReplies.setFallback(UnaryReply<fa::GetStopwordsResponse>::success(left));
    const QPointer<QWidget> removed = first.value(QStringLiteral("了"));
    ASSERT_FALSE(removed.isNull()) << "the chip of a word still listed is gone";
    // The chip and what it contains, counted before the click. The removal must destroy exactly
    // this many widgets.
    const int removedWidgets = 1 + int(removed->findChildren<QWidget*>().size());
    const test::WidgetChurn churn(view);
    removed->findChild<QToolButton*>(QStringLiteral("analysis_stopword_remove"))->click();
    ASSERT_TRUE(pumpUntil([&] { return chipsShown().size() == 2; }));
    settle();
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(churn.destroyed(), removedWidgets) << churn.destroyedKinds().toStdString();
    EXPECT_EQ(churn.madeAndGone(), 0);
    EXPECT_EQ(chipsShown().value(QStringLiteral("的")).data(), first.value(QStringLiteral("的")).data());
    EXPECT_EQ(chipsShown().value(QStringLiteral("和")).data(), first.value(QStringLiteral("和")).data());
}

// In English the language resources and their notices show no Chinese text but what the facade
// stored (the sample dictionary's name and description); a switch while the page is open redraws
// it, both ways.
TEST_F(TextAnalysisPageTest, InEnglishTheResourcesShowNoChineseTextAndFollowASwitch)
{
    // Loads the English table in place of the one in effect, which the whole process shares. The
    // fixture's language notifier stays at Chinese; the texts follow the table.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Puts the shared table back when the test leaves, also when a failed ASSERT returns early.
    // Without it the tests that run later would see English texts.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* page = place(new TextAnalysisPage(*container, TextAnalysisInitialTab::resources, std::nullopt));
    ASSERT_TRUE(pumpUntil([&] { return page->findChild<TappableCard*>() != nullptr; }));
    QCoreApplication::processEvents();
    // Removes the stored names, which stay Chinese in every language, and joins the rest into one
    // string, so that a failure prints the texts left untranslated instead of a count.
    const auto chineseShown = [&] {
        QStringList texts = test::chineseTextsShown(page);
        for (const char* stored : kStoredTexts)
            texts.removeAll(QString::fromUtf8(stored));
        return texts.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(chineseShown(), "");
    // The longer English names do not fit one row: it scrolls, and each tab keeps its whole name.
    auto* tabs = child<QTabBar>(page, "analysis_dictionary_sub_tabs");
    ASSERT_NE(tabs, nullptr);
    // A tab narrower than its text would show it cut short. The width must exceed the bare text,
    // since a tab also has padding.
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << tabs->tabText(i).toStdString();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("text_analysis_resources_en.png")));
    fa::AddStopwordsResponse added;
    added.set_added_count(2);
    facade.AddStopwordsReplies.push(UnaryReply<fa::AddStopwordsResponse>::success(added));
    // One word is sent while the reply says 2, so the notice can have its number from the reply
    // alone.
    waitForTask(container->read(dictionaryOperationProvider).addStopwords(QStringLiteral("zh"), {QStringLiteral("的")}));
    EXPECT_EQ(notices, QStringList{QStringLiteral("2 stopwords added")});

    // The order counts: the new table goes in first, as a widget told to retranslate reads the one
    // in effect. Then the registered texts are set, the page's descendants get the language event,
    // and the posted updates run.
    const auto switchTo = [&](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : page->findChildren<QWidget*>())
            QCoreApplication::sendEvent(widget, &change);
        QCoreApplication::processEvents();
    };
    // Taken before the first switch and compared after the second: a text that misses the way
    // back, or is composed differently on a redraw, shows up even if it holds no Chinese.
    const QStringList english = test::textsShown(page);
    switchTo(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(chineseShown(), "") << "the page follows the switch to Chinese";
    switchTo(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chineseShown(), "");
    EXPECT_EQ(test::textsShown(page), english);
}

// The supported languages read again (the same, one more, one fewer) set the analysis language's
// drop-down in place: the same box, its entries those of the last read and the language chosen
// still shown, and no line of a failed read.
TEST_F(TextAnalysisPageTest, TheSupportedLanguagesReadAgainSetTheLanguageChoiceInPlace)
{
    // Builds a successful reply from code and name pairs; the box keeps the code as item data and
    // the order of the list.
    const auto languagesOf = [](std::initializer_list<std::pair<const char*, const char*>> listed) {
        fa::GetSupportedLanguagesResponse reply;
        for (const auto& [code, name] : listed) {
            auto* language = reply.add_languages();
            language->set_code(code);
            language->set_name(name);
        }
        return UnaryReply<fa::GetSupportedLanguagesResponse>::success(reply);
    };
    // Pushed for one read, and before the tab is placed, as placing it starts that read. Each step
    // below queues its own reply.
    facade.GetSupportedLanguagesReplies.push(languagesOf({{"zh", "中文"}, {"en", "English"}}));
    auto* tab = place(new DictionaryManagementTab(*container));
    const auto box = [tab] { return child<QComboBox>(tab, "analysis_language_select"); };
    ASSERT_TRUE(pumpUntil([&] { return box() && box()->isVisibleTo(tab) && box()->count() == 2; }));
    settle();
    // The box is held as a QPointer and also looked up again in each step: the first shows that it
    // was not deleted, the second that no other box took its place.
    const QPointer<QComboBox> first = box();
    // Looked up in the table in effect, with the Chinese text as its default, so the check does
    // not depend on the language the process is in.
    const QString failedText = tr(QStringLiteral("text_analysis.languages_load_failed"), QStringLiteral("加载失败"));
    const auto failureShown = [tab, failedText] {
        const auto labels = tab->findChildren<QLabel*>();
        return std::any_of(labels.cbegin(), labels.cend(),
            [tab, failedText](const QLabel* label) { return label->isVisibleTo(tab) && label->text() == failedText; });
    };

    // The language zh is in all three replies and has to stay chosen. The last drops en from the
    // middle, so ja moves from index 2 to index 1 and a box that merely cut its tail would hold
    // the wrong codes.
    const struct {
        const char* what;
        UnaryReply<fa::GetSupportedLanguagesResponse> reply;
        QStringList codes;
    } steps[] = {
        {"read again, the same", languagesOf({{"zh", "中文"}, {"en", "English"}}), {"zh", "en"}},
        {"read again, one more", languagesOf({{"zh", "中文"}, {"en", "English"}, {"ja", "日本語"}}), {"zh", "en", "ja"}},
        {"read again, one fewer", languagesOf({{"zh", "中文"}, {"ja", "日本語"}}), {"zh", "ja"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the provider is invalidated, so the wait can tell the new read from the
        // earlier ones.
        const std::size_t readsBefore = facade.GetSupportedLanguagesRequests.size();
        facade.GetSupportedLanguagesReplies.push(step.reply);
        const test::WidgetChurn churn(tab);
        container->invalidate(supportedLanguagesProvider);
        // The request is recorded when it reaches the server, before its reply is back, so the end
        // of the loading state is waited for as well. Checking the box sooner could find the
        // previous entries.
        ASSERT_TRUE(pumpUntil([&] {
            return facade.GetSupportedLanguagesRequests.size() > readsBefore
                && !container->read(supportedLanguagesProvider).state().isLoading();
        }));
        settle();
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        // Stops the test here if the box is gone, as the lines below go through the pointer.
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(box(), first.data());
        EXPECT_TRUE(first->isVisibleTo(tab));
        EXPECT_FALSE(failureShown());
        QStringList codes;
        for (int index = 0; index < first->count(); ++index)
            codes << first->itemData(index).toString();
        EXPECT_EQ(codes, step.codes);
        // The choice shown and the choice stored must agree: replacing a box's entries can move
        // its current index, and with it the language, unless the update guards against that.
        EXPECT_EQ(first->currentData().toString(), container->read(selectedLanguageProvider).state());
    }
}

// Another analysis language chosen, and back: the language views read the other language's
// dictionaries, stopwords and synonym groups into the cards and chips of the one left, and no
// widget of the tab goes.
TEST_F(TextAnalysisPageTest, AnotherAnalysisLanguageSetsTheListsOfTheOneLeftToItsItems)
{
    test::allowShownData({QStringLiteral("计算机"), QStringLiteral("微机"), QStringLiteral("电脑")});
    const test::SampleDictionaryResources sample = test::sampleDictionaryResources();
    struct Lists {
        fa::ListDictionariesResponse dictionaries;
        fa::GetStopwordsResponse stopwords;
        fa::ListSynonymGroupsResponse synonyms;
    };
    // The sample's own items, put into replies by hand so that the way back to Chinese can be
    // served once more.
    Lists chinese;
    *chinese.dictionaries.add_dictionaries() = sample.dictionary;
    for (const std::string& word : sample.stopwords)
        chinese.stopwords.add_words(word);
    *chinese.synonyms.add_groups() = sample.synonyms;
    Lists english;
    // A copy of the sample dictionary with its id, name, language and description replaced. The
    // different id means that the card has to be taken over by another dictionary, not refreshed
    // with the same one.
    fa::DictionaryInfo terms = sample.dictionary;
    terms.set_id("dict-terms");
    terms.set_name("Product terms");
    terms.set_language("en");
    terms.set_description("Names of products");
    *english.dictionaries.add_dictionaries() = terms;
    for (const char* word : {"the", "of", "and"})
        english.stopwords.add_words(word);
    // One synonym, where the sample's group shows two, so the switch also covers a list that gets
    // shorter. Even then the test expects no widget to be destroyed.
    fa::SynonymGroup group;
    group.set_id("syn-en");
    group.set_language("en");
    group.set_main_word("laptop");
    group.add_synonyms("notebook");
    *english.synonyms.add_groups() = group;
    // Queues one reply for each of the three lists, which is what one change of language reads. It
    // has to be called before the change.
    const auto serve = [this](const Lists& lists) {
        facade.ListDictionariesReplies.push(UnaryReply<fa::ListDictionariesResponse>::success(lists.dictionaries));
        facade.GetStopwordsReplies.push(UnaryReply<fa::GetStopwordsResponse>::success(lists.stopwords));
        facade.ListSynonymGroupsReplies.push(UnaryReply<fa::ListSynonymGroupsResponse>::success(lists.synonyms));
    };
    // What each language view shows, whichever of them is the sub-tab in sight.
    const auto showing = [](QWidget* tab, const QStringList& texts) {
        QStringList shown;
        for (const QLabel* label : tab->findChildren<QLabel*>()) {
            const QWidget* view = label;
            while (view != nullptr && qobject_cast<const LanguageView*>(view) == nullptr)
                view = view->parentWidget();
            if (view != nullptr && label->isVisibleTo(view))
                shown << label->text();
        }
        return std::all_of(texts.cbegin(), texts.cend(), [&shown](const QString& text) { return shown.contains(text); });
    };

    serve(chinese);
    auto* tab = place(new DictionaryManagementTab(*container));
    const QStringList chineseItems{QStringLiteral("产品词典"), QStringLiteral("的"), QStringLiteral("和"), QStringLiteral("计算机")};
    ASSERT_TRUE(pumpUntil([&] { return showing(tab, chineseItems); }));
    settle();

    // Each step gives the texts that must appear and those of the language left that must be gone.
    // The second step returns to the first language, so the cards are taken over in both
    // directions.
    const struct {
        const char* what;
        const char* language;
        const Lists* lists;
        QStringList items;
        QStringList gone;
    } steps[] = {
        {"another language", "en", &english, {QStringLiteral("Product terms"), QStringLiteral("the"), QStringLiteral("of"), QStringLiteral("notebook")},
            chineseItems},
        {"back to the first", "zh", &chinese, chineseItems, {QStringLiteral("Product terms"), QStringLiteral("the"), QStringLiteral("notebook")}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        serve(*step.lists);
        const test::WidgetChurn churn(tab);
        // Sets the provider directly, as a choice in the drop-down would; the three views have to
        // follow it without being told.
        container->read(selectedLanguageProvider).setState(QString::fromLatin1(step.language));
        ASSERT_TRUE(pumpUntil([&] { return showing(tab, step.items); }));
        settle();
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        // Asked one by one, because showing is true only if the whole list is there: given the
        // list at once, a single missing text would hide others still on screen.
        for (const QString& text : step.gone) {
            EXPECT_FALSE(showing(tab, {text})) << text.toStdString() << " of the language left is still shown";
        }
    }
}

} // namespace
} // namespace tolvane

// The consent card's texts and ticks, the operation panel's consent dialog (opened on the next
// turn, cancelling when closed other than by a phase change), and the page's bars and tabs.

#include "features/translation/presentation/pages/tabs/file/translation_file_icon.h"
#include "features/translation/presentation/pages/tabs/text/text_translation_tab.h"
#include "features/translation/presentation/pages/translation_mode_bar.h"
#include "features/translation/presentation/pages/translation_page.h"
#include "features/translation/presentation/widgets/translation_consent_card.h"
#include "features/translation/presentation/widgets/translation_consent_texts.h"
#include "features/translation/presentation/widgets/translation_operation_panel.h"
#include "features/translation/presentation/widgets/selection/translation_selector.h"
#include "features/translation/state/translation_providers/text_translation_notifier.h"

#include "core/theme/app_theme.h"

#include "testing/coro/wait_for_task.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "core/i18n/i18n_service.h"

#include "tests/features/translation/tabs/translation_tabs_fixture.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace tolvane {
namespace {

using namespace test;

// Checks the translation page from its small text helpers up to whole widgets. The plain tests
// call the icon, expiry, boundary and consent functions or build a consent card alone; the fixture
// tests place real widgets in a themed window over the fake agent and act through buttons, ticks
// and tabs. Notifiers and widgets share the fixture's container, so a run started on the notifier
// opens the dialog in the panel, and a click in a widget shows up in the notifier's state. Widgets
// follow on later turns of the event loop, hence the pumping before checks.
TEST(TranslationFileIcon, TheIconFollowsTheExtensionWithoutItsFirstDotInLowerCase)
{
    // The dot may be missing, as in "srt". ".html" has a glyph of its own while ".htm" gets the
    // general one, which unknown and empty extensions share.
    const struct {
        const char* extension;
        const char* glyph;
    } cases[] = {{".MD", "article"}, {".Markdown", "article"}, {".html", "html"}, {".htm", "description"},
        {".csv", "table_chart"}, {".json", "data_object"}, {".xml", "code"}, {"srt", "subtitles"}, {".VTT", "subtitles"},
        {".txt", "description"}, {"", "description"}};
    for (const auto& c : cases)
        EXPECT_EQ(translationFileGlyph(QString::fromLatin1(c.extension)), QString::fromLatin1(c.glyph)) << c.extension;
    // The extension comes back with its dot and its case as written. Only the file's name is
    // searched, so the dot in the folder "v1.2" does not count.
    EXPECT_EQ(translationFileExtension(QStringLiteral("/w/v1.2/notes.Md")), QStringLiteral(".Md"));
    EXPECT_EQ(translationFileExtension(QStringLiteral("/w/v1.2/README")), QString());
}

TEST(TranslationConsentTexts, ExpiryBoundaryAndCharacters)
{
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9), Qt::UTC).toSecsSinceEpoch());
    EXPECT_EQ(consentExpiryText(stamp, QTimeZone::utc()), QStringLiteral("2025-03-01 14:05:09"));
    // A part of a second is cut, not rounded; rounding up would show 14:05:10, later than the real
    // expiry.
    stamp.set_nanos(999'999'000);
    EXPECT_EQ(consentExpiryText(stamp, QTimeZone::utc()), QStringLiteral("2025-03-01 14:05:09"));
    // The zone is an offset of 3600 seconds, which moves 14:05:09 to 15:05:09.
    EXPECT_EQ(consentExpiryText(stamp, QTimeZone(3600)), QStringLiteral("2025-03-01 15:05:09"));

    namespace llm = brivanta::facade::llm;
    // A boundary without a text of its own is described as processing outside the device, so the
    // user is never told that an unknown one is local.
    const std::vector<std::pair<int, QString>> boundaries = {
        {llm::DATA_PROCESSING_BOUNDARY_LOCAL_DEVICE, QStringLiteral("本机处理")},
        {llm::DATA_PROCESSING_BOUNDARY_LAN, QStringLiteral("局域网设备处理")},
        {llm::DATA_PROCESSING_BOUNDARY_CLOUD, QStringLiteral("云端处理")},
        {llm::DATA_PROCESSING_BOUNDARY_DHT_P2P, QStringLiteral("处理边界未知，按设备外处理")},
        {llm::DATA_PROCESSING_BOUNDARY_UNSPECIFIED, QStringLiteral("处理边界未知，按设备外处理")},
    };
    for (const auto& [boundary, text] : boundaries) {
        EXPECT_EQ(consentBoundaryText(boundary), text);
    }

    tl::TranslationSourceTerms source;
    // An unset count and a count of 0 are different: the first reads as unknown, the second as
    // zero characters.
    EXPECT_EQ(consentCharactersText(source), QStringLiteral("输入字符：未知（未来字幕）"));
    source.set_input_characters(0);
    EXPECT_EQ(consentCharactersText(source), QStringLiteral("输入字符：0"));
    tl::TranslateFileOutputConfig output;
    // With only the folder set, the format part of the text reads SAME.
    output.set_output_dir("/out");
    EXPECT_EQ(consentOutputText(output), QStringLiteral("输出：SAME · /out"));
}

TEST(TranslationConsentCard, ShowsOnlyTheTicksThePlansAskForAndUnticksForNewPlans)
{
    // The two flags are consent for the text, here not needed, and consent for billing, here
    // needed.
    auto plan = samplePlan(textsRequest({"a"}), "op-c1", false, true);
    plan.mutable_source()->clear_input_characters();
    std::optional<std::pair<bool, bool>> accepted;
    TranslationConsentCard card(TranslationEntry::text, {frozenTranslation(plan)},
        [&](bool text, bool billing) { accepted = {text, billing}; }, {});
    // The missing text tick must not block accepting: the billing tick alone enables the button,
    // and the callback then reports false for the text.
    EXPECT_FALSE(card.findChild<QCheckBox*>(QStringLiteral("translation_text_consent_text")));
    auto* billing = card.findChild<QCheckBox*>(QStringLiteral("translation_text_consent_billing"));
    ASSERT_TRUE(billing);
    QStringList texts;
    for (const QLabel* label : card.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("输入字符：未知（未来字幕）")));
    EXPECT_TRUE(texts.contains(QStringLiteral("en → zh")));
    EXPECT_FALSE(card.acceptButton()->isEnabled());
    billing->setChecked(true);
    ASSERT_TRUE(card.acceptButton()->isEnabled());
    card.acceptButton()->click();
    EXPECT_EQ(accepted, std::make_pair(false, true));

    // The same plan set again keeps the tick. Another plan, op-c2, clears it, since a tick given
    // for one plan must not count for the next.
    card.setPlans({frozenTranslation(plan)});
    EXPECT_TRUE(card.acceptButton()->isEnabled());
    card.setPlans({frozenTranslation(samplePlan(textsRequest({"b"}), "op-c2", false, true))});
    EXPECT_FALSE(card.acceptButton()->isEnabled());
}

class TranslationViewsTest : public TranslationTabsFixture {
protected:
    // The panel opens its dialog on a later turn, so this polls for it. After a timeout the result
    // may be null, which callers have to check before using it.
    ResponsiveDialog* waitForDialog(TranslationOperationPanel& panel)
    {
        EXPECT_TRUE(pumpUntil([&] { return panel.consentDialog() && panel.consentDialog()->isVisible(); }));
        return panel.consentDialog();
    }

    // Fills card 0 and starts a run without waiting for it. The reply for the plan must be queued
    // beforehand.
    std::shared_ptr<TaskOutcome<bool>> translateText(const std::string& text)
    {
        container->read(textTranslationProvider).updateText(0, QString::fromStdString(text));
        return startTask([](TextTranslationNotifier& n) -> QCoro::Task<bool> {
            co_await n.translate();
            co_return true;
        }(container->read(textTranslationProvider)));
    }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(TranslationViewsTest, ClosingTheConsentDialogCancelsAndAcceptingDoesNot)
{
    choose(TranslationEntry::text);
    auto* panel = new TranslationOperationPanel(*container, TranslationEntry::text);
    ThemedPlacement placed(panel, theme);
    const auto request = tabRequest({"hello"});
    // Only the plan is queued and no events, because this run ends at the consent dialog.
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(samplePlan(request, "op-v1", true)));
    auto run = translateText("hello");
    ResponsiveDialog* dialog = waitForDialog(*panel);
    ASSERT_TRUE(dialog);
    // Finishing without a value stands for closing the dialog unanswered, which the panel takes as
    // a cancel.
    dialog->finishWith(std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    EXPECT_EQ(operation(TranslationEntry::text).state().phase, TranslationPhase::cancelled);
    EXPECT_EQ(container->read(textTranslationProvider).state().errorMessage,
        QStringLiteral("本次翻译已取消；设备外费用可能仍未确认"));

    // The second run uses the same panel, so the earlier cancel must not keep it from opening a
    // dialog again.
    const auto plan = samplePlan(request, "op-v2", true);
    script(request, "op-v2", true, {startedEvent(plan), segmentEvent(plan, 0, "你好"), finalEvent(plan, 1)});
    auto second = translateText("hello");
    dialog = waitForDialog(*panel);
    ASSERT_TRUE(dialog);
    auto* tick = dialog->findChild<QCheckBox*>(QStringLiteral("translation_text_consent_text"));
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("translation_text_accept"));
    ASSERT_TRUE(tick && accept);
    EXPECT_FALSE(accept->isEnabled());
    tick->setChecked(true);
    accept->click();
    // The dialog must be gone as well: accepting changes the phase, which closes it, and the
    // completed phase below shows that this closing did not cancel the run.
    ASSERT_TRUE(pumpUntil([&] { return second->done && !panel->consentDialog(); }));
    EXPECT_EQ(operation(TranslationEntry::text).state().phase, TranslationPhase::completed);
    EXPECT_EQ(container->read(textTranslationProvider).state().results, QStringList{QStringLiteral("你好")});
}

TEST_F(TranslationViewsTest, TheDetectionTabHidesTheBarsAndLeavingTheTextTabCancelsItsRun)
{
    choose(TranslationEntry::text);
    auto* page = new TranslationPage(*container);
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 860);
    agent.translation.PrepareTranslationReplies.push(
        UnaryReply<tl::PreparedTranslation>::success(samplePlan(tabRequest({"hello"}), "op-v3", true)));
    auto run = translateText("hello");
    ASSERT_TRUE(waitForPhase(TranslationEntry::text, TranslationPhase::awaitingConsent));
    // Index 3 is the detection tab. Leaving the text tab ends the run while its consent is still
    // unanswered.
    page->tabBar()->setCurrentIndex(3);
    EXPECT_FALSE(page->modeBar()->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    EXPECT_EQ(operation(TranslationEntry::text).state().phase, TranslationPhase::cancelled);
    page->tabBar()->setCurrentIndex(0);
    // The bar was only hidden, so it is back as soon as the text tab is; the cancelled run has
    // left its error widget there.
    EXPECT_TRUE(page->modeBar()->isVisible());
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("translation_text_error")));
}

TEST_F(TranslationViewsTest, ScreenshotsOfTheTextTabAndTheConsentDialog)
{
    choose(TranslationEntry::text);
    auto* page = new TranslationPage(*container);
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 860);
    // The translations the fake sends are the test's data.
    test::allowShownData({QStringLiteral("你好，世界"), QStringLiteral("早上好")});
    // Card 1 is filled here and card 0 by translateText further down, which together give the two
    // items of the request in card order.
    auto& text = container->read(textTranslationProvider);
    text.addText();
    text.updateText(1, QStringLiteral("Good morning"));
    const auto request = tabRequest({"hello world", "Good morning"});
    const auto plan = samplePlan(request, "op-v4", true);
    script(request, "op-v4", true,
        {startedEvent(plan), segmentEvent(plan, 0, "你好，世界", "en"), segmentEvent(plan, 1, "早上好", "en"), finalEvent(plan, 2)});
    auto run = translateText("hello world");
    ResponsiveDialog* dialog = waitForDialog(*page->modeBar()->panel());
    ASSERT_TRUE(dialog);
    // Lets pending layout and painting finish, so that the picture shows the settled dialog.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("translation_consent_dialog.png")));
    dialog->findChild<QCheckBox*>(QStringLiteral("translation_text_consent_text"))->setChecked(true);
    dialog->findChild<QPushButton*>(QStringLiteral("translation_text_accept"))->click();
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    QCoreApplication::processEvents();
    // One run with two filled cards adds two history entries, one for each card.
    EXPECT_EQ(text.state().history.size(), 2);
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("translation_text_tab.png")));
}

// A text card's delete button takes that card away and no other: the cards before and after it
// stay, those after showing the texts that moved up. A table of which card of three is deleted.
TEST_F(TranslationViewsTest, DeletingATextTakesItsOwnCardAndKeepsTheOthers)
{
    choose(TranslationEntry::text);
    for (const int deleted : {0, 1, 2}) {
        SCOPED_TRACE(deleted);
        auto* tab = new TextTranslationTab(*container);
        ThemedPlacement placed(tab, theme);
        // The container outlives the passes, so the cards do too: the loop below tops them up to
        // three, and the end of each pass cuts them back to one.
        auto& text = container->read(textTranslationProvider);
        while (text.state().texts.size() < 3) {
            text.addText();
        }
        const QStringList texts = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        for (int i = 0; i < 3; ++i) {
            text.updateText(i, texts[i]);
        }
        QCoreApplication::processEvents();
        // A QPointer turns null when its widget is destroyed, which is how the test later tells
        // the deleted card from those that stayed.
        QList<QPointer<QToolButton>> removes;
        for (QToolButton* button : tab->findChildren<QToolButton*>(QStringLiteral("translation_text_remove"))) {
            // Visibility is asked relative to the tab, so buttons hidden inside it are left out.
            if (button->isVisibleTo(tab)) {
                removes.append(button);
            }
        }
        ASSERT_EQ(removes.size(), 3);
        // findChildren follows the object tree, not the screen. Sorting by height within the tab
        // makes removes[i] the button of card i.
        std::sort(removes.begin(), removes.end(), [tab](const QPointer<QToolButton>& a, const QPointer<QToolButton>& b) {
            return a->mapTo(tab, QPoint()).y() < b->mapTo(tab, QPoint()).y();
        });
        QList<QPointer<QWidget>> cards;
        for (const QPointer<QToolButton>& remove : removes) {
            QWidget* card = remove;
            // Climbs from the button to the card around it, recognised by its class name; running
            // out of parents gives null and stops the test.
            while (card && !card->inherits("tolvane::TextInputCard")) {
                card = card->parentWidget();
            }
            ASSERT_NE(card, nullptr);
            cards.append(card);
        }

        // These pointers are only compared later and never followed, since some of the widgets no
        // longer exist after the click.
        const QList<QWidget*> before = tab->findChildren<QWidget*>();
        removes[deleted]->click();
        QCoreApplication::processEvents();
        // processEvents alone need not carry out deleteLater when no event loop is running around
        // it, so the deferred deletes are sent explicitly. Without this the deleted card could
        // still seem alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList made;
        for (QWidget* widget : tab->findChildren<QWidget*>()) {
            if (!before.contains(widget)) {
                made << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
            }
        }
        EXPECT_EQ(made.join(QStringLiteral(", ")).toStdString(), "") << "nothing is made in the card's place";
        QStringList left = texts;
        left.removeAt(deleted);
        // Deleting card 1 of one, two, three leaves one and three.
        EXPECT_EQ(text.state().texts, left);
        for (int i = 0; i < 3; ++i) {
            // Exactly the deleted card's widget is gone. With card 0 deleted, the widgets of cards
            // 1 and 2 live on and show the texts now at 0 and 1.
            EXPECT_EQ(cards[i].isNull(), i == deleted) << "card " << i;
        }
        while (text.state().texts.size() > 1) {
            text.removeText(0);
        }
    }
}

// A target chosen in the drop-down stays chosen in that same drop-down, which keeps the focus the
// user gave it, and a listing read again (the refresh) fills it anew in place.
TEST_F(TranslationViewsTest, TheTargetsDropDownStaysTheOneTheUserChoseInAcrossAChoiceAndARefresh)
{
    auto* selector = new TranslationSelector(*container, TranslationEntry::meetingLive);
    ThemedPlacement placed(selector, theme);
    const QString key = translationControlKey(TranslationEntry::meetingLive, QStringLiteral("selection"));
    // Held by QPointer, so that a selector which rebuilt its drop-down instead of keeping it would
    // leave this null.
    const QPointer<QComboBox> field = selector->findChild<QComboBox*>(key);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentIndex(), -1);
    field->setFocus(Qt::OtherFocusReason);
    // activated is the signal QComboBox sends for a user's choice. Emitting it does not move the
    // index itself, so the 0 checked below comes from the selector showing the stored choice.
    emit field->activated(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(field) << "the drop-down the user chose in";
    EXPECT_EQ(field->currentIndex(), 0);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(container->read(translationSelectionProvider(TranslationEntry::meetingLive)).state().selection);

    const int listed = agent.translation.ListTranslationTargetsRequests.size();
    selector->findChild<QToolButton*>(translationControlKey(TranslationEntry::meetingLive, QStringLiteral("refresh")))->click();
    // The request count is part of the condition because the old listing is still loaded right
    // after the click; the state alone could pass before the refresh has begun.
    ASSERT_TRUE(pumpUntil([&] {
        const auto& directory = container->read(translationDirectoryProvider).state();
        return int(agent.translation.ListTranslationTargetsRequests.size()) > listed && directory.hasValue() && !directory.isLoading();
    }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(field);
    EXPECT_EQ(selector->findChild<QComboBox*>(key), field.data());
    // The fallback lists one target, so a count of 1 shows that the refill replaced the old items
    // and did not append to them.
    EXPECT_EQ(field->count(), 1);
    EXPECT_EQ(field->currentIndex(), 0) << "the choice still shown";
}

TEST_F(TranslationViewsTest, TheSettingsButtonOpensTheModelProviderSettingsAndRelistsOnReturn)
{
    auto* selector = new TranslationSelector(*container, TranslationEntry::meetingLive);
    ThemedPlacement placed(selector, theme);
    auto* settings = selector->findChild<QToolButton*>(translationControlKey(TranslationEntry::meetingLive, QStringLiteral("settings")));
    ASSERT_NE(settings, nullptr);
    const std::shared_ptr<AppRouter> router = container->read(appRouterProvider);
    // Starts from a known place, so that the move to the settings and the way back are both real
    // changes of location.
    router->go(QStringLiteral("/translation"));
    ASSERT_TRUE(pumpUntil([&] { return router->location() == QStringLiteral("/translation"); }));
    // Counted just before the click: opening the settings must not list again, only coming back
    // may.
    const int listed = agent.translation.ListTranslationTargetsRequests.size();
    settings->click();
    ASSERT_TRUE(pumpUntil([&] { return router->location() == QStringLiteral("/settings/model-providers"); }));
    EXPECT_EQ(int(agent.translation.ListTranslationTargetsRequests.size()), listed);
    router->go(QStringLiteral("/translation"));  // the user leaves the settings
    // Providers may have changed in the settings, so the return must bring a new request; the test
    // waits for it because it is sent on a later turn.
    EXPECT_TRUE(pumpUntil([&] { return int(agent.translation.ListTranslationTargetsRequests.size()) > listed; }));
}


// In English every tab of the workbench reads in English, the connection chip included.
TEST_F(TranslationViewsTest, InEnglishEveryTabShowsNoChineseText)
{
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Puts the table back however the test ends, a failed ASSERT included. It is declared before
    // the page's placement and so destroyed after it, which keeps the English table in place while
    // the widgets go.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* page = new TranslationPage(*container);
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 860);
    for (int tab = 0; tab < page->tabBar()->count(); ++tab) {
        page->tabBar()->setCurrentIndex(tab);
        // A tab's widgets may take a turn to show their texts, so the events run before they are
        // read.
        QCoreApplication::processEvents();
        // The texts found are joined into one string and compared with an empty one, so a failure
        // prints the words that were left untranslated.
        EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "tab " << tab;
    }
}
} // namespace
} // namespace tolvane

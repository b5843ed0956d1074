// The meeting's detail is built once and given each meeting chosen: another meeting and back
// destroys none of its parts, and each part starts over for the meeting chosen (title, summary,
// recording strip, transcript); the utterances of the meeting chosen take the transcript rows of
// the one left, and a row so taken keeps nothing of the utterance it showed. A summary still
// coming for the meeting left never lands on the one chosen, nor does an edit left open on one of
// its utterances, its typing or its translation.

#include "tests/features/meeting/views/meeting_view_fixture.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include "features/meeting/presentation/pages/meeting_page.h"
#include "features/meeting/presentation/widgets/meeting_summary_panel.h"
#include "features/meeting/presentation/widgets/recording_controls.h"
#include "features/meeting/presentation/widgets/utterance_list_view.h"
#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "fake_clock/fake_clock.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace tolvane::test {
namespace {

class MeetingDetailInPlace : public MeetingViewTest {
protected:
    MeetingDetailInPlace()
        : placed(page = new MeetingPage(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor))
    {
        placed.view()->window()->resize(1280, 820);
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What a transcript row holds belongs to its utterance, and goes with it as another
    // meeting is shown; everything else of the detail is the detail's own.
    static bool inARow(const QWidget* widget, const QWidget* detail)
    {
        for (const QWidget* up = widget; up != nullptr && up != detail; up = up->parentWidget()) {
            if (qobject_cast<const UtteranceTile*>(up) != nullptr) {
                return true;
            }
        }
        return false;
    }
    QList<QPointer<QWidget>> ownParts(QWidget* detail) const
    {
        QList<QPointer<QWidget>> parts;
        for (QWidget* widget : detail->findChildren<QWidget*>()) {
            if (detail->isAncestorOf(widget) && !inARow(widget, detail)) {
                parts << widget;
            }
        }
        return parts;
    }
    QString title() const { return page->detail()->findChild<ElidedLabel*>(QStringLiteral("meeting_detail_title"))->text(); }
    QStringList rowIds() const
    {
        QStringList ids;
        for (const UtteranceTile* tile : page->detail()->findChild<UtteranceListView*>()->tiles()) {
            ids << tile->item().utteranceId;
        }
        return ids;
    }

    MeetingPage* page = nullptr;
    ThemedPlacement placed;
};

TEST_F(MeetingDetailInPlace, AnotherMeetingAndBackKeepTheDetailsPartsAndShowTheChosenOne)
{
    loadList();
    select(QStringLiteral("meeting-1"));
    ASSERT_TRUE(page->detail());
    ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == 8; }));
    const QPointer<MeetingDetailView> detail(page->detail());
    const QPointer<MeetingSummaryPanel> summary(detail->summaryPanel());
    const QPointer<RecordingControls> controls(detail->findChild<RecordingControls*>());
    auto* prompt = summary->findChild<QLineEdit*>();
    prompt->setText(QStringLiteral("meeting-1's own prompt"));

    const struct {
        const char* id;
        const char* title;
        bool summaryShown;
        int rows;
    } steps[] = {
        {"meeting-2", "客户需求访谈", true, 6},
        {"meeting-3", "技术评审", false, 0},
        {"meeting-1", "产品周会", true, 8},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        const QString id = QString::fromLatin1(step.id);
        const QList<QPointer<QWidget>> parts = ownParts(detail);
        const WidgetChurn churn(detail);
        select(id);
        ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == step.rows; }));
        settle();

        ASSERT_FALSE(detail.isNull()) << "the detail was made anew";
        EXPECT_EQ(page->detail(), detail.data());
        ASSERT_FALSE(summary.isNull());
        ASSERT_FALSE(controls.isNull());
        int destroyed = 0;
        for (const QPointer<QWidget>& part : parts) {
            destroyed += part.isNull() || !detail->isAncestorOf(part) ? 1 : 0;
        }
        EXPECT_EQ(destroyed, 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);

        EXPECT_EQ(title().toStdString(), step.title);
        EXPECT_EQ(summary->isVisibleTo(detail), step.summaryShown);
        EXPECT_EQ(summary->meetingId().toStdString(), step.id) << "a summary of the meeting left, shown or not";
        EXPECT_TRUE(prompt->text().isEmpty()) << "the prompt typed for another meeting stayed";
        for (const QString& row : rowIds()) {
            EXPECT_TRUE(row.startsWith(id + QLatin1Char('-'))) << row.toStdString();
        }
    }
}

TEST_F(MeetingDetailInPlace, ASummaryStillComingForTheMeetingLeftDoesNotLandOnTheOneChosen)
{
    loadList();
    select(QStringLiteral("meeting-1"));
    ASSERT_TRUE(page->detail());
    MeetingSummaryPanel* summary = page->detail()->summaryPanel();
    ASSERT_TRUE(summary->isVisibleTo(page));

    // meeting-1's summary: one piece, then the rest held until after meeting-2 is chosen.
    const auto held = std::make_shared<ReplyGate>();
    mt::GenerateSummaryEvent first;
    first.set_text_delta("meeting-1 begins. ");
    mt::GenerateSummaryEvent late;
    late.set_text_delta("meeting-1 ends.");
    mt::GenerateSummaryEvent last;
    last.set_is_last(true);
    meetings.summaries.generateSummary.push(
        StreamScript<mt::GenerateSummaryEvent>().message(first).waitFor(held).message(late).message(last));
    summary->generate();
    ASSERT_TRUE(pumpUntil([&] { return !summary->summaryText().isEmpty() && held->waiting() == 1; }));
    ASSERT_TRUE(summary->isGenerating());

    select(QStringLiteral("meeting-2"));
    ASSERT_EQ(page->detail()->summaryPanel(), summary);
    EXPECT_EQ(summary->meetingId(), QStringLiteral("meeting-2"));
    EXPECT_TRUE(summary->summaryText().isEmpty());
    EXPECT_FALSE(summary->isGenerating());
    EXPECT_TRUE(summary->generateButton()->isEnabled());

    // meeting-1's call went with the choice: the agent sees it cancelled and holds its rest no
    // more, and a cancelled call hands nothing on.
    EXPECT_TRUE(pumpUntil([&] { return held->waiting() == 0; })) << "meeting-1's summary is still coming";
    held->open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(summary->summaryText().isEmpty()) << summary->summaryText().toStdString();
    EXPECT_EQ(summary->generateButton()->text(), QStringLiteral("AI 生成"));

    // meeting-2's own summary comes whole, from the sample's script.
    summary->generate();
    ASSERT_TRUE(pumpUntil([&] { return !summary->isGenerating(); }));
    EXPECT_TRUE(summary->summaryText().startsWith(QStringLiteral("## 会议纪要")));
    EXPECT_FALSE(summary->summaryText().contains(QStringLiteral("meeting-1")));
    EXPECT_EQ(meetings.summaries.generateSummary.requests().back().meeting_id(), "meeting-2");
}

// A row's edit belongs to its utterance: rows of another meeting's utterances are not the rows of
// those at the same place before, so a draft left open never turns into an edit of another one.
TEST_F(MeetingDetailInPlace, AnEditLeftOpenOnTheMeetingLeftIsNotCarriedToTheOneChosen)
{
    loadList();
    select(QStringLiteral("meeting-1"));
    ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == 8; }));
    auto* transcript = page->detail()->findChild<UtteranceListView*>();
    UtteranceTile* third = transcript->tiles().at(2);
    third->findChild<QToolButton*>(QStringLiteral("meeting_utterance_meeting_1_u3_edit"))->click();
    ASSERT_TRUE(third->isEditing());
    third->editField()->setPlainText(QStringLiteral("meeting-1's draft"));

    select(QStringLiteral("meeting-2"));
    ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == 6; }));
    settle();
    for (const UtteranceTile* tile : transcript->tiles()) {
        EXPECT_FALSE(tile->isEditing()) << tile->item().utteranceId.toStdString();
    }
    for (const QPlainTextEdit* field : transcript->findChildren<QPlainTextEdit*>()) {
        EXPECT_FALSE(field->isVisibleTo(transcript) && field->toPlainText() == QStringLiteral("meeting-1's draft"));
    }
}

// The rows of the meeting left are the rows of the one chosen, each set to its utterance: no
// widget of the page goes, whether the meeting chosen has fewer utterances, none or more.
TEST_F(MeetingDetailInPlace, AnotherMeetingSetsTheRowsOfTheOneLeftToItsUtterancesAndDestroysNone)
{
    loadList();
    select(QStringLiteral("meeting-1"));
    ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == 8; }));
    settle();
    auto* transcript = page->detail()->findChild<UtteranceListView*>();

    const struct {
        const char* id;
        int rows;
    } steps[] = {{"meeting-2", 6}, {"meeting-3", 0}, {"meeting-1", 8}, {"meeting-2", 6}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        const QString id = QString::fromLatin1(step.id);
        const WidgetChurn churn(page);
        select(id);
        ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == step.rows; }));
        settle();
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);

        const UtteranceList& utterances = scope.read(utteranceListProvider).state().value();
        ASSERT_EQ(transcript->tiles().size(), utterances.size());
        for (int row = 0; row < step.rows; ++row) {
            const UtteranceTile* tile = transcript->tiles().at(row);
            const UtteranceItem& utterance = utterances.at(row);
            SCOPED_TRACE(utterance.utteranceId.toStdString());
            EXPECT_EQ(tile->item().utteranceId, utterance.utteranceId);
            EXPECT_TRUE(tile->isVisibleTo(transcript));
            EXPECT_EQ(tile->objectName(), QStringLiteral("meeting_utterance_%1").arg(utterance.sequence));
            EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("meeting_utterance_text"))->text(), utterance.text);
            const QString slug = QString(utterance.utteranceId).replace(QLatin1Char('-'), QLatin1Char('_'));
            EXPECT_NE(tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_%1_copy").arg(slug)), nullptr);
            QStringList labels;
            for (const QLabel* label : tile->findChildren<QLabel*>()) {
                if (label->isVisibleTo(tile)) {
                    labels << label->text();
                }
            }
            EXPECT_TRUE(labels.contains(utterance.speakerName)) << labels.join(u'|').toStdString();
            EXPECT_TRUE(labels.contains(QStringLiteral("#%1").arg(utterance.sequence))) << labels.join(u'|').toStdString();
        }
    }
}

// A row another meeting's utterance takes was editing, typing out a live subtitle, or showing an
// utterance whose translation comes after the choice: it shows the utterance now its own, whole,
// with no editor, no typing and no translation of the one before.
TEST_F(MeetingDetailInPlace, ARowTakenByAnotherMeetingsUtteranceKeepsNothingOfTheOneItShowed)
{
    ScopedFakeClock clock;
    allowShownData({QStringLiteral("还有一件事要说")});
    loadList();
    select(QStringLiteral("meeting-2"));
    ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == 6; }));
    auto* transcript = page->detail()->findChild<UtteranceListView*>();
    const QPointer<UtteranceTile> editing = transcript->tiles().at(2);
    editing->findChild<QToolButton*>(QStringLiteral("meeting_utterance_meeting_2_u3_edit"))->click();
    ASSERT_TRUE(editing->isEditing());
    editing->editField()->setPlainText(QStringLiteral("meeting-2's draft"));
    const UtteranceItem itsUtterance = editing->item();

    // A live subtitle of meeting-2, three of its characters typed out.
    UtteranceItem live;
    live.meetingId = QStringLiteral("meeting-2");
    live.utteranceId = QStringLiteral("meeting-2-live");
    live.sequence = 7;
    live.speakerName = QStringLiteral("林晓");
    live.text = QStringLiteral("还有一件事要说");
    live.isPartial = true;
    scope.read(utteranceListProvider).appendFromEvent(live);
    ASSERT_EQ(rowIds().size(), 7);
    const QPointer<UtteranceTile> typing = transcript->tiles().at(6);
    clock.advance(UtteranceTile::kTypewriterTickMs * 3);
    ASSERT_EQ(typing->revealed(), 3);

    select(QStringLiteral("meeting-1"));
    ASSERT_TRUE(pumpUntil([&] { return rowIds().size() == 8; }));
    settle();
    ASSERT_TRUE(transcript->tiles().contains(editing.data())) << "the row was not taken by meeting-1's utterance";
    ASSERT_TRUE(transcript->tiles().contains(typing.data())) << "the row was not taken by meeting-1's utterance";

    // meeting-2's translation of the utterance that row showed comes after the choice.
    UtteranceItem translated = itsUtterance;
    translated.translationStatus = TranslationStatus::completed;
    translated.translatedText = QStringLiteral("meeting-2's translation");
    scope.read(utteranceListProvider).appendFromEvent(translated);
    clock.advance(UtteranceTile::kTypewriterTickMs * 20);
    settle();

    const auto shownIn = [](const UtteranceTile* tile, const QString& name) {
        const QWidget* part = tile->findChild<QWidget*>(name);
        return part != nullptr && part->isVisibleTo(tile);
    };
    const UtteranceList& utterances = scope.read(utteranceListProvider).state().value();
    ASSERT_EQ(utterances.size(), 8U);
    for (UtteranceTile* tile : {editing.data(), typing.data()}) {
        const int row = static_cast<int>(transcript->tiles().indexOf(tile));
        const UtteranceItem& own = utterances.at(row);
        SCOPED_TRACE(own.utteranceId.toStdString());
        EXPECT_EQ(tile->item().utteranceId, own.utteranceId);
        EXPECT_FALSE(tile->isEditing());
        EXPECT_FALSE(tile->editField() != nullptr && tile->editField()->isVisibleTo(tile));
        EXPECT_EQ(tile->revealed(), own.text.size());
        EXPECT_FALSE(shownIn(tile, QStringLiteral("meeting_utterance_cursor")));
        EXPECT_FALSE(shownIn(tile, QStringLiteral("meeting_utterance_partial_text")));
        EXPECT_TRUE(shownIn(tile, QStringLiteral("meeting_utterance_text")));
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("meeting_utterance_text"))->text(), own.text);
        EXPECT_FALSE(shownIn(tile, QStringLiteral("meeting_utterance_translation")));
    }
    for (const QPlainTextEdit* field : transcript->findChildren<QPlainTextEdit*>()) {
        EXPECT_FALSE(field->toPlainText().contains(QStringLiteral("meeting-2"))) << "a draft of meeting-2 stayed in a row";
    }
    for (const QLabel* label : transcript->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->isVisibleTo(transcript) && label->text().contains(QStringLiteral("meeting-2")));
    }

    // An edit of the utterance now its own begins from its text, not from meeting-2's draft.
    editing->findChild<QToolButton*>(QStringLiteral("meeting_utterance_meeting_1_u3_edit"))->click();
    ASSERT_TRUE(editing->isEditing());
    EXPECT_EQ(editing->editField()->toPlainText(), utterances.at(2).text);
}

}  // namespace
}  // namespace tolvane::test

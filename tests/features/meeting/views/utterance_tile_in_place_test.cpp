// A transcript row sets its parts in place as its utterance changes: a live subtitle growing and
// going final, its translation coming, its speaker being worked out, an edit begun and given up
// destroy no widget of the row, and each step shows what the utterance now is. A row given
// another utterance keeps nothing of the one before, not even an edit of it still being stored.

#include "tests/features/meeting/views/meeting_view_fixture.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "fake_clock/fake_clock.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>
#include <utility>

namespace tolvane::test {
namespace {

// A partial utterance; tests clear isPartial to make it final. The id also appears in the widgets'
// object names with dashes turned to underscores, so "live-4" gives
// "meeting_utterance_live_4_copy".
UtteranceItem live(QString text)
{
    UtteranceItem item;
    item.meetingId = QStringLiteral("meeting-1");
    item.utteranceId = QStringLiteral("live-4");
    item.sequence = 4;
    item.speakerName = QStringLiteral("林晓");
    item.text = std::move(text);
    item.isPartial = true;
    return item;
}

TEST_F(MeetingViewTest, ARowSetsItsPartsInPlaceAsItsUtteranceChanges)
{
    // The typewriter effect runs on this clock, so the first step moves it by exactly one tick and
    // does not depend on real time.
    ScopedFakeClock clock;
    QWidget host;
    // No edit handler is given, since the steps begin and cancel edits but never confirm one.
    auto* tile = new UtteranceTile(scope, live(QStringLiteral("大家好")), {}, &host);
    host.resize(600, 200);
    host.show();
    // A part that was never made and one that is hidden both count as not shown, so the row is
    // free to make its parts late. Visibility is asked relative to the tile, whatever the state of
    // the widgets above it.
    const auto shown = [tile](const QString& name) {
        const QWidget* part = tile->findChild<QWidget*>(name);
        return part != nullptr && part->isVisibleTo(tile);
    };
    const auto textOf = [tile](const QString& name) { return tile->findChild<QLabel*>(name)->text(); };

    // Each later item is a copy of the one before with the next change applied, and the steps run
    // in this order on one tile. A step therefore relies on what the earlier ones left, and cannot
    // be moved or removed alone.
    UtteranceItem final = live(QStringLiteral("大家好，开始吧"));
    final.isPartial = false;
    final.translationStatus = TranslationStatus::translating;
    UtteranceItem translated = final;
    translated.translationStatus = TranslationStatus::completed;
    translated.translatedText = QStringLiteral("Hello everyone, let's begin");
    UtteranceItem speakerWorkedOut = translated;
    speakerWorkedOut.speakerProcessingStatus = SpeakerProcessingStatus::processing;
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    } steps[] = {
        {"the live subtitle grows", [&] { tile->setItem(live(QStringLiteral("大家好呀，开始"))); clock.advance(UtteranceTile::kTypewriterTickMs); },
            [&] {
                EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_cursor")));
                EXPECT_FALSE(shown(QStringLiteral("meeting_utterance_live_4_copy")));
            }},
        {"it goes final, its translation under way", [&] { tile->setItem(final); },
            [&] {
                EXPECT_FALSE(shown(QStringLiteral("meeting_utterance_cursor")));
                EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_text")));
                EXPECT_EQ(textOf(QStringLiteral("meeting_utterance_text")), QStringLiteral("大家好，开始吧"));
                EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_live_4_copy")));
                EXPECT_FALSE(shown(QStringLiteral("meeting_utterance_translation")));
            }},
        {"its translation comes", [&] { tile->setItem(translated); },
            [&] {
                EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_translation")));
                EXPECT_EQ(textOf(QStringLiteral("meeting_utterance_translation")), QStringLiteral("Hello everyone, let's begin"));
                // Made late, it still stands under the text it translates.
                tile->layout()->activate();
                // Both positions are in the tile's coordinates, and are current only because the
                // layout was just activated; the smaller y is the higher label.
                EXPECT_LT(tile->findChild<QLabel*>(QStringLiteral("meeting_utterance_text"))->mapTo(tile, QPoint()).y(),
                    tile->findChild<QLabel*>(QStringLiteral("meeting_utterance_translation"))->mapTo(tile, QPoint()).y());
            }},
        {"its speaker is being worked out", [&] { tile->setItem(speakerWorkedOut); },
            [&] { EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_translation"))); }},
        {"an edit begun", [&] { tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_4_edit"))->click(); },
            [&] {
                ASSERT_TRUE(tile->isEditing());
                EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_live_4_edit_field")));
                // The field holds the original text, not the translation that the row also shows
                // by now.
                EXPECT_EQ(tile->editField()->toPlainText(), QStringLiteral("大家好，开始吧"));
                EXPECT_FALSE(shown(QStringLiteral("meeting_utterance_text")));
                EXPECT_FALSE(shown(QStringLiteral("meeting_utterance_live_4_copy")));
            }},
        {"the edit given up", [&] {
             // The draft is changed before cancelling, so that the text check can tell a restored
             // utterance from a draft that was kept.
             tile->editField()->setPlainText(QStringLiteral("不要了"));
             tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_4_edit_cancel"))->click();
         },
            [&] {
                EXPECT_FALSE(tile->isEditing());
                EXPECT_FALSE(shown(QStringLiteral("meeting_utterance_live_4_edit_field")));
                EXPECT_EQ(textOf(QStringLiteral("meeting_utterance_text")), QStringLiteral("大家好，开始吧"));
                EXPECT_TRUE(shown(QStringLiteral("meeting_utterance_live_4_edit")));
            }},
        {"an edit begun again starts from the utterance's text", [&] {
             // Beginning again must not bring back the abandoned draft, which a field reused from
             // the first edit could still hold.
             tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_4_edit"))->click();
         },
            [&] { EXPECT_EQ(tile->editField()->toPlainText(), QStringLiteral("大家好，开始吧")); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // A new count is taken for each step, before its change, so a failure belongs to the step
        // named in the trace.
        const WidgetChurn churn(tile);
        step.change();
        // Widgets released with deleteLater() die only when this event is delivered. Without it, a
        // part that was replaced would still be alive when counted, and the test would pass
        // wrongly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        // Also rules out a widget made and destroyed within the same step. Making a new part that
        // stays is allowed, as when the translation first comes.
        EXPECT_EQ(churn.madeAndGone(), 0);
        step.check();
    }
}

// The edit of the utterance a row showed is still being stored when the row is given another
// one, and an edit of that one begun: the store's answer lands on the utterance it was for and
// leaves the row's new edit open, with its own draft.
TEST_F(MeetingViewTest, AnEditStillBeingStoredForTheUtteranceBeforeLeavesTheRowsNewEditBe)
{
    QWidget host;
    QObject answer;  // its name set: the store answers
    QList<std::pair<QString, QString>> stored;
    // The handler suspends until the test renames the object, which holds the store's answer back
    // for as long as needed. Its id and text are taken by value, because references could dangle
    // across the suspension.
    UtteranceTile::EditHandler onEdit = [&](QString id, QString text) -> QCoro::Task<bool> {
        co_await qCoro(&answer, &QObject::objectNameChanged);
        stored.append({id, text});
        co_return true;
    };
    // These texts are sample data, not interface wording, so they are declared to the check on the
    // shown language.
    allowShownData({QStringLiteral("上一场的发言"), QStringLiteral("这一场的发言"), QStringLiteral("周航")});
    UtteranceItem before = live(QStringLiteral("上一场的发言"));
    before.isPartial = false;
    auto* tile = new UtteranceTile(scope, before, std::move(onEdit), &host);
    host.show();
    tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_4_edit"))->click();
    tile->editField()->setPlainText(QStringLiteral("上一场的改动"));
    tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_4_edit_confirm"))->click();
    // Confirming does not close the edit by itself: the row stays in editing while the handler is
    // suspended.
    ASSERT_TRUE(tile->isEditing());

    // Another meeting and id but the same sequence number, so a row that matched utterances by
    // sequence would confuse the two.
    UtteranceItem after;
    after.meetingId = QStringLiteral("meeting-2");
    after.utteranceId = QStringLiteral("meeting-2-u4");
    after.sequence = 4;
    after.speakerName = QStringLiteral("周航");
    after.text = QStringLiteral("这一场的发言");
    // Handing over the row ends the old edit at once, without waiting for its answer. The object
    // names follow the new id, which is why the next lookup uses "meeting_2_u4".
    tile->reuseFor(after);
    EXPECT_FALSE(tile->isEditing());
    tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_meeting_2_u4_edit"))->click();
    ASSERT_TRUE(tile->isEditing());
    EXPECT_EQ(tile->editField()->toPlainText(), QStringLiteral("这一场的发言"));
    // This draft differs from both utterances and from the earlier draft, so whichever text a late
    // answer might write into the field would be noticed.
    tile->editField()->setPlainText(QStringLiteral("这一场的改动"));

    // The signal is emitted because the name really changes, from empty to "answered"; setting the
    // same name again would resume nothing.
    answer.setObjectName(QStringLiteral("answered"));
    ASSERT_TRUE(pumpUntil([&] { return !stored.isEmpty(); }));
    // The stored entry is appended before the handler returns, so the row may not have seen the
    // result yet. This turn of the event loop lets it react before the checks that its new edit
    // survived.
    QCoreApplication::processEvents();
    EXPECT_EQ(stored, (QList<std::pair<QString, QString>>{{QStringLiteral("live-4"), QStringLiteral("上一场的改动")}}));
    EXPECT_TRUE(tile->isEditing()) << "the answer for the utterance before closed the edit of the one now shown";
    EXPECT_EQ(tile->editField()->toPlainText(), QStringLiteral("这一场的改动"));
    EXPECT_EQ(tile->item().utteranceId, QStringLiteral("meeting-2-u4"));
}

}  // namespace
}  // namespace tolvane::test

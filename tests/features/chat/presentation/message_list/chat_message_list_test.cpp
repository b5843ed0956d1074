/*
 * Drives the conversation list as a user meets it: which bubbles get built, where the list stands
 * while answers stream in, how older messages are paged in, and what is shown while there are no
 * messages to show. The fixture places a list on a themed page, and the tests push states into its
 * source with publish or setState, then read the column, the jump button and the child widgets.
 * Actions travel the other way through the seams, which count retries, collect prompts and rewrite
 * a rated message before publishing it again. Scrolling tests first publish a thread longer than
 * the window, because following and paging need something to scroll.
 */
#include "core/theme/app_theme.h"
#include "core/widgets/theme/theme_surface.h"
#include "features/chat/presentation/message/chat_message_bubble.h"
#include "features/chat/presentation/message/message_bubble_body.h"
#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message_list/chat_message_list.h"
#include "features/chat/presentation/message_list/chat_message_skeleton.h"
#include "features/chat/presentation/message_list/message_column_view.h"
#include "features/chat/presentation/message_list/message_list_empty_view.h"
#include "features/chat/presentation/message_list/message_list_failure_view.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/chat/presentation/message_list/message_fixtures.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::client::common;
using test::answer;
using test::conversation;
using test::publish;
using test::userMessage;

// The list reads from source, which is declared before placed and is therefore destroyed after it.
// A test that rates a message has to publish from shown, because the rating seam edits and
// publishes that list.
class ChatMessageListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seams are moved into the list when it is made, so they have to be filled in before
        // that.
        ChatMessageListSeams seams;
        seams.retryLoad = [this] { ++retries; };
        seams.sendQuickPrompt = [this](const QString& prompt) { prompts << prompt; };
        // Rating rewrites the message at once, as the list's own rating does.
        seams.bubble.rate = [this](const QString& id, int rating) {
            // Runs inside the click on the rating button, so the publish after the loop changes
            // the bubble while its own button is still handling the click. If shown were left
            // empty, that publish would replace the thread with the empty state.
            for (ChatMessage& message : shown) {
                if (message.id == id) {
                    message = message.copyWith({.rating = rating});
                }
            }
            publish(source, shown);
        };
        list = new ChatMessageList(std::move(seams));
        list->setSource(&source);
        // The page under the list fills the theme's surface.
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the list to the layout makes the page its parent, so the fixture never deletes
        // the list itself.
        layout->addWidget(list);
        fillWithThemeSurface(page);
        placed = std::make_unique<test::ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }

    MessageColumnView* column() const { return list->column(); }
    QScrollBar* bar() const { return column()->verticalScrollBar(); }
    // Bubbles that exist, as widgets (not only as the column counts them).
    int bubbleWidgets() const
    {
        // Widgets given to deleteLater stay among the children until this event is delivered.
        // Without it, bubbles already dropped could still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(list->findChildren<ChatMessageBubble*>().size());
    }
    void resizeWindow(int width)
    {
        // The window is resized and not the list, so the new width reaches the bubbles through the
        // layouts, as it does when a user resizes. Processing the events lets those layouts run
        // before positions are read.
        list->window()->resize(width, 700);
        QCoreApplication::processEvents();
    }
    void snapshot(const QString& name)
    {
        // Pictures are written only when the variable names a directory, and they land in its
        // parent: "empty_wide" becomes ../chat_message_list_empty_wide.png.
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(placed->frame().save(QDir(dir).absoluteFilePath(QStringLiteral("../chat_message_list_") + name + QStringLiteral(".png"))));
        }
    }
    // The user moves the list up by whole pages, as with the wheel or the keys.
    void userPagesUp(int pages)
    {
        for (int i = 0; i < pages; ++i) {
            // triggerAction announces the move as a slider action, as the bar does for keys and
            // clicks. A plain setValue would skip that signal and look like a move made by the
            // program.
            bar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        }
        QCoreApplication::processEvents();
    }

    test::ListSource source;
    ChatMessageList* list = nullptr;
    std::unique_ptr<test::ThemedPlacement> placed;
    int retries = 0;
    QStringList prompts;
    QList<ChatMessage> shown;
};

// Goes from no messages to four to 4000 on the same list, so the number of widgets has to depend
// on the viewport and not on the length of the thread.
TEST_F(ChatMessageListTest, BuildsBubblesOnlyForTheRowsInView)
{
    publish(source, {});
    EXPECT_EQ(list->currentView()->objectName(), QStringLiteral("llm_messages_empty"));
    EXPECT_EQ(bubbleWidgets(), 0);

    publish(source, conversation(2));
    EXPECT_EQ(list->currentView(), column());
    EXPECT_EQ(bubbleWidgets(), 4) << "a short thread is all in view";

    publish(source, conversation(2000));
    const int built = bubbleWidgets();
    // Compares the widgets that really exist with those the column knows of, so a bubble scrolled
    // out of its books but never deleted would show up here.
    EXPECT_EQ(built, int(column()->bubbles().size()));
    EXPECT_GT(built, 4);
    EXPECT_LT(built, 40) << "4000 messages, only a viewport's worth built";
    // The viewport widened by its own height above and below. With a height of 600 it runs from
    // -600 to 1200, so a bubble may be prepared up to one screen ahead but no further.
    const QRect around = column()->viewport()->rect().adjusted(0, -column()->viewport()->height(), 0,
        column()->viewport()->height());
    for (ChatMessageBubble* bubble : column()->bubbles()) {
        EXPECT_TRUE(bubble->geometry().intersects(around)) << bubble->message().id.toStdString();
    }
    EXPECT_EQ(column()->distanceToBottom(), 0) << "opens at the newest message";
}

TEST_F(ChatMessageListTest, AStreamedDeltaTouchesOnlyItsOwnBubble)
{
    // Four turns make eight messages, and the live question and answer bring them to ten, few
    // enough to be in view together.
    QList<ChatMessage> messages = conversation(4);
    messages.append(userMessage(QStringLiteral("u-live"), QStringLiteral("And now?")));
    messages.append(answer(QStringLiteral("a-live"), QStringLiteral("Stream"), MessageStatus::streaming));
    publish(source, messages);
    // Remembers the body each bubble has now. A rebuilt bubble keeps its own identity but gets a
    // new body, so a changed body pointer marks a rebuild.
    QHash<ChatMessageBubble*, MessageBubbleBody*> bodies;
    for (ChatMessageBubble* bubble : column()->bubbles()) {
        bodies.insert(bubble, bubble->findChild<MessageBubbleBody*>());
    }
    // Each message needs a bubble from the start; one built later would be taken for a bubble that
    // lost its identity.
    ASSERT_EQ(bodies.size(), messages.size());
    // Collects the ids of messages whose body was replaced since the hash was filled. The
    // remembered bodies are only compared by address and never read, since a replaced one may
    // already be gone.
    const auto rebuilt = [&] {
        QSet<QString> ids;
        for (ChatMessageBubble* bubble : column()->bubbles()) {
            EXPECT_TRUE(bodies.contains(bubble)) << "bubbles keep their identity";
            if (bubble->findChild<MessageBubbleBody*>() != bodies.value(bubble)) {
                ids.insert(bubble->message().id);
            }
        }
        return ids;
    };

    // More text: the answer's text view takes it, nothing is built again.
    messages.last() = messages.last().copyWith({.content = QStringLiteral("Streamed text grows")});
    publish(source, messages);
    EXPECT_TRUE(rebuilt().isEmpty());
    // The key is computed from the grown message and still finds the bubble, so it must not depend
    // on the text.
    ChatMessageBubble* live = column()->bubbleFor(messageBubbleKey(messages.last()));
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->findChild<QLabel*>(QStringLiteral("message_text"))->text(), QStringLiteral("Streamed text grows"));

    // The finished answer gains its actions: that bubble alone is built again.
    messages.last() = messages.last().copyWith({.isStreaming = false, .status = MessageStatus::completed});
    publish(source, messages);
    EXPECT_EQ(rebuilt(), QSet<QString>{QStringLiteral("a-live")});
    auto* copy = live->findChild<QToolButton*>(QStringLiteral("message_copy"));
    ASSERT_NE(copy, nullptr);
    // The rebuilt bubble is measured with its new blocks: its row holds them.
    EXPECT_LE(copy->mapTo(live, QPoint(0, copy->height())).y(), live->height());
}

TEST_F(ChatMessageListTest, FollowsTheStreamUntilTheUserScrollsUp)
{
    // Sixty messages and a live answer are far more than the window holds, so there is room to
    // scroll away from the bottom.
    QList<ChatMessage> messages = conversation(30);
    messages.append(answer(QStringLiteral("a-live"), QStringLiteral("Line"), MessageStatus::streaming));
    publish(source, messages);
    // Lengthens the last answer and publishes the whole list again, which is how a streamed delta
    // reaches the list.
    const auto grow = [&](int lines) {
        QString text = messages.last().content;
        for (int i = 0; i < lines; ++i) {
            text += QStringLiteral("\nanother streamed line");
        }
        messages.last() = messages.last().copyWith({.content = text});
        publish(source, messages);
    };
    grow(5);
    EXPECT_EQ(column()->distanceToBottom(), 0);
    EXPECT_FALSE(list->jumpButton()->isVisible());

    // One page up is further than the near-bottom distance, so it ends following instead of only
    // shifting the view a little.
    userPagesUp(1);
    EXPECT_FALSE(column()->follow().following());
    // Text added below raises the bar's maximum but not its value. An unchanged value therefore
    // means that the lines on screen stayed put while the distance to the bottom grew.
    const int value = bar()->value();
    grow(5);
    EXPECT_EQ(bar()->value(), value) << "streamed text does not move a list the user holds";
    EXPECT_GT(column()->distanceToBottom(), AutoFollow::nearBottomDistance);
    EXPECT_TRUE(list->jumpButton()->isVisible());

    // The button does more than scroll: it turns following on again, which the next growth shows
    // by staying at the bottom.
    list->jumpButton()->click();
    EXPECT_EQ(column()->distanceToBottom(), 0);
    EXPECT_FALSE(list->jumpButton()->isVisible());
    grow(5);
    EXPECT_EQ(column()->distanceToBottom(), 0);

    // Finishing adds the action row under the answer, so the bubble grows once more without new
    // text and the list has to follow that too.
    messages.last() = messages.last().copyWith({.isStreaming = false, .status = MessageStatus::completed});
    publish(source, messages);
    EXPECT_EQ(column()->distanceToBottom(), 0) << "a finished answer ends exactly at the bottom";
    EXPECT_FALSE(list->jumpButton()->isVisible());
}

// The two ways a desktop user moves the list: the wheel, and dragging the bar's handle.
TEST_F(ChatMessageListTest, WheelAndDragTurnFollowingOffAndBackOn)
{
    QList<ChatMessage> messages = conversation(30);
    messages.append(answer(QStringLiteral("a-live"), QStringLiteral("Line"), MessageStatus::streaming));
    publish(source, messages);
    ASSERT_TRUE(column()->follow().following());

    const QPoint centre = column()->viewport()->rect().center();
    // An angle of 120 is one notch of an ordinary wheel, so this is five notches up in a single
    // event. The pixel delta is left empty, as it is for a plain mouse.
    QWheelEvent up(centre, column()->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120 * 5), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(column()->viewport(), &up);
    EXPECT_GT(column()->distanceToBottom(), AutoFollow::nearBottomDistance);
    EXPECT_FALSE(column()->follow().following()) << "the wheel moved the list away";

    list->jumpButton()->click();
    ASSERT_TRUE(column()->follow().following());
    // Marks the handle as held, so the positions set next count as a drag. They are measured from
    // the maximum: 400 above it is out of reach of the bottom, 100 is within it.
    bar()->setSliderDown(true);
    bar()->setSliderPosition(bar()->maximum() - 400);
    EXPECT_FALSE(column()->follow().following()) << "held 400 above the bottom";
    bar()->setSliderPosition(bar()->maximum() - 100);
    EXPECT_TRUE(column()->follow().following()) << "dragged back within 150";
    bar()->setSliderPosition(bar()->maximum() - 400);
    // Letting go must not bring following back by itself; the place where the handle is released
    // decides.
    bar()->setSliderDown(false);
    EXPECT_FALSE(column()->follow().following()) << "released far from the bottom";
}

// One notch at a time, as a mouse wheel turns: each notch up moves the list up and it stays there,
// also while the list is still within reach of the bottom; the next answer brings it down again.
TEST_F(ChatMessageListTest, EachWheelNotchUpMovesTheConversationUp)
{
    QList<ChatMessage> messages = conversation(30);
    publish(source, messages);
    ASSERT_EQ(column()->distanceToBottom(), 0);
    // Sends one wheel event to the middle of the target, with positive steps moving up, and then
    // lets posted work run. A delayed pull back to the bottom would thus show in the next reading.
    const auto notch = [&](QWidget* target, int steps) {
        const QPoint centre = target->rect().center();
        QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
        QCoreApplication::processEvents();
    };
    // Each notch has to end further from the bottom than the one before, so a notch that is
    // swallowed or undone fails at its own number.
    int last = 0;
    for (int i = 1; i <= 4; ++i) {
        notch(column()->viewport(), 1);
        const int distance = column()->distanceToBottom();
        EXPECT_GT(distance, last) << "notch " << i;
        last = distance;
    }
    EXPECT_GT(last, AutoFollow::nearBottomDistance);
    // Ten notches down outweigh the four up, and the bar stops at its maximum, so the list ends
    // exactly at the bottom.
    notch(column()->viewport(), -10);
    ASSERT_EQ(column()->distanceToBottom(), 0);

    // Within reach of the bottom the list stays where the notch left it, following again: the next
    // answer brings it down.
    notch(column()->viewport(), 1);
    const int nearBottom = column()->distanceToBottom();
    ASSERT_GT(nearBottom, 0);
    ASSERT_LT(nearBottom, AutoFollow::nearBottomDistance);
    // One more round of events: being near the bottom and following must not by itself draw the
    // list down. Only new content may, as the publish below shows.
    QCoreApplication::processEvents();
    EXPECT_EQ(column()->distanceToBottom(), nearBottom);
    EXPECT_TRUE(column()->follow().following());
    messages.append(answer(QStringLiteral("a-live"), QStringLiteral("Line"), MessageStatus::streaming));
    publish(source, messages);
    EXPECT_EQ(column()->distanceToBottom(), 0);
}

TEST_F(ChatMessageListTest, AStreamStartingFarFromTheBottomLeavesTheListWhereItIs)
{
    QList<ChatMessage> messages = conversation(30);
    publish(source, messages);
    // Two pages up turn following off before the new messages arrive. The value read next is what
    // must survive the publish.
    userPagesUp(2);
    const int value = bar()->value();
    // Even the user's own new question does not bring the list down; the jump button offers the
    // way there instead.
    messages.append(userMessage(QStringLiteral("u-new"), QStringLiteral("Next question")));
    messages.append(answer(QStringLiteral("a-new"), QStringLiteral("Starting"), MessageStatus::streaming));
    publish(source, messages);
    EXPECT_EQ(bar()->value(), value);
    EXPECT_FALSE(column()->follow().following());
    EXPECT_TRUE(list->jumpButton()->isVisible());
}

TEST_F(ChatMessageListTest, AnotherConversationOpensAtItsNewestMessage)
{
    publish(source, conversation(30));
    userPagesUp(3);
    // The first thread is left with following off, so following in the second thread cannot be a
    // leftover of its state.
    ASSERT_FALSE(column()->follow().following());

    QList<ChatMessage> other;
    // The copies keep their message ids and change only the thread, so the thread id alone has to
    // tell the two conversations apart.
    for (ChatMessage message : conversation(30)) {
        message.threadId = QStringLiteral("thread-2");
        other.append(message);
    }
    other.append(answer(QStringLiteral("a-live"), QStringLiteral("Streaming"), MessageStatus::streaming));
    other.last().threadId = QStringLiteral("thread-2");
    publish(source, other);
    EXPECT_TRUE(column()->follow().following());
    EXPECT_EQ(column()->distanceToBottom(), 0);
    EXPECT_FALSE(list->jumpButton()->isVisible());
}

TEST_F(ChatMessageListTest, ReachingTheTopPagesOlderMessagesInWithoutAJump)
{
    publish(source, conversation(60));    // 120 messages, the newest 50 shown
    // 120 messages less the newest 50 leave 70 rows waiting above.
    EXPECT_EQ(column()->hiddenHistoryRows(), 70);
    QSignalSpy paged(column(), &MessageColumnView::historyPaged);

    // Moves to the top as a user action does. The older rows come in while the events are
    // processed, so the signal is counted after that.
    bar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();
    ASSERT_EQ(paged.size(), 1);
    EXPECT_EQ(paged.first().first().toInt(), MessageColumnView::pageSize);
    // One page of 50 taken from the 70 hidden rows leaves 20.
    EXPECT_EQ(column()->hiddenHistoryRows(), 20);
    // The message that stood at the top stays there; older ones wait above it.
    ChatMessageBubble* formerTop = column()->bubbleFor(messageBubbleKey(userMessage(QStringLiteral("u35"), {})));
    // Each turn takes two rows, a question and its answer, so after 70 hidden rows the first one
    // shown was the question of turn 35, u35.
    ASSERT_NE(formerTop, nullptr);
    EXPECT_EQ(formerTop->y(), 0);
    // The rows put in above push the old top down, so the bar has to leave zero for u35 to stay at
    // the viewport's edge.
    EXPECT_GT(bar()->value(), 0);

    bar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();
    // The second visit to the top brings the remaining 20 rows, less than a full page, and still
    // announces itself once.
    EXPECT_EQ(column()->hiddenHistoryRows(), 0);
    EXPECT_EQ(paged.size(), 2);
}

TEST_F(ChatMessageListTest, AnActionThatRewritesItsOwnMessageKeepsWorking)
{
    // The thread goes into shown first, because the rating seam looks for the pressed message
    // there.
    shown = conversation(2);
    publish(source, shown);
    // A bubble's key is the thread id, a line break and the message id.
    ChatMessageBubble* bubble = column()->bubbleFor(QStringLiteral("thread-1\na1"));
    ASSERT_NE(bubble, nullptr);
    // The click's own button is replaced while its click is being delivered.
    QPointer<QToolButton> pressed = bubble->findChild<QToolButton*>(QStringLiteral("message_like"));
    // The whole chain runs inside this call: the click rates, the rating publishes, and the bubble
    // is rebuilt with new buttons before click returns.
    pressed->click();
    // The old button must outlive its own click, so it may only be hidden and marked for later
    // deletion. Deleting it at once would leave click working on freed memory.
    EXPECT_FALSE(pressed.isNull()) << "freed while its click was still being delivered";
    EXPECT_FALSE(pressed->isVisible());
    // Delivers the postponed deletion, after which the tracked pointer turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pressed.isNull());
    EXPECT_EQ(column()->bubbleFor(QStringLiteral("thread-1\na1")), bubble);
    auto* like = bubble->findChild<QToolButton*>(QStringLiteral("message_like"));
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(like->text(), QStringLiteral("thumb_up")) << "filled once liked";
    // A second click on the new button takes the like back, which shows that the rebuilt button is
    // connected as well.
    like->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bubble->findChild<QToolButton*>(QStringLiteral("message_like"))->text(), QStringLiteral("thumb_up_off_alt"));
    // The order is u0, a0, u1, a1, so index 3 is the answer that was rated.
    EXPECT_EQ(shown.at(3).rating, 0);
}

TEST_F(ChatMessageListTest, ABlockThatGrowsByItselfMakesItsRowGrow)
{
    // Web results opening inside an answer: the row takes the new height and the next message
    // moves down instead of the blocks being squeezed into the old one.
    ChatMessageListSeams seams;
    // A separate list is built here because the fixture's seams offer no web results block. The
    // pointer is filled when the bubble asks for its block and lets the test resize it from
    // outside.
    QPointer<QWidget> results;
    seams.bubble.webResults = [&results](const ChatMessage&, QWidget* parent) -> QWidget* {
        auto* block = new QWidget(parent);
        block->setFixedHeight(20);
        results = block;
        return block;
    };
    auto* growing = new ChatMessageList(std::move(seams));
    test::ListSource growingSource;
    growing->setSource(&growingSource);
    test::ThemedPlacement host(growing, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    growing->window()->resize(900, 700);
    ChatMessage withResults = answer(QStringLiteral("a1"), QStringLiteral("An answer with sources."));
    withResults.webSearchResult = WebSearchResult{
        {{QStringLiteral("Example"), QStringLiteral("https://example.com"), QStringLiteral("A page.")}}, {}, 0};
    publish(growingSource, {userMessage(QStringLiteral("u1"), QStringLiteral("Where?")), withResults,
                               userMessage(QStringLiteral("u2"), QStringLiteral("And then?"))});
    QCoreApplication::processEvents();
    // The seam runs only when the answer's bubble is built, so a null pointer here means the block
    // was never asked for.
    ASSERT_NE(results, nullptr);

    // Searches the built bubbles by message id and gives null when that row has no bubble.
    const auto bubbleOf = [&](const QString& id) -> ChatMessageBubble* {
        for (ChatMessageBubble* bubble : growing->column()->bubbles()) {
            if (bubble->message().id == id)
                return bubble;
        }
        return nullptr;
    };
    ChatMessageBubble* grown = bubbleOf(QStringLiteral("a1"));
    ASSERT_NE(grown, nullptr);
    const int before = grown->height();
    // Growing from 20 to 220 adds 200, the least that the row's height must gain below. Nothing is
    // published, so the row has to notice the change by itself.
    results->setFixedHeight(220);
    // A changed height is passed up through posted layout requests, and handling one can post
    // another, so the events are processed twice before measuring.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_GE(grown->height(), before + 200);
    ChatMessageBubble* next = bubbleOf(QStringLiteral("u2"));
    ASSERT_NE(next, nullptr);
    // The next message must start below the grown row, otherwise the two would overlap.
    EXPECT_GE(next->y(), grown->y() + grown->height());
}

TEST_F(ChatMessageListTest, LoadingFailureAndEmptyStates)
{
    source.setState(AsyncValue<MessageListValue>::loading());
    EXPECT_NE(qobject_cast<ChatMessageSkeleton*>(list->currentView()), nullptr);

    // The error text is 400 characters without a break, so the failure view also has to cope with
    // a message it cannot wrap at a space.
    source.setState(AsyncValue<MessageListValue>::error(std::make_exception_ptr(std::runtime_error(std::string(400, 'x')))));
    ASSERT_NE(qobject_cast<MessageListFailureView*>(list->currentView()), nullptr);
    // Pressing the button must reach the retryLoad seam exactly once. The view stays as it is,
    // since the test's seam only counts.
    list->findChild<QPushButton*>(QStringLiteral("llm_messages_retry"))->click();
    EXPECT_EQ(retries, 1);

    publish(source, {});
    auto* empty = qobject_cast<MessageListEmptyView*>(list->currentView());
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->prompts().size(), 3);
    // The middle suggestion is pressed, so a chip that always sent the first or the last prompt
    // would be noticed.
    empty->prompts().at(1)->click();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("帮我制定执行计划")});
    EXPECT_FALSE(list->jumpButton()->isVisible());
}

TEST_F(ChatMessageListTest, BubblesTakeTheThemeInForce)
{
    publish(source, conversation(1));
    ChatMessageBubble* question = column()->bubbleFor(QStringLiteral("thread-1\nu0"));
    ASSERT_NE(question, nullptr);
    // Looks the bubble up again on each call, so it does not matter whether a theme change keeps
    // its body or replaces it. The colour is taken halfway across and 4 pixels below the top edge
    // of the body.
    const auto fillOf = [&] {
        auto* body = column()->bubbleFor(QStringLiteral("thread-1\nu0"))->findChild<MessageBubbleBody*>();
        return placed->colourAt(body, QPoint(body->width() / 2, 4)).rgb();
    };
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // With equal primary colours, the two checks below would pass without any repaint.
    ASSERT_NE(dark.colorScheme.primary.rgb(), light.colorScheme.primary.rgb());
    EXPECT_EQ(fillOf(), light.colorScheme.primary.rgb());
    // No message is published after the switch, so the new fill can only come from the theme
    // change.
    placed->setTheme(dark);
    EXPECT_EQ(fillOf(), dark.colorScheme.primary.rgb());
}

TEST_F(ChatMessageListTest, Screenshots)
{
    // The Chinese passages of the sample messages are declared as data before any of them is
    // shown.
    test::allowShownData({QStringLiteral("下周发布新版本"), QStringLiteral("以下是今天会议的要点"), QStringLiteral("再试一次这个问题"), QStringLiteral("好的"), QStringLiteral("已经生成的部分内容"), QStringLiteral("帮我总结一下今天的会议记录"), QStringLiteral("并列出待办事项"), QStringLiteral("设计评审改到周四"), QStringLiteral("需要补充测试用例")});
    QList<ChatMessage> streaming = conversation(3);
    streaming.append(userMessage(QStringLiteral("u-live"), QStringLiteral("帮我总结一下今天的会议记录，并列出待办事项。")));
    streaming.append(answer(QStringLiteral("a-live"),
        QStringLiteral("好的，以下是今天会议的要点：\n1. 下周发布新版本；\n2. 需要补充测试用例；\n3. 设计评审改到周四。"),
        MessageStatus::streaming));

    // Puts a timed-out answer with partial text and a cancelled one without text at the end of one
    // thread, so both notices appear in the same picture.
    QList<ChatMessage> failed = conversation(2);
    failed.append(userMessage(QStringLiteral("u-f"), QStringLiteral("再试一次这个问题")));
    ChatMessage failure = answer(QStringLiteral("a-f"), QStringLiteral("已经生成的部分内容……"), MessageStatus::error);
    failure.failure = AgentFailureInfo{.code = pb::ERROR_CODE_TIMEOUT, .recoveryAction = AgentRecoveryAction::retryRun,
        .retryableWithoutChanges = true};
    failed.append(failure);
    ChatMessage cancelled = answer(QStringLiteral("a-c"), {}, MessageStatus::cancelled);
    cancelled.cancellation = RunCancellation{RunCancellationReason::userRequested};
    failed.append(cancelled);

    // The same three states at a wide and a narrow window, so pictures with the same name can be
    // compared by their suffix.
    for (const int width : {900, 420}) {
        const QString suffix = width > 600 ? QStringLiteral("_wide") : QStringLiteral("_narrow");
        resizeWindow(width);
        publish(source, {});
        snapshot(QStringLiteral("empty") + suffix);
        publish(source, streaming);
        EXPECT_EQ(column()->distanceToBottom(), 0);
        snapshot(QStringLiteral("streaming") + suffix);
        publish(source, failed);
        snapshot(QStringLiteral("failed") + suffix);
        // A user bubble never takes the whole width.
        for (ChatMessageBubble* bubble : column()->bubbles()) {
            if (bubble->message().role == MessageRole::user) {
                // The body may take 78 percent of the width less 32 in the wide window and 92
                // percent in the narrow one. For 900 that is 868 * 78 / 100 = 677, for 420 it is
                // 388 * 92 / 100 = 356, and one more pixel is allowed for rounding.
                const int share = width > 600 ? 78 : 92;
                EXPECT_LE(bubble->findChild<MessageBubbleBody*>()->width(), (width - 32) * share / 100 + 1);
            }
        }
        // Leaves the thread for the loading state, so the resize to the next width does not act on
        // the bubbles of this round.
        source.setState(AsyncValue<MessageListValue>::loading());
    }
}

}  // namespace
}  // namespace tolvane

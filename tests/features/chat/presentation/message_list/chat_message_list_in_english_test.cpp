// The conversation with the English table: its loading failure, its empty state with the
// suggestions, and answers that stream, failed or were cancelled show no Chinese, and a switch back
// to Chinese while they are shown redraws them.

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/theme/theme_surface.h"
#include "features/chat/presentation/message_list/chat_message_list.h"
#include "features/chat/presentation/message_list/message_list_empty_view.h"
#include <QPushButton>
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/chat/presentation/message_list/message_fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::client::common;
using test::answer;
using test::publish;
using test::userMessage;

// Switches the table as the app does: views that compose texts redo them on the event, the rest
// are looked up again by key.
void switchLanguage(Language language)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    retranslateWidgets(QApplication::allWidgets());
    QCoreApplication::processEvents();
}

class ChatMessageListInEnglishTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        switchLanguage(brivanta::common::LANGUAGE_EN_US);
        ChatMessageListSeams seams;
        seams.sendQuickPrompt = [this](const QString& prompt) { prompts << prompt; };
        list = new ChatMessageList(std::move(seams));
        list->setSource(&source);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        fillWithThemeSurface(page);
        placed = std::make_unique<test::ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        list->window()->resize(900, 760);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    std::string chineseShown() const
    {
        QCoreApplication::processEvents();
        return test::chineseTextsShown(list).join(QStringLiteral(" | ")).toStdString();
    }

    // The texts shown in English that a switch to Chinese left as they were.
    QStringList englishLeftAfterASwitch()
    {
        const QStringList english = test::textsShown(list);
        switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
        const QStringList chinese = test::textsShown(list);
        QStringList left;
        for (const QString& text : english) {
            if (chinese.contains(text) && text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3} [A-Za-z]{3}"))))
                left.append(text);
        }
        return left;
    }

    test::ListSource source;
    ChatMessageList* list = nullptr;
    std::unique_ptr<test::ThemedPlacement> placed;
    QStringList prompts;
};

TEST_F(ChatMessageListInEnglishTest, TheFailureAndTheEmptyStateFollowTheLanguage)
{
    source.setState(AsyncValue<MessageListValue>::error(std::make_exception_ptr(std::runtime_error("refused"))));
    EXPECT_EQ(chineseShown(), "") << "failure";
    publish(source, {});
    EXPECT_EQ(chineseShown(), "") << "empty";
    // The suggestions fit their chips whole in a window of ordinary width.
    for (QPushButton* chip : qobject_cast<MessageListEmptyView*>(list->currentView())->prompts())
        EXPECT_FALSE(chip->text().endsWith(QChar(0x2026))) << chip->text().toStdString();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("chat_messages_empty_en.png")));
    EXPECT_EQ(englishLeftAfterASwitch().join(QStringLiteral(" | ")).toStdString(), "");
    // A prompt pressed after the switch is sent in the language now shown.
    auto* empty = qobject_cast<MessageListEmptyView*>(list->currentView());
    ASSERT_NE(empty, nullptr);
    empty->prompts().at(1)->click();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("帮我制定执行计划")});
}

TEST_F(ChatMessageListInEnglishTest, StreamingFailedAndCancelledAnswersFollowTheLanguage)
{
    QList<ChatMessage> shown;
    shown.append(userMessage(QStringLiteral("u1"), QStringLiteral("Summarise?")));
    shown.append(answer(QStringLiteral("a1"), QStringLiteral("Done.")));
    shown.append(userMessage(QStringLiteral("u2"), QStringLiteral("Again?")));
    ChatMessage failure = answer(QStringLiteral("a2"), QStringLiteral("Partial"), MessageStatus::error);
    failure.failure = AgentFailureInfo{.code = pb::ERROR_CODE_TIMEOUT, .recoveryAction = AgentRecoveryAction::retryRun,
        .retryableWithoutChanges = true};
    shown.append(failure);
    ChatMessage cancelled = answer(QStringLiteral("a3"), {}, MessageStatus::cancelled);
    cancelled.cancellation = RunCancellation{RunCancellationReason::userRequested};
    shown.append(cancelled);
    shown.append(userMessage(QStringLiteral("u4"), QStringLiteral("Next?")));
    shown.append(answer(QStringLiteral("a4"), QStringLiteral("Working"), MessageStatus::streaming));
    publish(source, shown);
    EXPECT_EQ(chineseShown(), "");
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("chat_messages_en.png")));
    EXPECT_EQ(englishLeftAfterASwitch().join(QStringLiteral(" | ")).toStdString(), "");
    // The failure notice is joined from its cause, its advice and the diagnostic id: all of it
    // follows the switch, not only the frame around them.
    auto* notice = list->findChild<QLabel*>(QStringLiteral("llm_stream_failure_message"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3} [A-Za-z]{3}")))) << notice->text().toStdString();
}

}  // namespace
}  // namespace tolvane

// The approval tiles set what changes in place: a switch of theme or language, a second of the
// countdown, a pick among a question's chips and a decision that fails destroy no widget of the
// tile, build none, and leave the focus on the control that had it.

#include "features/run_workspace/approvals/managed_compute_approval_tile.h"
#include "features/run_workspace/approvals/run_workspace_approval_tile.h"

#include "core/debug/mcp_debug_keys.h"

#include "tests/features/run_workspace/approvals/approval_tile_fixture.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace tolvane::test {
namespace {

class ApprovalInPlaceTest : public ApprovalTileTest {
protected:
    void SetUp() override
    {
        ApprovalTileTest::SetUp();
        test::allowShownData({QStringLiteral("继续吗"), QStringLiteral("语言")});
        QApplication::setActiveWindow(placed.window());
    }

    // A question with a countdown, a typed answer and chips, so that each kind of control is there.
    llm::RunApproval questions(const std::string& id)
    {
        auto message = userInputApproval(id, "run-1");
        message.mutable_created_at()->set_seconds(clock.nowUtc().toSecsSinceEpoch());
        message.mutable_auto_resolution()->set_timeout_ms(60'000);
        message.mutable_auto_resolution()->set_action(llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER);
        *message.add_questions() = userQuestion("name", "继续吗？", llm::USER_INPUT_KIND_UNSPECIFIED);
        *message.add_questions() = userQuestion("langs", "语言", llm::USER_INPUT_KIND_MULTI_SELECT, {"中文", "English"});
        *message.add_questions() = userQuestion("ok", "继续吗？", llm::USER_INPUT_KIND_BOOLEAN);
        return message;
    }

    // Events delivered, and the widgets let go of deleted.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPushButton* decision(const std::string& id, const char* word) const
    {
        return button(MCPDebugKeys::llmRunApprovalDecision(QString::fromStdString(id), QString::fromLatin1(word)));
    }

    void switchToEnglish()
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        languageNow = brivanta::common::LANGUAGE_EN_US;
        container.invalidate(languageProvider);
        settle();
    }

    void switchToDark()
    {
        placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        settle();
    }
};

// Each kind of tile with the focus on one of its controls: a switch of theme, then of language,
// changes the texts where they stand; the control that had the focus still has it. The LAN compute
// tile is tried inside the run approval tile, as the panel shows it, and on its own.
TEST_F(ApprovalInPlaceTest, ASwitchOfThemeOrLanguageKeepsEveryWidgetAndTheFocus)
{
    const struct {
        const char* name;
        llm::RunApproval message;
        const char* focusedKey;
        QString englishText;
        bool onItsOwn = false;
    } cases[] = {
        {"tool", trustedToolApproval("tool", "run-1"), "approve", QStringLiteral("Approve")},
        {"cost", runCostApproval("cost", "run-1"), "approve", QStringLiteral("Approve and run")},
        {"questions", questions("ask"), "answer", QStringLiteral("Submit")},
        {"LAN compute", managedComputeApproval("e-1", "run-1"), "approve", QStringLiteral("Allow this send only")},
        {"LAN compute on its own", managedComputeApproval("e-1", "run-1"), "reject", QStringLiteral("Don't send"), true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        languageNow = brivanta::common::LANGUAGE_ZH_CN;
        container.invalidate(languageProvider);
        container.read(languageProvider);   // in force, as the app's is, so its switch is told
        placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        QWidget* tile = item.onItsOwn
            ? place<QWidget>(new ManagedComputeApprovalTile(container, mapRunApproval(item.message), seams()))
            : place<QWidget>(new RunWorkspaceApprovalTile(container, mapRunApproval(item.message), seams()));
        QPushButton* focused = decision(item.message.approval_id(), item.focusedKey);
        ASSERT_NE(focused, nullptr);
        focused->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();

        WidgetsDestroyed destroyed(tile);
        switchToDark();
        switchToEnglish();
        EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
        EXPECT_EQ(destroyed.builtSince(), 0);
        EXPECT_EQ(focused->text(), item.englishText);
        EXPECT_EQ(QApplication::focusWidget(), focused);
        delete tile;
    }
}

// The countdown's second, picks among the chips and a typed answer's focus: the tile's texts and
// chips follow in place, and the chip pressed by the keyboard keeps the focus.
TEST_F(ApprovalInPlaceTest, TheCountdownAndThePicksSetTheTileInPlace)
{
    auto* tile = place(new RunWorkspaceApprovalTile(container, mapRunApproval(questions("ask")), seams()));
    auto* field = placed.view()->findChild<QLineEdit*>(QStringLiteral("llm_run_approval_answer_name"));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::TabFocusReason);
    field->setText(QStringLiteral("好"));

    WidgetsDestroyed destroyed(tile);
    EXPECT_TRUE(showsText(tile, QStringLiteral("60 秒后将不等待回答继续")));
    clock.advance(1'000);
    settle();
    EXPECT_TRUE(showsText(tile, QStringLiteral("59 秒后将不等待回答继续")));
    EXPECT_FALSE(showsText(tile, QStringLiteral("60 秒后将不等待回答继续")));
    EXPECT_EQ(QApplication::focusWidget(), field);

    QPushButton* english = button(QStringLiteral("llm_run_approval_option_langs_English"));
    QPushButton* no = button(QStringLiteral("llm_run_approval_boolean_ok_no"));
    ASSERT_NE(english, nullptr);
    ASSERT_NE(no, nullptr);
    english->setFocus(Qt::TabFocusReason);
    QTest::keyClick(english, Qt::Key_Space);
    settle();
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), english);
    no->click();
    settle();
    EXPECT_TRUE(no->isChecked());
    button(QStringLiteral("llm_run_approval_boolean_ok_yes"))->click();
    settle();
    EXPECT_FALSE(no->isChecked()) << "one answer to a yes/no question";
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("好"));
}

// A decision that fails turns the controls off while it is out and on again after, in place.
TEST_F(ApprovalInPlaceTest, AFailedDecisionGivesTheSameButtonsBack)
{
    const auto message = trustedToolApproval("tool", "run-1");
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    auto* tile = place(new RunWorkspaceApprovalTile(container, mapRunApproval(message), seams()));
    QPushButton* approve = decision("tool", "approve");
    ASSERT_NE(approve, nullptr);
    WidgetsDestroyed destroyed(tile);
    approve->click();
    EXPECT_FALSE(approve->isEnabled());
    waitForResolutions(1);
    ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
    settle();
    EXPECT_TRUE(approve->isEnabled());
    EXPECT_EQ(decision("tool", "approve"), approve);
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), 0);
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
} // namespace tolvane::test

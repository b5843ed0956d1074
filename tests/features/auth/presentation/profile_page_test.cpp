// The profile page: what its dialogs refuse before sending, the account deletion's confirmation
// text, and the fields filled from the account.

#include "prompt_fixture.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/router/leave_guard.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/cards/tappable_card.h"
#include "features/auth/presentation/profile/profile_edit_page.h"
#include "features/auth/presentation/profile/profile_form_dialog.h"
#include "features/auth/presentation/profile/profile_form_rules.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// The two tables pin down the form rules by direct calls, with no page or dialog involved.
TEST(ProfileFormRules, IdCardAndPasswordChecks)
{
    // The check looks at the shape and not at a checksum: 11010519491231002X and
    // 110105194912310021 share their first 17 digits and both pass, though one checksum could not
    // fit both. The last place takes a digit or x in either case, and blanks around the number are
    // ignored. An X in the 17th place, 17 characters or 19 characters are refused.
    const struct {
        const char* number;
        bool valid;
    } idCards[] = {
        {"11010519491231002x", true}, {"11010519491231002X", true}, {"110105194912310021", true},
        {" 110105194912310021 ", true}, {"1101051949123100X1", false}, {"11010519491231002", false},
        {"1101051949123100211", false}, {"", false},
    };
    for (const auto& c : idCards) {
        EXPECT_EQ(isValidIdCard(QString::fromUtf8(c.number)), c.valid) << c.number;
    }

    // Each refused row trips one rule and gets that rule's own message. "abcdefg" has 7 characters
    // and is too short, while " abcdefg" reaches 8 through its leading space and passes, so a new
    // password must not be trimmed before it is measured.
    const struct {
        const char* current;
        const char* next;
        const char* confirmation;
        std::optional<const char*> error;
    } passwords[] = {
        {"", "abcdefgh", "abcdefgh", "请填写完整信息"},
        {"old", "abcdefg", "abcdefg", "新密码长度不能少于 8 位"},
        {"old", "abcdefgh", "abcdefgi", "两次密码输入不一致"},
        {"old", " abcdefg", " abcdefg", std::nullopt},  // as typed: the space counts
    };
    for (const auto& c : passwords) {
        // No value means that the form may be sent; otherwise the value is the message for the
        // user, compared here word for word.
        const std::optional<QString> error =
            passwordChangeError(QString::fromUtf8(c.current), QString::fromUtf8(c.next), QString::fromUtf8(c.confirmation));
        EXPECT_EQ(error, c.error ? std::optional<QString>(QString::fromUtf8(*c.error)) : std::nullopt) << c.next;
    }
    // A name made of one blank counts as missing even though the card number beside it is fine.
    // The next check reverses this, with a usable name and a malformed number.
    EXPECT_EQ(realNameFormError(QStringLiteral(" "), QStringLiteral("110105194912310021")), QStringLiteral("请填写完整信息"));
    EXPECT_EQ(realNameFormError(QStringLiteral("张三"), QStringLiteral("1101051949123100X1")),
              QStringLiteral("身份证号码格式不正确"));
}

TEST(ProfileFormRules, AccountDeletionNeedsTheExactConfirmation)
{
    // The refusal spells out the phrase to type, so a change of the phrase has to be made in this
    // message as well.
    const QString refused = QStringLiteral("请输入正确的确认字符串: DELETE MY ACCOUNT");
    // Blanks around the phrase are forgiven, but letter case and inner spacing are not: the row
    // with two spaces after DELETE is refused. The password has its own message, so the user
    // learns which of the two fields is wrong.
    const struct {
        const char* password;
        const char* confirmation;
        std::optional<QString> error;
    } cases[] = {
        {"secret", "DELETE MY ACCOUNT", std::nullopt},
        {"secret", "  DELETE MY ACCOUNT  ", std::nullopt},
        {"secret", "delete my account", refused},
        {"secret", "DELETE  MY ACCOUNT", refused},
        {"secret", "", refused},
        {"", "DELETE MY ACCOUNT", QStringLiteral("请输入密码")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accountDeletionError(QString::fromUtf8(c.password), QString::fromUtf8(c.confirmation)), c.error)
            << c.confirmation;
    }
}

// Shows a loaded profile page for the account "Ada" before each test. The window owns the page,
// and it is declared after the fixture so that it is destroyed first, while the scope the page was
// given still exists.
class ProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Signing in comes before the page is built, so the page starts from a scope that already
        // holds the account.
        fixture.signIn();
        window.resize(1100, 800);
        page = new ProfileEditPage(fixture.scope, nullptr, &window);
        page->resize(window.size());
        window.show();
        // A fatal failure here makes the framework skip the test body, so the tests can use the
        // page and its fields without checking the load again.
        ASSERT_TRUE(pumpUntil([&] { return page->profileLoaded(); }));
        settle();
    }

    // Opens a dialog the way a user would, from the tile or button whose object name is the key.
    // The key must belong to one of these two kinds of widget. The result is null when no dialog
    // appeared, which callers assert before they use it.
    ProfileFormDialog* openDialog(const QString& tileKey)
    {
        if (auto* card = window.findChild<TappableCard*>(tileKey)) {
            card->tap();
        } else {
            window.findChild<QPushButton*>(tileKey)->click();
        }
        // The dialog is looked up after the event queue has run, so that one opened from a queued
        // call is found too.
        settle();
        return window.findChild<ProfileFormDialog*>();
    }
    std::optional<AppFeedbackEvent> feedback() { return fixture.scope.read(appFeedbackProvider).state(); }

    PromptFixture fixture;
    QWidget window;
    ProfileEditPage* page = nullptr;
};

TEST_F(ProfilePageTest, FieldsShowTheAccount)
{
    // Both values come from signedInStatus() in the fixture, so a change there has to be repeated
    // here.
    EXPECT_EQ(page->displayNameField()->text(), QStringLiteral("Ada"));
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("ada@tolvane.test"));
}

// A name or address typed and not saved holds the page: leaving asks, and each answer does what it
// says. The name typed back as it was is no change.
TEST_F(ProfilePageTest, LeavingWithAChangedNameAsksFirst)
{
    EXPECT_FALSE(leaveHeld({page})) << "nothing typed yet";
    const QString saved = page->displayNameField()->text();
    page->displayNameField()->setText(saved + QStringLiteral(" EDITED"));
    ASSERT_TRUE(leaveHeld({page}));
    // A trailing blank alone does not hold the page, because the comparison ignores blanks around
    // the name.
    page->displayNameField()->setText(saved + QStringLiteral(" "));
    EXPECT_FALSE(leaveHeld({page})) << "only the blanks around it differ";
    // The loop below needs a page that is held, so the real edit is put back.
    page->displayNameField()->setText(saved + QStringLiteral(" EDITED"));

    struct Case {
        const char* button;
        bool leaves;
        bool heldAfter;
    };
    // The order matters, as the cases share one page. Cancelling keeps the edit, and discarding
    // allows the leave but does not reset the field, so the page is still held for the next
    // question. Saving ends the hold and therefore has to come last.
    for (const Case& c : {Case{"unsaved_work_cancel", false, true}, Case{"unsaved_work_discard", true, true},
             Case{"unsaved_work_save", true, false}}) {
        SCOPED_TRACE(c.button);
        // The task stays unfinished while the question is on screen. The test presses the button
        // meanwhile and takes the answer from the task afterwards.
        QCoro::Task<bool> asking = askToLeave({QPointer<QWidget>(page)});
        QPushButton* answer = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            answer = window.findChild<QPushButton*>(QString::fromLatin1(c.button));
            return answer && answer->isVisible();
        })) << "no question";
        answer->click();
        ASSERT_TRUE(pumpUntil([&] { return asking.isReady(); }));
        // Moving the task hands it over for good, so its readiness has to be checked before this
        // line.
        EXPECT_EQ(tolvane::testing::waitForTask(std::move(asking)), c.leaves);
        EXPECT_EQ(leaveHeld({page}), c.heldAfter);
        // Pending deletions run here, so the next round does not find a button left from the
        // question just answered.
        settle();
    }
    // The last case saved, so the latest feedback is the one for the save.
    EXPECT_EQ(feedback()->message, tolvane::tr(QStringLiteral("auth.profile_updated"), QStringLiteral("资料已更新")));
}

TEST_F(ProfilePageTest, DeletionRefusesAWrongConfirmationAndSendsTheDigestOfThePasswordAsTyped)
{
    // A QPointer turns null if the dialog is destroyed, so the test can ask later whether it is
    // gone without touching freed memory.
    QPointer<ProfileFormDialog> dialog = openDialog(QStringLiteral("profile_delete_account"));
    ASSERT_TRUE(dialog);
    // The blanks around the password are there on purpose: the digest at the end shows whether
    // they were kept.
    dialog->findChild<QLineEdit*>(QStringLiteral("delete_account_password"))->setText(QStringLiteral(" pw "));
    auto* confirmation = dialog->findChild<QLineEdit*>(QStringLiteral("delete_account_confirmation"));
    confirmation->setText(QStringLiteral("delete my account"));
    dialog->submitButton()->click();
    settle();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(feedback());
    EXPECT_EQ(feedback()->message, QStringLiteral("请输入正确的确认字符串: DELETE MY ACCOUNT"));
    // The refusal is decided in the dialog, and the auth service records no deletion request.
    EXPECT_TRUE(fixture.auth->accountDeletionDigests.isEmpty());

    confirmation->setText(QStringLiteral(" DELETE MY ACCOUNT "));
    dialog->submitButton()->click();
    // The same open dialog is submitted again, so a refusal must leave it usable. The wait is for
    // the service to record the request, which need not happen within the click.
    ASSERT_TRUE(pumpUntil([&] { return !fixture.auth->accountDeletionDigests.isEmpty(); }));
    settle();
    // A dialog that is hidden but not yet deleted counts as closed.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    // SHA-256 of " pw ", spaces included.
    EXPECT_EQ(fixture.auth->accountDeletionDigests,
              QStringList{QString::fromLatin1(QCryptographicHash::hash(" pw ", QCryptographicHash::Sha256).toHex())});
    // This message can come later than the recorded request, so it gets its own wait. The first
    // half of the condition guards against reading feedback that is not there yet.
    ASSERT_TRUE(pumpUntil([&] { return feedback() && feedback()->message == QStringLiteral("账户已注销"); }));
}

// Enter in the typed confirmation: nothing while the phrase or the password is wanting (no
// message, nothing sent), the deletion once both are right.
TEST_F(ProfilePageTest, EnterInTheConfirmationDeletesOnlyOnceItIsRight)
{
    QPointer<ProfileFormDialog> dialog = openDialog(QStringLiteral("profile_delete_account"));
    ASSERT_TRUE(dialog);
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("delete_account_password"));
    auto* confirmation = dialog->findChild<QLineEdit*>(QStringLiteral("delete_account_confirmation"));
    // The first pair lacks the last letter of the phrase and the second has the wrong case. These
    // near misses show that Enter follows the same exact match as the button.
    const std::pair<const char*, const char*> wanting[] = {
        {"pw", "DELETE MY ACCOUN"}, {"pw", "delete my account"}, {"", "DELETE MY ACCOUNT"}};
    for (const auto& [typedPassword, typedConfirmation] : wanting) {
        SCOPED_TRACE(std::string(typedPassword) + " / " + typedConfirmation);
        password->setText(QString::fromLatin1(typedPassword));
        confirmation->setText(QString::fromLatin1(typedConfirmation));
        // The key goes to the confirmation field itself, so this tests what Enter does there and
        // not a press of the submit button.
        QTest::keyClick(confirmation, Qt::Key_Return);
        settle();
        // Checked in each round, because an accepted Enter would close the dialog and leave the
        // later lines with a null pointer.
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(fixture.auth->accountDeletionDigests.isEmpty());
    }
    password->setText(QStringLiteral("pw"));
    confirmation->setText(QStringLiteral("DELETE MY ACCOUNT"));
    QTest::keyClick(confirmation, Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return !fixture.auth->accountDeletionDigests.isEmpty(); }));
    settle();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

TEST_F(ProfilePageTest, TheIdCardFieldTakesDigitsAndXUpToEighteen)
{
    QPointer<ProfileFormDialog> dialog = openDialog(QStringLiteral("profile_real_name_verify"));
    ASSERT_TRUE(dialog);
    auto* idCard = dialog->findChild<QLineEdit*>(QStringLiteral("real_name_id_card"));
    // The text arrives as single key presses, as from a user. The letter a is dropped, 17 digits
    // and the x fill the field to 18 characters, and the two nines no longer fit.
    QTest::keyClicks(idCard, QStringLiteral("11010a519491231002x99"));
    EXPECT_EQ(idCard->text(), QStringLiteral("11010519491231002x"));
}

// In English the profile page reads in English and follows a switch to simplified Chinese and
// back while open; the account's own name and address are shown as they are.
TEST_F(ProfilePageTest, InEnglishThePageShowsNoChineseTextAndFollowsASwitch)
{
    // The new table has to be in place before the widgets are told to retranslate, since they take
    // their texts from it. Every widget of the application is included, and not just the page.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    use(brivanta::common::LANGUAGE_EN_US);
    // Takes the table away again when the test ends, also when it ends early, so that later tests
    // do not run with the language chosen here.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // The texts found are joined and compared with nothing, so a failure prints the offending
    // texts and not just a count.
    EXPECT_EQ(chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(saveTestScreenshot(window.grab().toImage(), QStringLiteral("auth_profile_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    // This is the counter-check: it shows that the search does find Chinese text when the page has
    // some, which gives the English checks their meaning.
    EXPECT_FALSE(chineseTextsShown(page).isEmpty());
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "after a switch back";
}

}  // namespace
}  // namespace tolvane::test

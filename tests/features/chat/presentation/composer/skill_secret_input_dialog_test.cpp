// The skill secret dialog: when it may be authorised, what it hands back, and that no field keeps
// a typed secret once the dialog is answered, however it is answered.

#include "features/chat/presentation/composer/secrets/secret_requirement_field.h"
#include "features/chat/presentation/composer/secrets/skill_secret_input_dialog.h"

#include "core/theme/app_theme.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Drives the skill secret dialog with simulated keys and clicks and checks the answer its
// coroutine delivers. The fixture's open() starts the coroutine, which stores its result in a
// member that the tests wait for by pumping events. Requirements come from one helper, so ids such
// as "a" reappear in the expected skill ids and object names. Two tests at the end do without the
// fixture: one checks how a digest is printed, the other shows the dialog in a themed frame and
// can save a picture of it.
SkillSecretInputRequirement requirement(const std::string& id, bool optional)
{
    // The digest is 32 raw bytes, 4 distinct ones and 28 times 0x10. The explicit length 4 is
    // needed because the first byte is zero, which would otherwise end the string at once.
    return SkillSecretInputRequirement{.skillId = "skill-" + id, .skillTitle = "Weather " + id, .dependencyId = id,
        .key = "API key", .environmentName = "WEATHER_KEY", .scriptRelativePath = "scripts/fetch.py",
        .consumerSha256 = std::string("\x00\x01\xfe\xff", 4) + std::string(28, '\x10'), .optional = optional};
}

class SkillSecretDialogTest : public ::testing::Test {
protected:
    using Answer = std::optional<std::vector<RunSkillSecretInput>>;

    // Opens the dialog over a shown window; the answer arrives in `answer`.
    SkillSecretInputDialog* open(std::vector<SkillSecretInputRequirement> requirements)
    {
        window.resize(800, 700);
        window.show();
        // The lambda captures nothing and takes its inputs as parameters. Parameters are kept in
        // the coroutine's frame, while captures would die with the temporary lambda at the end of
        // this statement, before the dialog is answered.
        running = [](QWidget* parent, std::vector<SkillSecretInputRequirement> reqs, std::optional<Answer>* out) -> QCoro::Task<void> {
            *out = co_await showSkillSecretInputDialog(parent, std::move(reqs));
        }(&window, std::move(requirements), &answer);
        // Null when the coroutine finished without showing a dialog, as it does for an empty list.
        return window.findChild<SkillSecretInputDialog*>();
    }
    void type(SkillSecretInputDialog* dialog, int field, const QString& text)
    {
        QTest::keyClicks(dialog->fields()[field]->input(), text);
    }
    bool answered() { return test::pumpUntil([this] { return answer.has_value(); }); }

    // A dialog the test leaves open answers on its way out, while `answer` still exists.
    void TearDown() override
    {
        qDeleteAll(window.findChildren<SkillSecretInputDialog*>());
        // The coroutine still holds a pointer to `answer`, so it must finish before the members
        // are destroyed; `answer` is the first of them to go.
        if (running) {
            EXPECT_TRUE(answered());
        }
    }

    QWidget window;
    std::optional<QCoro::Task<void>> running;
    // The outer optional is empty until the dialog is answered. The inner one is empty when the
    // user left without authorising, and otherwise holds the inputs, possibly none.
    std::optional<Answer> answer;
};

TEST_F(SkillSecretDialogTest, NoRequirementsAnswerAtOnceWithoutADialog)
{
    EXPECT_EQ(open({}), nullptr);
    // Checked without pumping events: the coroutine has to complete inside open() itself.
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(answer->has_value());
    EXPECT_TRUE((*answer)->empty());
}

TEST_F(SkillSecretDialogTest, AuthoriseNeedsTheConfirmationAndEveryRequiredValue)
{
    SkillSecretInputDialog* dialog = open({requirement("a", false), requirement("b", true)});
    ASSERT_NE(dialog, nullptr);
    QPushButton* submit = dialog->findChild<QPushButton*>(QStringLiteral("llm_skill_secret_submit"));
    QCheckBox* confirm = dialog->findChild<QCheckBox*>(QStringLiteral("llm_skill_secret_confirm"));
    ASSERT_TRUE(submit && confirm);
    ASSERT_NE(dialog->findChild<QLineEdit*>(QStringLiteral("llm_skill_secret_a")), nullptr);
    EXPECT_EQ(dialog->fields()[0]->input()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(submit->isEnabled());
    confirm->setChecked(true);
    EXPECT_FALSE(submit->isEnabled()) << "the required value is still empty";
    type(dialog, 0, QStringLiteral("  "));
    EXPECT_TRUE(submit->isEnabled()) << "blanks count as a value";
    confirm->setChecked(false);
    EXPECT_FALSE(submit->isEnabled());
}

TEST_F(SkillSecretDialogTest, AuthoriseHandsBackTheTypedBytesAndEmptiesTheFields)
{
    SkillSecretInputDialog* dialog = open({requirement("a", false), requirement("b", true), requirement("c", true)});
    ASSERT_NE(dialog, nullptr);
    type(dialog, 0, QStringLiteral(" s3cret "));
    // Inserted directly instead of typed, this character comes back below as the two UTF-8 bytes
    // c3 bc.
    dialog->fields()[0]->input()->insert(QStringLiteral("ü"));
    type(dialog, 2, QStringLiteral("opt"));
    dialog->confirmBox()->setChecked(true);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(answer->has_value());
    const std::vector<RunSkillSecretInput>& inputs = **answer;
    ASSERT_EQ(inputs.size(), 2u) << "the empty optional field gives no input";
    EXPECT_EQ(inputs[0].skillId, "skill-a");
    EXPECT_EQ(inputs[0].dependencyId, "a");
    EXPECT_EQ(inputs[0].consumerSha256, requirement("a", false).consumerSha256);
    EXPECT_EQ(inputs[0].value, std::string(" s3cret \xc3\xbc"));
    // Skipping the empty field "b" closes the gap, so the second input belongs to the third field.
    EXPECT_EQ(inputs[1].dependencyId, "c");
    EXPECT_EQ(inputs[1].value, "opt");
}

TEST_F(SkillSecretDialogTest, EveryOtherWayOutAnswersNoneAndLeavesNoSecretInAField)
{
    const std::function<void(SkillSecretInputDialog*)> ways[] = {
        [](SkillSecretInputDialog* dialog) { QTest::mouseClick(dialog->findChildren<QPushButton*>().first(), Qt::LeftButton); },
        [](SkillSecretInputDialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2)); },
        [](SkillSecretInputDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
    };
    for (const auto& leave : ways) {
        // answered() only asks whether a value is present, so the previous round's answer would
        // satisfy it at once.
        answer.reset();
        SkillSecretInputDialog* dialog = open({requirement("a", false)});
        ASSERT_NE(dialog, nullptr);
        type(dialog, 0, QStringLiteral("typed secret"));
        // The dialog may already have deleted its fields when the answer arrives; the QPointer
        // then turns null and the text check is skipped.
        QPointer<QLineEdit> field = dialog->fields()[0]->input();
        leave(dialog);
        ASSERT_TRUE(answered());
        EXPECT_FALSE(answer->has_value());
        if (field) {
            EXPECT_TRUE(field->text().isEmpty());
        }
        // The old dialog must be gone before the next round, or findChild in open() could return
        // it.
        ASSERT_TRUE(test::pumpUntil([&] { return window.findChild<SkillSecretInputDialog*>() == nullptr; }));
    }
}

TEST(SecretRequirementField, DigestLineIsLowerCaseHexOfEveryByte)
{
    const QString line = SecretRequirementField::digestLine(requirement("a", false).consumerSha256);
    EXPECT_TRUE(line.startsWith(QStringLiteral("SHA-256: 0001feff1010")));
    // 32 bytes at two hex digits each make 64 characters.
    EXPECT_EQ(line.size(), QStringLiteral("SHA-256: ").size() + 64);
    // Lower-casing the line also changes its label, so "sha" is put back. Hex digits contain no
    // such letters, which leaves the digest untouched by the replacement.
    EXPECT_EQ(line, line.toLower().replace(QStringLiteral("sha"), QStringLiteral("SHA")));
}

TEST(SkillSecretDialogScreenshot, ShowsEveryRequirement)
{
    test::ThemedPlacement placed(new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* dialog = new SkillSecretInputDialog(placed.view(), {requirement("a", false), requirement("b", true)});
    dialog->show();
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
    // The picture is written only when the environment names a directory; without it the test
    // still builds and shows the dialog.
    if (!dir.isEmpty()) {
        EXPECT_TRUE(placed.frame().save(QDir(dir).absoluteFilePath(QStringLiteral("../composer_skill_secret_dialog.png"))));
    }
    dialog->finishWith(std::nullopt);
}

} // namespace
} // namespace tolvane

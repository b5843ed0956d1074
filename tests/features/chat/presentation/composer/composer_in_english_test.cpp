// The composer with the English table: empty, with attachments and while an answer runs it shows no
// Chinese, and a switch back to Chinese while it is shown redraws it.

#include "tests/features/chat/presentation/composer/chat_input_fixture.h"

#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"

#include <QApplication>

namespace tolvane {
namespace {

using namespace composer_test;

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

class ComposerInEnglishTest : public ChatInputTest {
protected:
    void SetUp() override
    {
        ChatInputTest::SetUp();
        switchLanguage(brivanta::common::LANGUAGE_EN_US);
    }
    void TearDown() override
    {
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }
    std::string chineseShown() const
    {
        QCoreApplication::processEvents();
        return test::chineseTextsShown(input).join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(ComposerInEnglishTest, EmptyWithAttachmentsAndWhileAnsweringNoChineseShows)
{
    make();
    placed->view()->window()->resize(900, 300);
    EXPECT_EQ(chineseShown(), "") << "empty";
    input->appendAttachments({pendingFile(QStringLiteral("quarterly-report.pdf"))});
    EXPECT_EQ(chineseShown(), "") << "with an attachment";
    snapshot("composer_en.png");

    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-1");
    make();
    placed->view()->window()->resize(900, 300);
    EXPECT_EQ(chineseShown(), "") << "answering";
    const QString hint = input->textField()->placeholderText();

    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(input->textField()->placeholderText(), hint);
    EXPECT_NE(chineseShown(), "");
}

} // namespace
} // namespace tolvane

// The knowledge screens with the English table: the index page with its cards, both tabs of the
// form and a knowledge base's detail with its files show no Chinese beyond what the node agent
// stored, and a switch back to Chinese while they are open redraws them.

#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/file_pool/file_record_tile.h"
#include "features/knowledge/presentation/file_pool/kb_file_records_widget.h"
#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"
#include "features/knowledge/presentation/index/knowledge_quick_setup_dialog.h"
#include "features/knowledge/presentation/list/knowledge_base_list_widget.h"

#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

namespace tolvane::test {
namespace {

// The sample's own names, descriptions and labels: stored data, shown as stored.
const QStringList kStoredTexts = {QStringLiteral("员工手册"), QStringLiteral("制度、流程与常见问题"),
    QStringLiteral("通用"), QStringLiteral("笔记"), QStringLiteral("本机向量"), QStringLiteral("云端向量"),
    QStringLiteral("通用对话")};

// Runs on KnowledgePagesTest with the table switched to English before a test body opens its page,
// so the screens are built in English and not merely redrawn. The tests bring a screen to a
// settled state, then compare chineseShown() with an empty string, so a failure prints the very
// texts that are still Chinese.
class KnowledgeInEnglishTest : public KnowledgePagesTest {
protected:
    void SetUp() override
    {
        KnowledgePagesTest::SetUp();
        switchLanguage(brivanta::common::LANGUAGE_EN_US);
    }

    // Switches the table as the app does: views that compose texts redo them on the event, the
    // rest are looked up again by key.
    static void switchLanguage(Language language)
    {
        // The load is waited for, so the new table is in effect before a widget hears of the
        // change; a view that composes its texts on the event would otherwise build them from the
        // old one.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : QApplication::allWidgets())
            QCoreApplication::sendEvent(widget, &change);
        // Comes after the events and takes the widget list anew, since a view redoing its content
        // on the event may have made or dropped widgets.
        retranslateWidgets(QApplication::allWidgets());
        QCoreApplication::processEvents();
    }

    // Searches the whole window of the placed view, so a dialog open in that window counts too.
    // The texts found are joined into one string, which is empty when nothing is left.
    std::string chineseShown() const
    {
        QStringList chinese;
        for (const QString& text : chineseTextsShown(placed->view()->window())) {
            bool stored = false;
            // Matches by containment: a longer text that merely includes 通用 counts as stored and
            // is passed over whole.
            for (const QString& data : kStoredTexts)
                stored = stored || text.contains(data);
            if (!stored)
                chinese.append(text);
        }
        return chinese.join(QStringLiteral(" | ")).toStdString();
    }

    // Lets pending layout and paint work run first, so the picture shows the settled screen. A
    // failed save marks the test failed but lets it go on.
    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed->frame(), name));
    }
};

TEST_F(KnowledgeInEnglishTest, TheIndexAndTheFormShowNoChinese)
{
    test::allowShownData({QStringLiteral("云端向量")});
    KnowledgeIndexPage* page = openPage();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::grid; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(), "") << "index";
    shoot(QStringLiteral("knowledge_index_en.png"));

    page->createButton()->click();
    QCoreApplication::processEvents();
    auto* dialog = find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form"));
    ASSERT_NE(dialog, nullptr);
    // The embedding provider is filled in some time after the form opens; checking earlier would
    // judge the tab without the provider's texts.
    ASSERT_TRUE(pumpUntil([&] { return dialog->values().embeddingProviderId == QStringLiteral("embed-b"); }));
    EXPECT_EQ(chineseShown(), "") << "form, basic tab";
    shoot(QStringLiteral("knowledge_form_basic_en.png"));
    dialog->showTab(KnowledgeBaseFormDialog::chunking);
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(), "") << "form, chunking tab";
    shoot(QStringLiteral("knowledge_form_chunking_en.png"));

    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_TRUE(textsShown(dialog).contains(QStringLiteral("取消"))) << textsShown(dialog).join(" | ").toStdString();
    dialog->cancelButton()->click();
    // Waits until the form can no longer be found, so that its texts do not count in the check of
    // the index below.
    ASSERT_TRUE(pumpUntil([&] { return find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form")) == nullptr; }));
    EXPECT_TRUE(textsShown(page).contains(page->createButton()->text()));
    // The reverse check: it also shows that chineseShown() does find Chinese on this page, so the
    // empty results above mean something.
    EXPECT_NE(chineseShown(), "") << "the index back in Chinese";
}

TEST_F(KnowledgeInEnglishTest, TheDetailWithItsFilesShowsNoChineseAndFollowsASwitch)
{
    KnowledgeIndexPage* page = openPage();
    // Selects the base through the provider instead of clicking its card; the page builds the
    // detail in answer.
    container.read(selectedKnowledgeBaseProvider).setState(bases()[0]);
    ASSERT_TRUE(pumpUntil([&] {
        // The detail is null until it is built, and its files come later still; the file's name
        // among the texts tells that both are there.
        return page->detail() && textsShown(page->detail()).contains(QStringLiteral("handbook.pdf"));
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(), "") << "detail";
    shoot(QStringLiteral("knowledge_detail_en.png"));
    const QStringList english = textsShown(page->detail());

    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    const QStringList chinese = textsShown(page->detail());
    QStringList left;
    for (const QString& text : english) {
        // Looks for three letters, a space and three letters: "Add files" would match, while
        // "handbook.pdf" or a lone "PDF" may stay the same in both languages.
        if (chinese.contains(text) && text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3} [A-Za-z]{3}"))))
            left.append(text);
    }
    EXPECT_EQ(left.join(QStringLiteral(" | ")).toStdString(), "") << "English texts left after the switch";
}

TEST_F(KnowledgeInEnglishTest, AFailedAndAnEmptyListTheQuickSetUpAndTheFilePoolShowNoChinese)
{
    // The two answers are used in the order queued: the page's first read fails, and the retry
    // below gets the empty list.
    sample.admin.listKnowledgeBases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    kb::ListKnowledgeBasesResponse none;
    none.set_success(true);
    sample.admin.listKnowledgeBases.pushSuccess(none);
    // Has to be set before the page opens, as the page offers the quick set-up by itself.
    quickSetup->shown = false;
    KnowledgeIndexPage* page = openPage();
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("knowledge_quick_setup")) != nullptr; }));
    EXPECT_EQ(chineseShown(), "") << "quick set-up";
    shoot(QStringLiteral("knowledge_quick_setup_en.png"));
    find<KnowledgeQuickSetupDialog>(QStringLiteral("knowledge_quick_setup"))->actionButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return quickSetup->marked == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::failure; }));
    EXPECT_EQ(chineseShown(), "") << "failed list";
    find<QPushButton>(QStringLiteral("knowledge_list_retry"))->click();
    ASSERT_TRUE(pumpUntil([&] { return page->listWidget()->shown() == KnowledgeBaseListWidget::Shown::empty; }));
    EXPECT_EQ(chineseShown(), "") << "empty list";

    // chineseShown() and shoot() both go through placed, so from here on they look at the file
    // pool and no longer at the index page.
    placed = std::make_unique<ThemedPlacement>(new KBFileRecordsWidget(container, 0),
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1100, 760);
    auto* pool = static_cast<KBFileRecordsWidget*>(placed->view());
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading() && !pool->records().empty(); }));
    // With a record selected, the texts that go with a selection are checked along with the rest.
    pool->toggleSelection(pool->records().front().fileRecordId);
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(), "") << "file pool";
    // The reference badges paint their text elided; in English it fits them whole.
    for (const KBFile& record : pool->records()) {
        const QLabel* badge = pool->tileFor(record.fileRecordId)->badge();
        EXPECT_LE(badge->fontMetrics().horizontalAdvance(badge->text()), badge->contentsRect().width())
            << badge->text().toStdString();
    }
    shoot(QStringLiteral("knowledge_file_pool_en.png"));
}

} // namespace
} // namespace tolvane::test

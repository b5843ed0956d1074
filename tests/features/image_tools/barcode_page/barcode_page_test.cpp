// The barcode page: defaults and the content each type brings, the encoder's refusals as the
// preview shows them, and the saves with their sizes, formats and failures.

#include "features/image_tools/presentation/pages/image_barcode/image_barcode_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"

#include "testing/platform_fakes/scripted_picker.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

class BarcodePageTest : public ::testing::Test {
protected:
    std::unique_ptr<ImageBarcodePage> open() { return std::make_unique<ImageBarcodePage>(feedback, picker, [] {}); }
    QStringList saved() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
};

TEST_F(BarcodePageTest, TypesBringTheirContentHintAndDescription)
{
    auto page = open();
    EXPECT_EQ(page->contentField()->text(), u"1234567890"_s);
    EXPECT_EQ(page->preview()->shows(), BarcodePreviewCard::Shows::code);
    EXPECT_EQ(page->sizeLine()->text(), u"300 × 100 px"_s);
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_EQ(page->saveButton()->text(), u"保存条形码"_s);

    page->contentField()->setText(u"typed"_s);
    const std::tuple<const char*, const char*, const char*, const char*> types[] = {
        {"EAN13", "5901234123457", "输入12或13位数字", "EAN-13: 13位数字，常用于商品"},
        {"Code39", "1234567890", "输入字母、数字或符号", "Code 39: 支持大写字母和数字"},
        {"UPCE", "01234565", "输入6-8位数字", "UPC-E: 6-8位数字，压缩版UPC"},
        {"ITF", "1234567890", "输入偶数位数字", "ITF: 交叉25码，必须偶数位"},
        {"Code93", "1234567890", "输入字母、数字或符号", "Code 93: 高密度条码"},
        {"Code128", "1234567890", "输入字母、数字或符号", "Code 128: 支持完整ASCII字符"},
    };
    for (const auto& [type, content, hint, description] : types) {
        page->setBarcodeType(QString::fromLatin1(type));
        EXPECT_EQ(page->state().content, QString::fromLatin1(content)) << type;
        EXPECT_EQ(page->contentField()->text(), QString::fromLatin1(content)) << type;
        EXPECT_EQ(page->contentField()->placeholderText(), QString::fromUtf8(hint)) << type;
        EXPECT_EQ(page->findChild<QLabel*>(u"barcode_description"_s)->text(), QString::fromUtf8(description)) << type;
    }

    page->contentField()->clear();
    EXPECT_EQ(page->preview()->shows(), BarcodePreviewCard::Shows::empty);
    EXPECT_TRUE(page->sizeLine()->isHidden());
    EXPECT_FALSE(page->saveButton()->isEnabled());
}

TEST_F(BarcodePageTest, RefusedContentShowsTheTablesWordsAndHoldsTheSave)
{
    auto page = open();
    // The encoder words each refusal in its own English ("The length of the input should be
    // even"); whatever it says, the preview tells the user in the tables' words that the content
    // does not fit the type.
    const std::pair<const char*, const char*> refused[] = {
        {"EAN13", "abc"},
        {"EAN8", "123"},
        {"ITF", "123"},
        {"UPCA", "12"},
    };
    const QString doesNotFit = u"输入内容格式不正确\n请检查是否符合所选条形码类型的要求"_s;
    for (const auto& [type, content] : refused) {
        page->setBarcodeType(QString::fromLatin1(type));
        page->contentField()->setText(QString::fromLatin1(content));
        ASSERT_TRUE(pumpUntil([&] { return page->state().barcodeError.has_value(); })) << type;
        EXPECT_EQ(page->state().barcodeError, doesNotFit) << type;
        EXPECT_EQ(page->preview()->shows(), BarcodePreviewCard::Shows::error);
        EXPECT_EQ(page->preview()->shownError(), doesNotFit) << type;
        EXPECT_FALSE(page->saveButton()->isEnabled());
        EXPECT_TRUE(page->sizeLine()->isHidden());
        EXPECT_FALSE(page->saveBarcode());
        EXPECT_TRUE(saved().isEmpty());
        EXPECT_EQ(picker->folderQuestions, 0);
    }
    // An edit clears the stored message; valid content shows the code again.
    page->setBarcodeType(u"EAN8"_s);
    page->contentField()->setText(u"12345670"_s);
    EXPECT_FALSE(page->state().barcodeError.has_value());
    EXPECT_EQ(page->preview()->shows(), BarcodePreviewCard::Shows::code);
}

// Under the English table the refusal reads in English too, from the table, never the encoder's.
TEST_F(BarcodePageTest, ARefusalReadsInTheLanguageOfTheTables)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    auto page = open();
    page->setBarcodeType(u"ITF"_s);
    page->contentField()->setText(u"123"_s);
    ASSERT_TRUE(pumpUntil([&] { return page->state().barcodeError.has_value(); }));
    EXPECT_EQ(page->preview()->shownError(), u"The content does not fit\nCheck the rules of the chosen barcode type"_s);
}

// The save button, set again at each change, says the run's words in the language in force: after
// a switch, in the new one, not in the one the page was built in.
TEST_F(BarcodePageTest, TheSaveKeepsTheLanguageInForceAfterASwitch)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    auto page = open();
    EXPECT_EQ(page->saveButton()->text(), u"保存条形码"_s);
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    page->setShowText(false);
    EXPECT_EQ(page->saveButton()->text(), u"Save barcode"_s);
}

TEST_F(BarcodePageTest, SavesTheCanvasSizeAndFormatIntoTheFolder)
{
    auto page = open();
    // No folder yet: the picker asks; a cancelled picker drops the save without a word.
    ASSERT_TRUE(page->saveBarcode());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(feedback.state().has_value());
    picker->folders.append(dir.path());
    ASSERT_TRUE(page->saveBarcode());
    ASSERT_TRUE(runToEnd(page->run()));
    ASSERT_EQ(saved().size(), 1);
    EXPECT_TRUE(saved().first().startsWith(u"barcode_Code128_"_s)) << saved().first().toStdString();
    EXPECT_TRUE(saved().first().endsWith(u".png"_s));
    EXPECT_EQ(QImage(dir.filePath(saved().first())).size(), QSize(300, 126));
    EXPECT_EQ(feedback.state()->message, u"已保存到 "_s + saved().first());
    EXPECT_EQ(feedback.state()->title, u"条形码已保存"_s);
    EXPECT_FALSE(page->isSaving());

    QFile::remove(dir.filePath(saved().first()));
    page->setShowText(false);
    page->setOutputFormat(u"jpg"_s);
    EXPECT_EQ(page->sizeLine()->text(), u"300 × 100 px"_s);
    ASSERT_TRUE(page->saveBarcode());
    ASSERT_TRUE(runToEnd(page->run()));
    ASSERT_EQ(saved().size(), 1);
    EXPECT_TRUE(saved().first().endsWith(u".jpg"_s));
    QImageReader jpeg(dir.filePath(saved().first()));
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_EQ(jpeg.size(), QSize(300, 100));

    // A folder that cannot hold the file ends in the failure message.
    QFile blocker(dir.filePath(u"blocker"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    page->setOutputDir(dir.filePath(u"blocker/sub"_s));
    ASSERT_TRUE(page->saveBarcode());
    ASSERT_TRUE(runToEnd(page->run()));
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback.state()->message.startsWith(u"保存失败: "_s)) << feedback.state()->message.toStdString();
    EXPECT_FALSE(page->isSaving());
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(BarcodePageTest, OpensFromTheCatalogueIds)
{
    std::unique_ptr<QWidget> single(createImageCodeToolPage(u"barcode"_s, feedback, picker, [] {}));
    EXPECT_NE(qobject_cast<ImageBarcodePage*>(single.get()), nullptr);
}

}  // namespace
}  // namespace tolvane::test

// Each OCR result card copies every item of its part of the result, in result order, with the
// card's separator and nothing around it; the action puts that text on the card's clipboard and
// confirms it from the card.

#include "features/vision/presentation/ocr_results/ocr_copy_actions.h"

#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

#include "testing/platform_fakes/written_text_clipboard.h"
#include "testing/coro/wait_for_task.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

using testing::waitForTask;

// A result whose parts can be told apart in the copied text: seven lines, four paragraphs, two
// tables and four formulas, enough to show a copy that stops after the first few items.
OcrResult sample()
{
    OcrResult result;
    result.fullText = QStringLiteral("全文\n第二行");
    for (int i = 1; i <= 7; ++i)
        result.lines.append({QStringLiteral("行%1").arg(i)});
    // The third line holds a line break of its own, which must be copied as it is. The seven lines
    // therefore come out as eight rows of text.
    result.lines[2].text = QStringLiteral("行3上\n行3下");
    for (int i = 1; i <= 4; ++i)
        result.paragraphs.append({QStringLiteral("段%1").arg(i)});
    // Each entry is a number, its rows and its columns. Table 2 stands before table 1, so sorting
    // by number would show up as a wrong order.
    result.tables = {{2, 3, 4}, {1, 5, 6}};
    result.formulas = {{QStringLiteral("a^2")}, {QStringLiteral("\\frac{1}{2}")}, {QStringLiteral("x")},
        {QStringLiteral("y_1")}};
    return result;
}

TEST(OcrCopyText, EachCardCopiesEveryItemWithItsSeparator)
{
    const OcrResult result = sample();
    const struct {
        OcrResultCard card;
        QString copied;
    } cases[] = {
        {OcrResultCard::fullText, QStringLiteral("全文\n第二行")},
        {OcrResultCard::lines, QStringLiteral("行1\n行2\n行3上\n行3下\n行4\n行5\n行6\n行7")},
        {OcrResultCard::paragraphs, QStringLiteral("段1\n\n段2\n\n段3\n\n段4")},
        {OcrResultCard::formulas, QStringLiteral("a^2\n\\frac{1}{2}\nx\ny_1")},
        // Without a translation table the key stands for each table.
        {OcrResultCard::tables,
            QStringLiteral("plugin_manager.image.table_summary_compact\nplugin_manager.image.table_summary_compact")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ocrCopyText(row.card, result), row.copied) << static_cast<int>(row.card);
    // An empty result gives an empty text for every card, with no stray separator or summary line.
    for (const OcrResultCard card : {OcrResultCard::fullText, OcrResultCard::lines, OcrResultCard::paragraphs,
             OcrResultCard::tables, OcrResultCard::formulas})
        EXPECT_EQ(ocrCopyText(card, OcrResult{}), QString()) << static_cast<int>(card);
}

TEST(OcrCopyText, TablesGiveOneSummaryLineEachInResultOrder)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    EXPECT_EQ(ocrCopyText(OcrResultCard::tables, sample()),
        QStringLiteral("表格 2：3 行 × 4 列\n表格 1：5 行 × 6 列"));
    // The table is process-wide, and the test above expects bare keys, so it is cleared again. The
    // check before it does not leave the test when it fails, so this line is still reached.
    setEffectiveTranslationTable(nullptr);
}

TEST(OcrCopyAction, PutsTheCardTextOnTheClipboardAndConfirmsIt)
{
    const auto clipboard = std::make_shared<test::WrittenTextClipboard>();
    ProviderContainer container{{textClipboardProvider.overrideWithValue(clipboard)}};
    QWidget root;
    // The container is attached to the root only. The card is a child of it, so the action has to
    // find the clipboard and the feedback through the card's parents.
    container.attachTo(&root);
    auto* card = new QWidget(&root);
    OcrResult empty;
    const auto copyLines = ocrCopyAction(OcrResultCard::lines, card, sample());
    // Both actions are made before either runs, which shows that making one writes nothing.
    const auto copyEmpty = ocrCopyAction(OcrResultCard::fullText, card, empty);
    waitForTask(copyLines());
    ASSERT_TRUE(container.read(appFeedbackProvider).state());
    EXPECT_EQ(container.read(appFeedbackProvider).state()->severity, AppFeedbackSeverity::info);
    EXPECT_EQ(container.read(appFeedbackProvider).state()->message, QStringLiteral("已复制到剪贴板"));
    waitForTask(copyEmpty());
    // The two writes are recorded in the order of the calls. Copying an empty result is not
    // skipped: it puts an empty text on the clipboard.
    EXPECT_EQ(clipboard->written, (QStringList{ocrCopyText(OcrResultCard::lines, sample()), QString()}));
}

} // namespace
} // namespace tolvane

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_rules.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "tests/features/document_tools/pages/folder_in_sight.h"
#include "tests/features/document_tools/pages/kept_cards.h"
#include "tests/features/document_tools/pages/keyboard_start.h"
#include "tests/features/document_tools/pages/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/card_drag/card_drag.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/themed_placement/packaged_translations.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/translated_texts.h"
#include "core/i18n/tr.h"
#include "testing/fake_node_agent/pump_until.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST(MergeRulesTest, SizesNamesAndReorder)
{
    EXPECT_EQ(formatMergeSize(1023), QStringLiteral("1023 B"));
    EXPECT_EQ(formatMergeSize(1024), QStringLiteral("1.0 KB"));
    EXPECT_EQ(formatMergeSize(1048576), QStringLiteral("1.0 MB"));
    EXPECT_EQ(formatMergeSize(1050623), QStringLiteral("1.0 MB"));

    const struct {
        const char* typed;
        const char* written;
    } names[] = {{"", "merged.pdf"}, {"  ", "merged.pdf"}, {"report.txt", "report.pdf"}, {"Report.PDF", "Report.PDF"},
                 {"notes", "notes.pdf"}};
    for (const auto& n : names) {
        EXPECT_EQ(mergeOutputFileName(QString::fromUtf8(n.typed), "/out"), QString::fromUtf8(n.written)) << n.typed;
    }

    QList<PDFFile> files{{"1", "/1", 0, 1, {}}, {"2", "/2", 0, 1, {}}, {"3", "/3", 0, 1, {}}};
    reorderFiles(files, 0, 3);
    EXPECT_EQ(files[0].name + files[1].name + files[2].name, QStringLiteral("231"));
    reorderFiles(files, 2, 0);
    EXPECT_EQ(files[0].name + files[1].name + files[2].name, QStringLiteral("123"));
}

class MergePageTest : public ::testing::Test {
protected:
    MergePageTest()
    {
        page = new PDFMergePage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
        placed->view()->window()->resize(1280, 900);
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    PDFMergePage* page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(MergePageTest, SelectionsMergeInListOrderUnderAFreeName)
{
    const QString two = writeSamplePdf(dir.filePath("two.pdf"), 2, {612, 792}, 1);
    const QString five = writeSamplePdf(dir.filePath("five.pdf"), 5, {700, 792}, 1);
    const QString one = writeSamplePdf(dir.filePath("one.pdf"), 1, {800, 792});
    picker->files.append({two, five});
    waitForTask(page->selectFiles());
    waitForTask(page->addFilesFromPaths({dir.filePath("gone.pdf"), one}));
    ASSERT_EQ(page->files().size(), 3);
    EXPECT_EQ(page->files()[1].pageCount, 5);

    for (const char* invalid : {"0", "6", "1,,2", "a"}) {
        EXPECT_FALSE(page->applyPageRange(1, QString::fromUtf8(invalid))) << invalid;
    }
    EXPECT_TRUE(page->applyPageRange(1, QStringLiteral(" 2-3 ")));
    EXPECT_EQ(page->files()[1].pageRange, QStringLiteral("2-3"));
    EXPECT_EQ(page->totalPages(), 5);

    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    QFile taken(QDir(out).filePath("merged.pdf"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    picker->folders.append(out);
    page->outputNameField()->setText(QString());
    runToItsEnd(page->startMerge(), page->run());
    EXPECT_FALSE(page->isProcessing());
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_TRUE(feedback.state()->message.endsWith(QStringLiteral("merged_1.pdf"))) << feedback.state()->message.toStdString();
    QFile merged(QDir(out).filePath("merged_1.pdf"));
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    const QpdfDocument document(merged.readAll());
    ASSERT_EQ(document.pageCount(), 5);
    std::vector<int> widths;
    for (int i = 0; i < 5; ++i) {
        widths.push_back(int(document.pageGeometry(i).width));
    }
    EXPECT_EQ(widths, (std::vector<int>{612, 613, 701, 702, 800}));
    EXPECT_EQ(page->outputDirectory(), out);
    QApplication::processEvents();
    // The selector names the whole folder, not its last name ("out") alone.
    auto* shown = page->findChild<ElidedLabel*>(QStringLiteral("pdf_merge_output_dir_path"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QDir::toNativeSeparators(out));
    expectBothEndsInSight(shown, QDir::toNativeSeparators(out));
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("document_tools_pdf_merge.png")));
}

// The page-range dialog of one card sets that file's range, checked against the file as the list
// holds it when OK is pressed: a file above it removed meanwhile moves it, and the range still
// reaches it; a range past its pages is refused in place; Escape leaves every range as it was.
TEST_F(MergePageTest, ThePageRangeDialogSetsTheRangeOfItsOwnFileWhereverTheListMovedIt)
{
    waitForTask(page->addFilesFromPaths({writeSamplePdf(dir.filePath("a.pdf"), 2), writeSamplePdf(dir.filePath("b.pdf"), 5),
                                         writeSamplePdf(dir.filePath("c.pdf"), 3)}));
    ASSERT_EQ(page->files().size(), 3);
    const auto openFor = [&](int index) -> QWidget* {
        auto* button = page->findChild<QPushButton*>(QStringLiteral("pdf_merge_range_%1").arg(index));
        EXPECT_NE(button, nullptr);
        if (!button) {
            return nullptr;
        }
        button->click();
        QApplication::processEvents();
        return placed->window()->findChild<QWidget*>(QStringLiteral("pdf_merge_range_dialog"));
    };
    const auto closed = [&] {
        return pumpUntil([&] { return !placed->window()->findChild<QWidget*>(QStringLiteral("pdf_merge_range_dialog")); });
    };

    QWidget* dialog = openFor(1);
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("pdf_merge_page_range_field"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("pdf_merge_range_ok"));
    ASSERT_TRUE(field && ok);
    page->removeFile(0);
    ASSERT_EQ(page->files()[0].name, QStringLiteral("b.pdf"));
    field->setText(QStringLiteral("6"));
    ok->click();
    QApplication::processEvents();
    EXPECT_TRUE(placed->window()->findChild<QWidget*>(QStringLiteral("pdf_merge_range_dialog"))) << "a range past its pages stays open";
    EXPECT_FALSE(page->files()[0].pageRange);
    field->setText(QStringLiteral("2-4"));
    ok->click();
    ASSERT_TRUE(closed());
    EXPECT_EQ(page->files()[0].pageRange, QStringLiteral("2-4"));
    EXPECT_FALSE(page->files()[1].pageRange);

    dialog = openFor(1);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("pdf_merge_page_range_field"))->setText(QStringLiteral("1"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(page->files()[1].pageRange);
    EXPECT_EQ(page->files()[0].pageRange, QStringLiteral("2-4"));
}

// The file cards are dragged into the merge order: down past the last, up onto the first, and
// dropped on themselves.
TEST_F(MergePageTest, FileCardsDraggedOntoTheListSetTheMergeOrder)
{
    QStringList paths;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
        paths.append(writeSamplePdf(dir.filePath(QString::fromLatin1(name)), 1, {612, 792}));
    }
    waitForTask(page->addFilesFromPaths(paths));
    ASSERT_EQ(page->files().size(), 3);
    const auto names = [this] {
        QStringList names;
        for (const PDFFile& file : page->files()) {
            names.append(file.name);
        }
        return names.join(QLatin1Char(','));
    };
    EXPECT_EQ(dragDownUpAndOntoItself([this] { return page->findChild<ReorderableCardList*>(QStringLiteral("pdf_merge_file_list")); }, names),
              (QStringList{"b.pdf,c.pdf,a.pdf", "a.pdf,b.pdf,c.pdf", "a.pdf,b.pdf,c.pdf"}));
}

// Each listed file keeps its card while it stays listed, whatever is done to the list: files
// added later, a range set, a card dragged to another place, another removed by its own button.
// The keys follow each card's place, the list shows the cards in the files' order with none
// selected, Tab goes through them in that order, and a removed file takes only its own card away.
TEST_F(MergePageTest, AListedFileKeepsItsCardWhateverIsDoneToTheList)
{
    QStringList paths;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
        paths.append(writeSamplePdf(dir.filePath(QString::fromLatin1(name)), 3));
    }
    const auto cardAt = [this](int index) { return page->findChild<QWidget*>(QStringLiteral("pdf_merge_file_card_%1").arg(index)); };
    waitForTask(page->addFilesFromPaths({paths[0]}));
    const QPointer<QWidget> first = cardAt(0);
    ASSERT_NE(first, nullptr);
    waitForTask(page->addFilesFromPaths(paths.mid(1)));
    ASSERT_EQ(page->files().size(), 4);
    QApplication::processEvents();
    QHash<QString, QPointer<QWidget>> cards;
    for (int index = 0; index < 4; ++index) {
        cards.insert(page->files()[index].path, cardAt(index));
    }
    EXPECT_EQ(cards.value(paths[0]), first);

    const QPointer<ReorderableCardList> list = page->findChild<ReorderableCardList*>(QStringLiteral("pdf_merge_file_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(page->applyPageRange(1, QStringLiteral("2")));
    QApplication::processEvents();
    ASSERT_TRUE(list && list->window() == page->window()) << "the list stays in the page";
    // Pressed, then dropped elsewhere.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cardPoint(*list, 0, CardPart::middle));
    ASSERT_TRUE(dropCard(*list, 0, cardPoint(*list, 3, CardPart::lowerHalf)));
    QApplication::processEvents();
    auto* removeC = page->findChild<QToolButton*>(QStringLiteral("pdf_merge_remove_1"));
    ASSERT_NE(removeC, nullptr);
    removeC->click();
    deleteWhatWasLetGo();
    QApplication::processEvents();

    QStringList names;
    for (const PDFFile& file : page->files()) {
        names.append(file.name);
    }
    ASSERT_EQ(names, (QStringList{"b.pdf", "d.pdf", "a.pdf"}));
    EXPECT_TRUE(cards.value(paths[2]).isNull()) << "the removed file's card is gone";
    EXPECT_EQ(cardRowsAmiss(*list, {cards.value(paths[1]), cards.value(paths[3]), cards.value(paths[0])}, QStringLiteral("pdf_merge_file_card_"),
                            {QStringLiteral("pdf_merge_range_"), QStringLiteral("pdf_merge_preview_"), QStringLiteral("pdf_merge_remove_")}),
              QString());
    const auto rangeShown = [this](int row) {
        auto* range = page->findChild<QPushButton*>(QStringLiteral("pdf_merge_range_%1").arg(row));
        return range ? range->text() : QString();
    };
    EXPECT_EQ(rangeShown(0), QStringLiteral("2"));
    EXPECT_NE(rangeShown(1), QStringLiteral("2"));
    const QString tool = QStringLiteral("merge_pdf");
    QStringList stops{QStringLiteral("tool_page_back"), MCPDebugKeys::documentToolAction(tool, QStringLiteral("clear")),
                      MCPDebugKeys::documentToolAction(tool, QStringLiteral("start")),
                      MCPDebugKeys::documentToolAction(tool, QStringLiteral("add_files"))};
    for (int index = 0; index < 3; ++index) {
        for (const char* part : {"range", "preview", "remove"}) {
            stops.append(QStringLiteral("pdf_merge_%1_%2").arg(QString::fromLatin1(part)).arg(index));
        }
    }
    stops << MCPDebugKeys::documentToolField(tool, QStringLiteral("output_name"))
          << MCPDebugKeys::documentToolAction(tool, QStringLiteral("pick_output_dir"));
    EXPECT_EQ(tabStopKeys(page).join(u' '), stops.join(u' '));
}

// Files added together are checked a few at a time and listed in the order given: the list shows
// the files checked while the others are still being checked (a long first file holding none of
// the rest back from their places after it), and each card is a list item named by its file.
TEST_F(MergePageTest, ManyFilesAreListedInTheOrderGivenWhileTheRestAreChecked)
{
    QStringList paths{writeSamplePdf(dir.filePath("long.pdf"), 300)};
    const QString one = writeSamplePdf(dir.filePath("one.pdf"), 1);
    for (int i = 0; i < 120; ++i) {
        paths.append(dir.filePath(QStringLiteral("f%1.pdf").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(QFile::copy(one, paths.last()));
    }
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("pdf_merge_file_list"));
    ASSERT_NE(list, nullptr);
    auto added = std::make_shared<bool>(false);
    const auto adding = [](QPointer<PDFMergePage> page, QStringList paths, std::shared_ptr<bool> added) -> QCoro::Task<void> {
        auto all = page->addFilesFromPaths(std::move(paths));
        co_await std::move(all);
        *added = true;
    };
    auto running = adding(page, paths, added);
    EXPECT_TRUE(pumpUntil([&] { return list->count() > 0 && list->count() < paths.size(); })) << "the list showed nothing before all were checked";
    ASSERT_TRUE(pumpUntil([&] { return *added; }));
    QStringList listed;
    for (const PDFFile& file : page->files()) {
        listed.append(file.path);
    }
    EXPECT_EQ(listed, paths);
    ASSERT_EQ(list->count(), paths.size());
    EXPECT_EQ(page->totalPages(), 300 + 120);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list->card(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_TRUE(row->text(QAccessible::Name).startsWith(QStringLiteral("long.pdf"))) << row->text(QAccessible::Name).toStdString();
}

// A cleared list keeps no room for the files it held: a list of thousands would keep it until the
// page went.
TEST_F(MergePageTest, AClearedListKeepsNoRoomForItsFiles)
{
    const QString one = writeSamplePdf(dir.filePath("one.pdf"), 1);
    QStringList paths;
    for (int i = 0; i < 40; ++i) {
        paths.append(dir.filePath(QStringLiteral("c%1.pdf").arg(i)));
        ASSERT_TRUE(QFile::copy(one, paths.last()));
    }
    auto adding = page->addFilesFromPaths(paths);
    waitForTask(std::move(adding));
    ASSERT_EQ(page->files().size(), 40);

    page->clearFiles();
    EXPECT_TRUE(page->files().isEmpty());
    EXPECT_EQ(page->files().capacity(), 0);
}

// A card's size and page count sit right under its name whatever the name's length: a name that
// fits on one line at the card's width leaves no empty line below it, and a long one is not cut
// by the details.
TEST_F(MergePageTest, AFileCardsDetailsSitRightBelowItsName)
{
    const QString names[] = {QStringLiteral("ten.pdf"),
                             QStringLiteral("quarterly-financial-statements-and-board-minutes-2026-final.pdf"),
                             QStringLiteral("annual-report-") + QString(QStringLiteral("appendix-")).repeated(14) + QStringLiteral("z.pdf")};
    QStringList paths;
    for (const QString& name : names) {
        paths.append(writeSamplePdf(dir.filePath(name), 10));
    }
    for (const auto& [language, dark] : {std::pair{"zh_CN", false}, std::pair{"zh_CN", true},
                                         std::pair{"en_US", false}, std::pair{"en_US", true}}) {
        SCOPED_TRACE(std::string(language) + (dark ? " dark" : " light"));
        setEffectiveTranslationTable(std::make_shared<PackagedTranslations>(QString::fromLatin1(language)));
        auto* shown = new PDFMergePage(feedback, picker, [] {});
        ThemedPlacement look(shown, dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                         : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        waitForTask(shown->addFilesFromPaths(paths));
        ASSERT_EQ(shown->files().size(), 3);
        for (int width : {900, 1280}) {
            SCOPED_TRACE(width);
            look.window()->resize(width, 900);
            QApplication::processEvents();
            for (int index = 0; index < 3; ++index) {
                SCOPED_TRACE(index);
                auto* card = shown->findChild<QWidget*>(QStringLiteral("pdf_merge_file_card_%1").arg(index));
                ASSERT_NE(card, nullptr);
                auto* name = card->findChild<ElidedLabel*>();
                ASSERT_NE(name, nullptr);
                QLabel* details = nullptr;
                for (auto* label : card->findChildren<QLabel*>()) {
                    if (label->text().contains(QStringLiteral("10"))) {
                        details = label;
                    }
                }
                ASSERT_NE(details, nullptr);
                const int lines = int(name->linesAt(name->width()).size());
                EXPECT_EQ(name->height(), lines * QFontMetrics(name->font()).lineSpacing()) << name->text().toStdString();
                EXPECT_LE(details->geometry().top() - name->geometry().bottom() - 1, 2);
                EXPECT_LE(details->geometry().bottom(), card->contentsRect().bottom());
            }
        }
        EXPECT_TRUE(saveTestScreenshot(look.frame(), QStringLiteral("uibits/pdf_merge_cards_%1_%2.png")
                                                         .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                              QString::fromLatin1(language))));
    }
    setEffectiveTranslationTable(nullptr);
}

// A damaged file among those added is refused in one warning and left out; the others go in, and
// a merge whose folder is cancelled writes nothing.
TEST_F(MergePageTest, ADamagedFileIsLeftOutAndACancelledFolderWritesNothing)
{
    const QString damaged = writeDamagedPdf(dir.filePath("damaged.pdf"));
    const QString three = writeSamplePdf(dir.filePath("three.pdf"), 3);
    waitForTask(page->addFilesFromPaths({damaged, three}));
    ASSERT_EQ(page->files().size(), 1);
    EXPECT_EQ(page->files()[0].path, three);
    EXPECT_EQ(page->files()[0].pageCount, 3);
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_TRUE(feedback.state()->message.contains(QStringLiteral("damaged.pdf"))) << feedback.state()->message.toStdString();
    // In the tables' words, not the engine's.
    EXPECT_TRUE(TranslatedTexts::keysOf(feedback.state()->message).contains(QStringLiteral("document_tools.result.not_a_pdf")));

    const int shown = feedback.state()->id;
    runToItsEnd(page->startMerge(), page->run());
    EXPECT_FALSE(page->isProcessing());
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_EQ(feedback.state()->id, shown);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("merged.pdf")));
}

// The start button is disabled while the merge runs, so Qt moved its focus on to Clear, and a
// Space press then emptied the list. After the run the focus is back on the start button.
TEST_F(MergePageTest, ARunStartedFromTheButtonGivesItTheFocusBack)
{
    const QString two = writeSamplePdf(dir.filePath("two.pdf"), 2);
    waitForTask(page->addFilesFromPaths({two, two}));
    picker->folders.append(dir.filePath("out"));
    QPushButton* start = startFromTheKeyboard(page, MCPDebugKeys::documentToolAction(QStringLiteral("merge_pdf"), QStringLiteral("start")));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return feedback.state().has_value() && !page->isProcessing(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(QApplication::focusWidget(), start)
        << focusedName();
    EXPECT_EQ(page->files().size(), 2);
}

// Started with the mouse after a press on Clear, the merge ended with the focus still there, and
// a Space press then emptied the list: the focus goes back to the start button.
TEST_F(MergePageTest, ARunStartedWithTheMouseGivesTheStartButtonTheFocus)
{
    const QString two = writeSamplePdf(dir.filePath("two.pdf"), 2);
    waitForTask(page->addFilesFromPaths({two, two}));
    picker->folders.append(dir.filePath("mouse"));
    QWidget elsewhere;
    QPushButton* start = startWithTheMouse(page, MCPDebugKeys::documentToolAction(QStringLiteral("merge_pdf"), QStringLiteral("start")),
        MCPDebugKeys::documentToolAction(QStringLiteral("merge_pdf"), QStringLiteral("clear")), elsewhere);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return feedback.state().has_value() && !page->isProcessing(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(page->window()->focusWidget(), start) << windowFocusName(page);
    EXPECT_EQ(page->files().size(), 2);
}

}  // namespace
}  // namespace tolvane::test

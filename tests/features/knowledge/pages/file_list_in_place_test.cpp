// A knowledge base's file list keeps a tile a file: a listing read again, a file's later state,
// a running batch's live states, another order, a file more, a list cut short, the selection, the
// width, each control changed as a user changes it and a switch of language and of theme set the
// tiles in place; a file gone takes only its own tile.

#include "tests/features/knowledge/language_switch.h"
#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

#include <string>

namespace tolvane::test {
namespace {

// Feeds a file list widget one change after another and gathers, in a list that must end empty,
// what each change reports as destroyed. fileOf and running build the listing and the live batch
// state, openList places the widget in a themed window held by the fixture, and shownText reads
// what a tile displays. Steps are not independent: each starts from the data, selection, width and
// theme the one before it left behind, so moving one changes what the next one tests. Tiles are
// followed through QPointer, which turns null once its tile is destroyed.
KBFile fileOf(const char* id, FileProcessingStatus status, qint64 chunksDone = 0)
{
    KBFile file;
    file.fileRecordId = QString::fromLatin1(id);
    file.fileName = QString::fromLatin1(id) + QStringLiteral(".pdf");
    file.mimeType = QStringLiteral("application/pdf");
    file.fileSize = 482133;
    file.status = status;
    // The total is fixed at ten, so a chunksDone of 4 is the "4/10" looked for later.
    file.processingSummary.chunksTotal = 10;
    file.processingSummary.chunksDone = chunksDone;
    // Only a file built as failed gets a message; a test that changes the status afterwards has to
    // set the message itself, as later[1] does below.
    if (status == FileProcessingStatus::failed)
        file.errorMessage = QStringLiteral("parse error");
    return file;
}

IngestBatchProgress running(const char* id, IngestStatus status, double percent)
{
    IngestBatchProgress progress;
    progress.processingCount = 1;
    // The id doubles as the file name, and it has to equal the fileRecordId of a listed file for
    // the live state to concern that file.
    progress.activeFiles.push_back(ActiveFileStatus{.fileRecordId = id, .fileName = id, .status = status, .progressPercent = percent});
    return progress;
}

class FileListInPlace : public KnowledgePagesTest {
protected:
    // The pointer returned depends on `placed`: opening another list replaces that placement.
    KBFileListWidget* openList()
    {
        placed = std::make_unique<ThemedPlacement>(new KBFileListWidget(container, QStringLiteral("kb-handbook")),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // The test's "wide" step comes back to this same size after "narrow" has taken the window
        // to 480.
        placed->window()->resize(900, 700);
        settle();
        return static_cast<KBFileListWidget*>(placed->view());
    }

    std::string shownText(const KBFileTile* tile, const char* part) const
    {
        const auto* label = tile->findChild<QWidget*>(tile->objectName() + QString::fromLatin1(part));
        return label && label->isVisibleTo(tile) ? label->property("text").toString().toStdString() : "<none>";
    }
};

TEST_F(FileListInPlace, NoListingStateSelectionControlLanguageOrThemeDestroysATile)
{
    KBFileListWidget* list = openList();
    const std::vector<KBFile> three = {fileOf("file-1", FileProcessingStatus::completed, 10), fileOf("file-2", FileProcessingStatus::processing, 4),
        fileOf("file-3", FileProcessingStatus::pending)};
    // A copy, because `three` is needed unchanged for the return to the earlier states.
    std::vector<KBFile> later = three;
    later[1].status = FileProcessingStatus::failed;
    later[1].errorMessage = QStringLiteral("parse error");
    later[2].status = FileProcessingStatus::processing;
    later[2].processingSummary.chunksDone = 3;
    // Builds a step to run later. The closure owns its files and progress, so it can run in both
    // rounds with the same data, whatever happens to the vectors it was made from.
    const auto show = [list](std::vector<KBFile> files, std::optional<IngestBatchProgress> progress = std::nullopt, bool cutShort = false) {
        return [list, files = std::move(files), progress = std::move(progress), cutShort] { list->setData(files, progress, cutShort); };
    };
    // The first call builds the step and the second runs it.
    show(three)();
    settle();
    QStringList destroying = churnOf(list, QStringLiteral("later states"), show(later), settle);
    std::vector<KBFile> four = later;
    four.push_back(fileOf("file-4", FileProcessingStatus::completed, 10));
    // A tile is built here, yet the report must still be empty: making one is allowed, losing one
    // is not.
    destroying << churnOf(list, QStringLiteral("a file more"), show(four), settle);
    // The order matters most for the selection: file-2 alone is selected, the first toggle then
    // selects all four, and the second clears them. The last entry restores the first three
    // states, which is where the second round begins.
    const struct {
        const char* what;
        std::function<void()> act;
    } states[] = {
        {"listed", show(four)},
        {"a batch's live states", show(four, running("file-3", IngestStatus::embedding, 60))},
        {"the batch's end", show(four, running("file-3", IngestStatus::completed, 100))},
        {"another order", show({four.at(3), four.at(2), four.at(0), four.at(1)})},
        {"cut short", show(four, std::nullopt, true)},
        {"selection", [list] { list->enterSelectionMode(QStringLiteral("file-2")); }},
        {"all selected", [list] { list->toggleSelectAll(); }},
        {"none selected", [list] { list->toggleSelectAll(); }},
        {"narrow", [this] { placed->window()->resize(480, 700); }},
        {"wide", [this] { placed->window()->resize(900, 700); }},
        {"earlier states", show({three.at(0), three.at(1), three.at(2), four.at(3)})},
    };
    // The first round makes each file's tile once; from the second on, nothing is made or let go.
    for (const auto& state : states) {
        state.act();
        settle();
    }
    // Each change is measured by itself, so a line in the final message names the change that
    // caused it.
    for (const auto& state : states) {
        destroying << churnOf(list, QString::fromLatin1(state.what), state.act, settle);
    }
    // Taken after both rounds, when the list shows the earlier states: file-2 is processing with 4
    // of 10 chunks done.
    const QPointer<KBFileTile> tile = list->tileFor(QStringLiteral("file-2"));
    ASSERT_FALSE(tile.isNull());
    EXPECT_EQ(shownText(tile, "_chunks"), "分块 4/10") << "the listing's chunk counts";
    // Listing and batch now disagree on file-2: failed with "parse error" in the one, cancelled at
    // 30 percent in the other. The tile has to give up its chunk count and show the error.
    list->setData(later, running("file-2", IngestStatus::cancelled, 30), false);
    settle();
    ASSERT_FALSE(tile.isNull()) << destroying.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tile->effectiveStatus(), FileProcessingStatus::failed) << "a cancelled file in the failed look";
    EXPECT_EQ(shownText(tile, "_chunks"), "<none>");
    EXPECT_EQ(shownText(tile, "_error"), "parse error");
    list->setData(four, std::nullopt, false);
    settle();
    EXPECT_EQ(shownText(tile, "_error"), "parse error") << "failed in the listing too";
    // With file-2 processing again, the same tile must drop the error and bring its count back, so
    // neither text may stick from an earlier state.
    list->setData({three.at(0), three.at(1), three.at(2), four.at(3)}, std::nullopt, false);
    settle();
    EXPECT_EQ(shownText(tile, "_error"), "<none>");
    EXPECT_EQ(shownText(tile, "_chunks"), "分块 4/10");
    // The controls of the selection bar and the tiles' check boxes, in selection mode.
    list->enterSelectionMode(QStringLiteral("file-1"));
    settle();
    destroying << changesThatDestroy(list, settle);
    destroying << churnOf(list, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // File names and the error text are plain Latin, so any Chinese found here is a label that
    // missed the switch.
    EXPECT_EQ(chineseTextsShown(list).join(QLatin1Char('|')).toStdString(), "") << "the texts follow the language";
    // Puts back the language in which the "分块" texts above were read.
    destroying << churnOf(list, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << churnOf(list, QStringLiteral("dark"), [this] {
        placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    destroying << churnOf(list, QStringLiteral("light"), [this] {
        placed->setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

// A tile kept from one state to the next acts as the list stands when it is pressed: selection
// mode on, its tap selects; off again, its long press starts it.
TEST_F(FileListInPlace, AKeptTileActsAsTheListStandsAndAFileGoneTakesOnlyItsTile)
{
    KBFileListWidget* list = openList();
    list->setData({fileOf("file-1", FileProcessingStatus::completed), fileOf("file-2", FileProcessingStatus::completed),
                      fileOf("file-3", FileProcessingStatus::failed)},
        std::nullopt, false);
    settle();
    const QPointer<KBFileTile> first = list->tileFor(QStringLiteral("file-1"));
    const QPointer<KBFileTile> second = list->tileFor(QStringLiteral("file-2"));
    const QPointer<KBFileTile> third = list->tileFor(QStringLiteral("file-3"));
    // An assertion that stops the test, since the lines below dereference all three.
    ASSERT_TRUE(first && second && third);
    // The pressed file is selected as well as the mode started: file-1 is already in the set
    // checked after the tap on file-2.
    first->longPress();
    EXPECT_TRUE(list->selectionMode());
    ASSERT_TRUE(first && second && third) << "the tiles are kept through the selection";
    second->tap();
    EXPECT_EQ(list->selectedIds(), (QSet<QString>{QStringLiteral("file-1"), QStringLiteral("file-2")}));
    EXPECT_TRUE(second->checkBox()->isVisibleTo(second));
    EXPECT_TRUE(second->checkBox()->isChecked());
    second->longPress();
    EXPECT_EQ(list->selectedIds().size(), 2) << "a long press in selection mode does nothing";
    first->tap();
    second->tap();
    EXPECT_FALSE(list->selectionMode()) << "the last one deselected ends selection mode";
    EXPECT_FALSE(second->checkBox()->isVisibleTo(second));
    // The mode ended by itself a moment ago, so this press must start it afresh with file-3 alone,
    // nothing left over from the first selection.
    third->longPress();
    EXPECT_EQ(list->selectedIds(), QSet<QString>{QStringLiteral("file-3")});
    list->exitSelectionMode();
    settle();
    // The file left out is the middle one, so file-3 moves up a place and must still keep its
    // tile, which the address comparison below checks.
    list->setData({fileOf("file-1", FileProcessingStatus::completed), fileOf("file-3", FileProcessingStatus::failed)}, std::nullopt, false);
    settle();
    EXPECT_TRUE(second.isNull()) << "the file gone takes its tile";
    EXPECT_EQ(list->tileFor(QStringLiteral("file-1")), first.data());
    EXPECT_EQ(list->tileFor(QStringLiteral("file-3")), third.data());
}

} // namespace
} // namespace tolvane::test

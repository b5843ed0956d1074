/*
 * Drives the merge, watermark, information and attachment pages of the video tools, comparing what
 * they show with the requests they send to a scripted service. A test places a page, waits for its
 * files to be taken, changes settings and then runs it, either to the end with runOnce or through
 * startRun with a gated reply when the waiting itself is looked at. Requests are recorded in
 * order, so a test reads them by position or takes the latest. The merge tests also follow the
 * cards through guarded pointers, which tell a widget kept from one rebuilt.
 */
#include "features/video/presentation/pages/video_attachment/video_with_attachment_page.h"
#include "features/video/presentation/pages/video_info/video_info_page.h"
#include "features/video/presentation/pages/video_merge/video_merge_page.h"
#include "features/video/presentation/pages/video_watermark/video_watermark_page.h"

#include "features/video/presentation/pages/full/video_option_editors.h"
#include "features/video/presentation/widgets/video_preview_boxes.h"
#include "video_page_fixture.h"

#include "testing/card_drag/card_drag.h"

#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QLabel>
#include <memory>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;
namespace vd = brivanta::facade::video;

// A multiplier such as 2.3 is 229.99999999999997 once multiplied by 100; the pill still reads 230%.
TEST(VideoVolumeOptions, PillShowsTheMultiplierAsARoundedPercentage)
{
    // The multiplier is shown with one decimal, but the percentage comes from the full value: 1.15
    // reads 1.2x and still 115%, not 120%.
    const std::pair<double, const char*> cases[] = {{2.3, "2.3x (230%)"}, {1.15, "1.2x (115%)"}, {0.5, "0.5x (50%)"}};
    for (const auto& [multiplier, text] : cases) {
        // The options have no parent to delete them, so the pointer owns them for the length of
        // one case. The callback is empty because no case changes the volume.
        std::unique_ptr<QWidget> options(volumeOptions(multiplier, [](double) {}));
        auto* pill = options->findChild<QLabel*>(QStringLiteral("video_volume_value"));
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->text(), QString::fromUtf8(text)) << multiplier;
    }
}

// The helpers read what has been sent. lastTranscode() needs at least one recorded request, so a
// run must come before it; it returns a copy, which later runs leave as it was. named() keeps only
// the last part of a path, so the expected names hold whatever folder the test files lie in.
class VideoMorePagesTest : public test::VideoPageFixture {
protected:
    vd::TranscodeRequest lastTranscode() const { return video.transcode.transcode.requests().back(); }
    QString named(const std::string& path) const { return QFileInfo(QString::fromStdString(path)).fileName(); }
};

TEST_F(VideoMorePagesTest, MergeJoinsInListOrderIntoAFreeNameThatIsNoInput)
{
    auto* page = place(new VideoMergePage(context()));
    const QString a = input(QStringLiteral("a.mp4"));
    const QString b = input(QStringLiteral("b.mp4"));
    // An earlier merge's output is listed as an input: it must not be overwritten.
    const QString earlier = input(QStringLiteral("merged_output.mp4"));
    waitForTask(page->addPaths({earlier, a, b}));
    ASSERT_EQ(page->files().size(), 3);
    // The total of 37.5 seconds is there as soon as addPaths has finished, before any merge is
    // asked for.
    EXPECT_EQ(page->totalDuration(), std::chrono::microseconds(std::chrono::milliseconds(37500)));
    // The target is counted with the moved file still in the list, so 3 means behind the last of
    // three. From earlier, a, b the list becomes a, b, earlier, and the file moved ends at row 2,
    // not 3.
    page->onReorder(0, 3);
    EXPECT_EQ(page->files().at(2).path, earlier);
    runOnce(page);

    const auto sent = video.transcode.mergeVideos.requests().at(0);
    ASSERT_EQ(sent.input_files_size(), 3);
    EXPECT_EQ(sent.input_files(0), a.toStdString());
    EXPECT_EQ(sent.input_files(2), earlier.toStdString());
    // The plain name merged_output.mp4 belongs to an input, so the number 1 is added before the
    // extension.
    EXPECT_EQ(named(sent.output_file()), QStringLiteral("merged_output_1.mp4"));
    EXPECT_EQ(message(), QStringLiteral("Saved to merged_output_1.mp4"));

    // Rows close up after a removal, so taking row 0 twice removes a and then b and leaves only
    // the earlier output.
    page->removeFile(0);
    page->removeFile(0);
    // One file is not enough to merge.
    EXPECT_FALSE(page->startButton()->isEnabled());
    runOnce(page);
    // Still the one request from the first run: asking for a run with a single file sends nothing.
    EXPECT_EQ(video.transcode.mergeVideos.requests().size(), 1u);
}

// While the merge runs its page stands under the video overlay, in the merge's words and without
// the way back; "Cancel waiting" stops the waiting, the overlay goes and the page comes back.
TEST_F(VideoMorePagesTest, MergeWaitsUnderTheOverlayUntilItIsCancelled)
{
    auto* page = place(new VideoMergePage(context()));
    waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4"))}));
    // The held reply keeps the merge waiting, so the overlay can be looked at and the cancel
    // button has something to cancel.
    auto gate = std::make_shared<test::ReplyGate>();
    vd::MergeVideosResponse done;
    done.set_success(true);
    done.set_output_file("merged_output.mp4");
    video.transcode.mergeVideos.push(test::UnaryReply<vd::MergeVideosResponse>::success(done, gate));

    ASSERT_TRUE(page->startRun());
    // The click below must fall while the request is under way, so the test first waits until it
    // has been received.
    ASSERT_TRUE(test::pumpUntil([&] { return video.transcode.mergeVideos.requests().size() == 1; }));
    auto* overlay = page->findChild<QWidget*>(QStringLiteral("video_tool_run_overlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->accessibleName(), QStringLiteral("Merging videos..."));
    auto* back = page->findChild<QWidget*>(QStringLiteral("video_tool_back"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isVisible());
    auto* cancel = overlay->findChild<QPushButton*>(QStringLiteral("video_tool_run_wait_cancel"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    // Read straight after the click with no events processed between, so the processing state must
    // end within the click itself. The overlay may take longer to hide, which is why that is
    // waited for below.
    EXPECT_FALSE(page->isProcessing());
    EXPECT_EQ(message(), QStringLiteral("Cancelled waiting. Background processing may continue."));
    ASSERT_TRUE(test::pumpUntil([&] { return overlay->isHidden(); }));
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(page->startButton()->isEnabled());
    // Opened only after all the checks; an earlier reply could finish the merge before it was
    // cancelled.
    gate->open();
}

// A card dropped on the list lands where the drop falls between the other cards; the cards keep
// their keys and show their new positions.
TEST_F(VideoMorePagesTest, MergeCardsDraggedOntoTheListMoveThere)
{
    auto* page = place(new VideoMergePage(context()));
    waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4")), input(QStringLiteral("c.mp4"))}));
    // Reads the order from the page's files, not from the cards, so the drags are shown to change
    // what would be merged.
    const auto names = [page] {
        QStringList names;
        for (const auto& item : page->files()) {
            names.append(item.fileName);
        }
        return names.join(QLatin1Char(','));
    };
    // Gives the order after each of three drops: a moved down to the end, a moved back up to the
    // front, and a card dropped onto itself, which changes nothing.
    EXPECT_EQ(test::dragDownUpAndOntoItself([page] { return page->fileList(); }, names),
              (QStringList{"b.mp4,c.mp4,a.mp4", "a.mp4,b.mp4,c.mp4", "a.mp4,b.mp4,c.mp4"}));
    ReorderableCardList* list = page->fileList();
    // A card's name is made from its file's path and goes with the file, while the delete button's
    // name holds the row and must be renewed when the card moves.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->card(row)->objectName(), MCPDebugKeys::videoMergeFile(page->files().at(row).path));
        EXPECT_NE(list->card(row)->findChild<QToolButton*>(QStringLiteral("video_merge_remove_%1").arg(row)), nullptr);
    }
}

// The page keeps one card a listed file and sets the rest in place: a file moved keeps its card at
// its new place with the new position, a file removed takes only its own card, a file added gets
// one card, and a new format, a clear and another file leave the settings and the run bar as built.
TEST_F(VideoMorePagesTest, MergeCardsStayWithTheirFilesAsTheListChanges)
{
    auto* page = place(new VideoMergePage(context()));
    // A QPointer turns null when its widget is deleted. These are taken before any file is added,
    // so if they still hold at the end the page has kept its parts and not built them again.
    const QPointer<QWidget> settings = page->findChild<QWidget*>(QStringLiteral("video_merge_settings"));
    const QPointer<QWidget> bar = page->findChild<QWidget*>(QStringLiteral("video_merge_bottom_bar"));
    const QPointer<QWidget> start = page->startButton();
    const QPointer<QWidget> empty = page->findChild<QWidget*>(QStringLiteral("video_select_first"));
    ASSERT_TRUE(settings && bar && start && empty);
    EXPECT_TRUE(empty->isVisible());
    waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4")), input(QStringLiteral("c.mp4"))}));
    // The list stays the one built, holding the cards.
    const QPointer<ReorderableCardList> list = page->fileList();
    const auto cardOf = [&](int row) { return QPointer<QWidget>(list->card(row)); };
    // Named after the files in the order they were added. From here on a, b and c stand for those
    // cards wherever they move.
    const QPointer<QWidget> a = cardOf(0), b = cardOf(1), c = cardOf(2);
    // Each card shows its file's place and names its delete button by it.
    const auto shows = [&](const QList<QPointer<QWidget>>& cards) {
        // The count is compared first, so that the loop below never asks the list for a row it
        // does not have.
        if (list.isNull() || page->fileList() != list.data() || list->count() != cards.size()) {
            return false;
        }
        for (int row = 0; row < cards.size(); ++row) {
            QWidget* card = list->card(row);
            // Three things must agree for each row: it is the very same widget as before, its name
            // comes from the file now at that row, and its delete button carries the row's number.
            if (card != cards[row].data() || card->objectName() != MCPDebugKeys::videoMergeFile(page->files().at(row).path)
                || card->findChild<QToolButton*>(QStringLiteral("video_merge_remove_%1").arg(row)) == nullptr) {
                return false;
            }
            // Rows count from 0 and the shown positions from 1, so the card at row 0 needs a label
            // reading exactly 1.
            bool numbered = false;
            for (const QLabel* label : card->findChildren<QLabel*>()) {
                numbered = numbered || label->text() == QString::number(row + 1);
            }
            if (!numbered) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(shows({a, b, c}));
    ASSERT_TRUE(empty) << "the empty state stays built";
    EXPECT_FALSE(empty->isVisible());

    // Moving row 0 to target 3 turns a, b, c into b, c, a. Moving row 2 up to target 1 then gives
    // b, a, c: on the way up the target is the final row, as nothing before it has been taken out.
    page->onReorder(0, 3);
    EXPECT_TRUE(shows({b, c, a}));
    page->onReorder(2, 1);
    EXPECT_TRUE(shows({b, a, c}));
    // The delete button of a card moved deletes its own file.
    ASSERT_TRUE(shows({b, a, c}));
    // Row 1 now holds a, which was added at row 0. A button still bound to its first row would
    // delete b instead.
    list->card(1)->findChild<QToolButton*>(QStringLiteral("video_merge_remove_1"))->click();
    // A widget given to deleteLater lives until its deferred delete event is handled. Without
    // sending those events here, the pointer to a could still be set and the next check would
    // fail.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(shows({b, c}));
    EXPECT_EQ(page->files().at(0).fileName, QStringLiteral("b.mp4"));

    page->setOutputFormat(QStringLiteral("avi"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("video_merge_output_format_value"))->text(), QStringLiteral("AVI"));
    waitForTask(page->addPaths({input(QStringLiteral("d.mp4"))}));
    ASSERT_TRUE(list && list->count() == 3);
    // The new card is looked up after the adding, so this line proves that b and c kept their
    // cards and that the third is numbered and named for its place.
    EXPECT_TRUE(shows({b, c, cardOf(2)}));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("video_merge_file_count"))->text(), QStringLiteral("3 videos"));

    page->clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clearing empties the list but keeps the list widget; the cards go, the list hides and the
    // empty state shows again.
    ASSERT_TRUE(list && page->fileList() == list.data());
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(b.isNull() && c.isNull());
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(empty && empty->isVisible());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("video_merge_file_count"))->text(), QStringLiteral("0 videos"));
    EXPECT_FALSE(page->startButton()->isEnabled());
    // Asks for the same widgets taken at the start, so a page that built an equal start button
    // anew would fail here.
    EXPECT_TRUE(settings && bar && start && page->startButton() == start.data());
}

// The same file listed twice has a card for each time; removing one leaves the other.
TEST_F(VideoMorePagesTest, MergeListsTheSameFileTwiceWithACardEachTime)
{
    auto* page = place(new VideoMergePage(context()));
    const QString a = input(QStringLiteral("a.mp4"));
    waitForTask(page->addPaths({a, input(QStringLiteral("b.mp4")), a}));
    const QPointer<ReorderableCardList> list = page->fileList();
    ASSERT_EQ(list->count(), 3);
    // Both cards get the same name, since it is made from the path. Only the widget itself or its
    // row tells them apart.
    EXPECT_NE(list->card(0), list->card(2));
    EXPECT_EQ(list->card(2)->objectName(), MCPDebugKeys::videoMergeFile(a));
    const QPointer<QWidget> other = list->card(1);
    // Removal goes by row, not by path; by path, both entries of a would be lost.
    page->removeFile(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(list && page->fileList() == list.data());
    ASSERT_EQ(list->count(), 2);
    // The card of b moves up from row 1 to row 0 unchanged, and the second a follows from row 2 to
    // row 1, where its delete button must be renamed from 2 to 1.
    EXPECT_EQ(list->card(0), other.data());
    EXPECT_EQ(list->card(1)->objectName(), MCPDebugKeys::videoMergeFile(a));
    EXPECT_NE(list->card(1)->findChild<QToolButton*>(QStringLiteral("video_merge_remove_1")), nullptr);
    EXPECT_EQ(page->files().size(), 2);
}

// Tab reaches the cards' delete buttons in the order the list shows them, after the add zone and
// before the start button, whenever the cards were added and however they were moved.
TEST_F(VideoMorePagesTest, MergeTabReachesTheCardsInTheirOrderBeforeTheStart)
{
    auto* page = place(new VideoMergePage(context()));
    waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4"))}));
    // Added in a second step, so this card's button is made after the start button is already
    // there. Tab order left to the order of creation would put it last.
    waitForTask(page->addPaths({input(QStringLiteral("c.mp4"))}));
    const auto stops = [page] {
        QCoreApplication::processEvents();  // what was put in shows
        QStringList names;
        QWidget* window = page->window();
        // The focus chain is a ring, so starting behind the window and going on until the window
        // comes round again visits each widget once. Only tab stops inside the page that are a
        // delete button, the start button or the add zone are noted.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && isTabStopNow(w)
                && (w->objectName().startsWith(QStringLiteral("video_merge_remove_")) || w == page->startButton()
                    || w->objectName() == QStringLiteral("video_merge_select_files"))) {
                // The last part of the name is enough: video_merge_remove_2 becomes 2 and
                // video_merge_select_files becomes files.
                names.append(w == page->startButton() ? QStringLiteral("start") : w->objectName().section(QLatin1Char('_'), -1));
            }
        }
        return names.join(QLatin1Char(','));
    };
    const QString inOrder = QStringLiteral("files,0,1,2,start");
    EXPECT_EQ(stops(), inOrder) << "added later";
    // The files are now c, a, b. The expected stops stay the same because the buttons are numbered
    // by row, so a button that kept its old place in the chain would show as a number out of
    // order.
    page->onReorder(2, 0);
    EXPECT_EQ(stops(), inOrder) << "moved by the page";
    ReorderableCardList* list = page->fileList();
    // The drop point is worked out from the cards' positions on screen, so the cards must first
    // stand below one another in their new order.
    ASSERT_TRUE(test::pumpUntil([list] { return list->card(2)->y() > list->card(1)->y() && list->card(1)->y() > list->card(0)->y(); }));
    // The lower half of the last card means behind it: c, a, b becomes a, b, c, which puts c at
    // row 2.
    ASSERT_TRUE(test::dropCard(*list, 0, test::cardPoint(*list, 2, test::CardPart::lowerHalf)));
    EXPECT_EQ(page->files().at(2).fileName, QStringLiteral("c.mp4"));
    EXPECT_EQ(stops(), inOrder) << "dropped";
}

TEST_F(VideoMorePagesTest, MergeFormatPickerSetsTheFormatAndTheOutputName)
{
    auto* page = place(new VideoMergePage(context()));
    waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4"))}));
    ResponsiveDialog* sheet = page->showFormatPicker();
    QCoreApplication::processEvents();
    // A sheet on the window's bottom edge.
    EXPECT_EQ(sheet->surface()->geometry().bottom(), sheet->height() - 1);
    auto* mkv = sheet->findChild<TintedBox*>(QStringLiteral("video_merge_format_mkv"));
    ASSERT_NE(mkv, nullptr);
    QTest::mouseClick(mkv, Qt::LeftButton);
    EXPECT_EQ(page->outputFormat(), QStringLiteral("mkv"));
    EXPECT_EQ(sheet->answer(), std::optional<bool>(true));
    auto* value = page->findChild<QLabel*>(QStringLiteral("video_merge_output_format_value"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("MKV"));
    runOnce(page);
    // The extension follows the chosen format although both inputs are mp4, and no number is added
    // because no input has that name.
    EXPECT_EQ(named(video.transcode.mergeVideos.requests().at(0).output_file()), QStringLiteral("merged_output.mkv"));
}

TEST_F(VideoMorePagesTest, WatermarksSendTheirKindWithTheFixedValues)
{
    auto* page = place(new VideoWatermarkPage(context(), QStringLiteral("text")));
    waitForTask(page->selectFile(input(QStringLiteral("movie.mov"))));
    page->setText(QStringLiteral("  "));  // white space counts as text
    EXPECT_TRUE(videoProcessButton(*page)->isEnabled());
    page->setText(QString());
    EXPECT_FALSE(videoProcessButton(*page)->isEnabled());
    page->setText(QStringLiteral("© 旅行"));
    // The request carries whole sizes, and the fraction is cut off, not rounded: 30.7 is sent as
    // 30.
    page->setFontSize(30.7);
    page->setPosition(40, 60);
    runOnce(page);
    const auto text = lastTranscode().text_watermark();
    EXPECT_EQ(text.text(), "© 旅行");
    EXPECT_EQ(text.font_size(), 30);
    // The colour and the opacity are not set anywhere in this test; they are the page's own
    // values.
    EXPECT_EQ(text.font_color(), "white");
    EXPECT_DOUBLE_EQ(text.opacity(), 0.8);
    EXPECT_EQ(std::pair(text.x(), text.y()), std::pair(40, 60));
    // The suffix goes before the extension, and the video's own mov is kept.
    EXPECT_EQ(named(lastTranscode().output_file()), QStringLiteral("movie_watermarked.mov"));

    page->setWatermarkType(QStringLiteral("video"));
    // The text entered before does not count for this kind: a second video has to be chosen before
    // the run is allowed.
    EXPECT_FALSE(videoProcessButton(*page)->isEnabled());
    picker->files = {{input(QStringLiteral("inset.mp4"))}};
    waitForTask(page->pickPipVideo());
    runOnce(page);
    // The inset's size is fixed by the page as well. The inset travels as the attachment file,
    // beside the main video.
    EXPECT_EQ(lastTranscode().pip().width(), 320);
    EXPECT_EQ(lastTranscode().pip().height(), 240);
    EXPECT_EQ(named(lastTranscode().attachment_file()), QStringLiteral("inset.mp4"));
    // Only the chosen kind goes into the request, although the page still holds the text.
    EXPECT_FALSE(lastTranscode().has_text_watermark());
    // The text kept while another kind was chosen.
    EXPECT_EQ(page->text(), QStringLiteral("© 旅行"));
}

// The marker stands x × 0.2, y × 0.2 logical pixels into the 16:9 frame whatever the video's size,
// text at half its font size, and follows every setting at once.
TEST_F(VideoMorePagesTest, WatermarkPreviewPlacesTheMarkerByTheSettings)
{
    auto* page = place(new VideoWatermarkPage(context(), QStringLiteral("text")));
    // There is nothing to draw on until a video is chosen, so the preview is null and must not be
    // used before.
    EXPECT_EQ(page->preview(), nullptr);
    waitForTask(page->selectFile(input(QStringLiteral("movie.mov"))));
    ASSERT_NE(page->preview(), nullptr);
    // Lets the new preview be laid out; its rectangles are measured right after this.
    QCoreApplication::processEvents();
    const QRectF frame = page->preview()->frameRect();
    EXPECT_NEAR(frame.width() / frame.height(), 16.0 / 9.0, 0.02);
    page->setPosition(100, 100);
    // 100 × 0.2 is 20 in each direction, counted from the frame's corner and not from the
    // widget's.
    EXPECT_EQ(page->preview()->markerRect().topLeft(), frame.topLeft() + QPointF(20, 20));
    page->setFontSize(24);
    EXPECT_EQ(page->preview()->markerFont().pixelSize(), 12);
    page->setText(QString());
    // With no text the marker shows wording of its own, so its place can still be seen, even
    // though such a watermark cannot be run.
    EXPECT_EQ(page->preview()->marker().text, QStringLiteral("水印文字"));
    page->setText(QString(400, u'长'));
    // However long the text, the marker takes at most 60% of the frame's width; the half pixel
    // allows for rounding.
    EXPECT_LE(page->preview()->markerRect().width(), frame.width() * 0.6 + 0.5);

    page->setWatermarkType(QStringLiteral("video"));
    // The preview is asked for again after the change of kind, not kept in a variable, so the test
    // holds whether or not the page makes a new one.
    ASSERT_NE(page->preview(), nullptr);
    EXPECT_EQ(page->preview()->marker().kind, QStringLiteral("video"));
    EXPECT_EQ(page->preview()->markerRect().size(), QSizeF(60, 40));
    // The position set for the text, 100 by 100, applies to the video marker too: again 20 pixels
    // in from the corner.
    EXPECT_EQ(page->preview()->markerRect().topLeft(), page->preview()->frameRect().topLeft() + QPointF(20, 20));
}

TEST_F(VideoMorePagesTest, TheInformationPageAsksOnlyWhenToldAndShowsTheStreams)
{
    auto* page = place(new VideoInfoPage(context()));
    // A missing entry and an unreadable one are told apart; neither is taken.
    waitForTask(page->selectFile(dir.filePath(QStringLiteral("gone.mp4"))));
    EXPECT_EQ(message(), QStringLiteral("Unable to read file information"));
    // The system's reason ("File name too long") is English whatever the language: the page
    // names the file in the tables' words.
    const QString tooLongName = QString(5000, u'x') + QStringLiteral(".mp4");
    waitForTask(page->selectFile(dir.filePath(tooLongName)));
    EXPECT_EQ(message(), QStringLiteral("读取 ") + tooLongName + QStringLiteral(" 时出错"));
    // Neither failed choice may leave a file behind.
    EXPECT_FALSE(page->chosenFile().has_value());
    waitForTask(page->selectFile(input()));
    // Choosing a video sends no request; the information is asked for only by the run below.
    EXPECT_TRUE(convert.videoInfo.getVideoInfo.requests().empty());
    EXPECT_FALSE(page->info().has_value());
    runOnce(page);
    EXPECT_EQ(page->summaryText(), QStringLiteral("1280×720 | H264 | Audio: AAC"));
    const auto rows = page->detailRows();
    const auto value = [&rows](const QString& label) {
        for (const auto& [l, v] : rows) {
            // A row with an empty value is passed over, and a label not found gives an empty
            // string, so a missing row fails the comparison instead of passing unseen.
            if (l == label && !v.isEmpty()) {
                return v;
            }
        }
        return QString();
    };
    EXPECT_EQ(value(QStringLiteral("Video bitrate")), QStringLiteral("2.5 Mbps"));
    EXPECT_EQ(value(QStringLiteral("Audio bitrate")), QStringLiteral("128 kbps"));
    EXPECT_EQ(value(QStringLiteral("Sample rate")), QStringLiteral("48.0 kHz"));
    EXPECT_EQ(value(QStringLiteral("Channels")), QStringLiteral("2 channels"));
    EXPECT_EQ(value(QStringLiteral("Frame rate")), QStringLiteral("30.00 fps"));
    EXPECT_EQ(value(QStringLiteral("Duration")), QStringLiteral("0m 12s"));

    // Success without info is a failure; the earlier information stays.
    vd::GetVideoInfoResponse empty;
    empty.set_success(true);
    // This reply is meant for the next request, so the run above has shown real information first
    // and there is something to keep.
    convert.videoInfo.getVideoInfo.pushSuccess(empty);
    runOnce(page);
    EXPECT_EQ(message(), QStringLiteral("Failed to get information"));
    EXPECT_TRUE(page->info().has_value());
    EXPECT_FALSE(page->isBusy());
}

TEST_F(VideoMorePagesTest, AttachmentToolsNeedBothFilesAndWriteBesideTheVideo)
{
    // The tool comes as an optional and is moved into the page, so it must be checked before that
    // and not used afterwards.
    auto tool = videoAttachmentTool(QStringLiteral("bgm"), service);
    ASSERT_TRUE(tool.has_value());
    auto* page = place(new VideoWithAttachmentPage(context(), std::move(*tool)));
    waitForTask(page->selectFile(input(QStringLiteral("talk.mkv"))));
    // The video alone is not enough; the button waits for the attachment.
    EXPECT_FALSE(videoProcessButton(*page)->isEnabled());
    page->setAttachment(input(QStringLiteral("music.mp3")));
    EXPECT_TRUE(videoProcessButton(*page)->isEnabled());
    runOnce(page);
    // The output takes its name and extension from the video, not from the music: talk.mkv gives
    // talk_processed.mkv.
    EXPECT_EQ(named(lastTranscode().output_file()), QStringLiteral("talk_processed.mkv"));
    EXPECT_EQ(lastTranscode().audio_op().op(), vd::AudioOpParams_Op_OP_ADD_BGM);
    // The volume was not set here, so 0.5 is what the tool starts with.
    EXPECT_DOUBLE_EQ(lastTranscode().audio_op().volume(), 0.5);
    EXPECT_EQ(feedback.state()->title, QStringLiteral("添加 complete"));

    vd::TranscodeResponse refused;
    // The call itself succeeds and the refusal stands in the response, so the page has to look at
    // the flag. No reason is given, hence the words for an unknown error.
    refused.set_success(false);
    video.transcode.transcode.pushSuccess(refused);
    runOnce(page);
    EXPECT_TRUE(message().startsWith(QStringLiteral("添加 failed: Unknown error"))) << message().toStdString();
    // An id that belongs to another kind of tool gives no attachment tool at all.
    EXPECT_FALSE(videoAttachmentTool(QStringLiteral("compress"), service).has_value());
}

}  // namespace
}  // namespace tolvane

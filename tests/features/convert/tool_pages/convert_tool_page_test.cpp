/*
 * Drives the single-file conversion page and the batch conversion page as real widgets, placed in
 * a themed window and backed by fake services on an in-process server. Picks, clicks and drops go
 * in at the widget end; the tests then read the request that reached the server, the files listed
 * and the texts, colours and geometry shown. Work runs asynchronously, so each step waits for its
 * task, its run or a condition before anything is checked. Scripted picker answers and special
 * replies are queued before the action that uses them.
 */
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/batch_convert/batch_convert_tool_page.h"
#include "features/convert/presentation/batch_convert/batch_file_tile.h"
#include "features/convert/presentation/tool_page/convert_tool_page.h"
#include "features/image_tools/presentation/widgets/kit_controls.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/tool_facades/video_grpc_service.h"

#include "testing/coro/held_workers.h"
#include "testing/coro/run_to_end.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Writes one byte and makes no folders, so tests that use subfolders call mkpath first.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The first list holds the input extensions, shown in this order in the pick area's "支持" line; the
// second holds the output formats, followed by the one chosen at the start.
const ConvertToolConfig kDocument{"文档转换", "通用文档格式转换", "description", {"docx", "pdf", "md", "txt", "rtf"},
                                  {"PDF", "DOCX", "TXT"}, "PDF"};
const ConvertToolConfig kGif{"GIF 转视频", "将 GIF 动画转换为视频", "video_file", {"gif"}, {"MP4"}, "MP4"};

// Holds the server, services, picker and theme for both kinds of page. Tests of the batch page put
// their own widget into `placed` and leave `page` null, so startButton() and shownMessage() are
// not for them.
class ConvertToolPageTest : public ::testing::Test {
protected:
    ConvertToolPageTest()
    {
        convert.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        // Sets up standing replies, so a run without a pushed reply succeeds.
        convert.serveDemo();
    }
    ~ConvertToolPageTest() override
    {
        // Deleting the page before draining keeps late replies from reaching a widget, and does so
        // while the services and the feedback it was given still exist.
        placed.reset();
        drainCalls(server, channels.channel);
    }

    // The placement takes over the page and deletes it. Tests that open a second page reset
    // `placed` first, so that the old page is gone before the new one is built.
    ConvertToolPage* open(const ConvertToolConfig& config)
    {
        page = new ConvertToolPage(config, feedback, picker, {video, advanced}, {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
        return page;
    }
    QPushButton* startButton() const { return page->findChild<QPushButton*>("convert_full_start_convert"); }
    // What the outcome card says.
    QString shownMessage() const
    {
        // There is no content until a run has ended or was refused; that case reads as a null
        // string.
        const std::optional<ToolResultContent> shown = page->run().shownEnd();
        return shown ? shown->message : QString();
    }

    FakeConvertServices convert;
    FakeNodeAgentServer server;
    // Tests reset the channel in here to play a missing node agent; the two services below look it
    // up through this object.
    SettableChannelProvider channels;
    VideoGrpcService video{channels};
    ConvertAdvancedGrpcService advanced{channels};
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // Borrowed from `placed`; it dangles after a reset until open() sets it again.
    ConvertToolPage* page = nullptr;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(ConvertToolPageTest, FormatsAndTypedNamesFollowTheChosenFormat)
{
    test::allowShownData({QStringLiteral("文档转换"), QStringLiteral("通用文档格式转换")});
    open({"t", "d", "video_file", {}, {"MP4", "AVI"}, ""});
    EXPECT_EQ(page->outputFormat(), "MP4");
    // With no file chosen there is no base name to build on, so "converted" stands in, with the
    // format in lower case as its extension.
    EXPECT_EQ(page->normalizedOutputFileName(), "converted.mp4");
    EXPECT_FALSE(startButton()->isEnabled());
    placed.reset();

    open(kDocument);
    // The test never writes notes.md: the proposed name and the output folder come from the picked
    // path alone.
    picker->files.append({dir.filePath("notes.md")});
    waitForTask(page->pickFile());
    EXPECT_EQ(page->outputFileName(), "notes_converted.pdf");
    EXPECT_EQ(page->outputFolder(), dir.path());
    // A change of format replaces the extension of the proposed name and leaves its base, so going
    // to DOCX and back to PDF restores the first name.
    page->updateOutputFormat("DOCX");
    EXPECT_EQ(page->outputFileName(), "notes_converted.docx");
    page->updateOutputFormat("PDF");
    // Four rules in turn: a missing extension is added; a matching one is kept in whatever case it
    // was typed; folders are cut off and a foreign extension is replaced; a blank name falls back
    // to the proposal.
    const std::pair<const char*, const char*> typed[] = {
        {"report", "report.pdf"}, {"report.PDF", "report.PDF"}, {"a/b/report.txt", "report.pdf"}, {"   ", "notes_converted.pdf"}};
    for (const auto& [name, expected] : typed) {
        page->setOutputFileName(name);
        EXPECT_EQ(page->normalizedOutputFileName(), expected) << name;
    }
}

TEST_F(ConvertToolPageTest, OutputNamesAreMadeFreeAndNeverTheInput)
{
    test::allowShownData({QStringLiteral("动画转换为视频"), QStringLiteral("将"), QStringLiteral("转视频")});
    // A document whose format keeps its extension: the typed name equals the input.
    touch(dir.filePath("notes.txt"));
    // Takes the first free number as well, so notes.txt has to go past notes_1.txt to notes_2.txt.
    touch(dir.filePath("notes_1.txt"));
    open({"t", "d", "description", {"txt"}, {"TXT"}, "TXT"});
    picker->files.append({dir.filePath("notes.txt")});
    waitForTask(page->pickFile());
    page->setOutputFileName("notes.txt");
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    // On failure the page's own reason goes into the test output.
    ASSERT_TRUE(page->outputPath()) << page->failure().value_or("").toStdString();
    const auto request = convert.document.convertDocument.requests().at(0);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("notes_2.txt"));
    EXPECT_EQ(request.target_format(), "txt");
    EXPECT_EQ(shownMessage(), "转换成功！已保存为 notes_2.txt");

    // A GIF goes to GIF-to-video; the proposed name already exists.
    touch(dir.filePath("anim.gif"));
    touch(dir.filePath("anim_converted.mp4"));
    // Removes the document page before the GIF page is opened; the files in `dir` stay for the
    // second half.
    placed.reset();
    open(kGif);
    picker->files.append({dir.filePath("anim.gif")});
    waitForTask(page->pickFile());
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    ASSERT_EQ(convert.video.gifToVideo.requests().size(), 1u);
    EXPECT_EQ(QString::fromStdString(convert.video.gifToVideo.requests().at(0).output_file()),
              dir.filePath("anim_converted_1.mp4"));
    // The page reports the numbered name it sent, not the name it had proposed.
    EXPECT_EQ(page->outputPath(), dir.filePath("anim_converted_1.mp4"));
}

TEST_F(ConvertToolPageTest, FailuresShowTheirTextAndKeepTheChoice)
{
    test::allowShownData({QStringLiteral("文档转换"), QStringLiteral("通用文档格式转换")});
    touch(dir.filePath("clip.mov"));
    open({"t", "d", "video_file", {}, {"MP4"}, "MP4"});
    picker->files.append({dir.filePath("clip.mov")});
    waitForTask(page->pickFile());

    // An empty reply has success unset and no error text, so the card shows the failure prefix
    // with the page's own "unknown error" wording.
    convert.video.convertVideo.pushSuccess({});
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    EXPECT_EQ(shownMessage(), "转换失败: 未知错误");
    EXPECT_FALSE(page->outputPath());

    convert.video.convertVideo.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    EXPECT_TRUE(page->failure());
    EXPECT_TRUE(shownMessage().startsWith("转换失败: "));
    // The chosen file survives both failures, so the user can start again without picking it anew.
    EXPECT_EQ(page->chosenFile(), dir.filePath("clip.mov"));
    EXPECT_FALSE(page->isBusy());

    placed.reset();
    // The channel goes before the next page is opened, so that page never sees a working service.
    channels.channel.reset();
    open(kDocument);
    picker->files.append({dir.filePath("a.docx")});
    waitForTask(page->pickFile());
    EXPECT_FALSE(page->startRun());  // refused at once, with its reason
    // startRun() returns false, yet the run still moves to failed, which is what lets the card
    // show the reason.
    EXPECT_EQ(page->run().status().phase, ToolRunPhase::failed);
    EXPECT_EQ(shownMessage(), "转换失败: node_agent 未连接：文档转换需要高级转换服务在线。");
    EXPECT_TRUE(convert.document.convertDocument.requests().empty());
}

// The pick area is one button that picks (this page takes no drops); once a file is chosen it
// names it and offers to change it, and the start button is offered only from then on.
TEST_F(ConvertToolPageTest, ThePickAreaPicksOnAClickAndThenNamesTheFile)
{
    test::allowShownData({QStringLiteral("文档转换"), QStringLiteral("通用文档格式转换")});
    touch(dir.filePath("notes.md"));
    open(kDocument);
    // The click further down aims at the middle of the area, so the layout has to be settled at a
    // known window size first.
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    auto* area = page->findChild<ToolFileInput*>(QStringLiteral("convert_full_pick_file"));
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->acceptDrops());
    EXPECT_FALSE(startButton()->isEnabled());
    EXPECT_TRUE(textsShown(page).contains(QStringLiteral("支持: docx, pdf, md, txt, rtf")));

    picker->files.append({dir.filePath("notes.md")});
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    // The click only starts the pick; its answer arrives through the event loop, so the test pumps
    // until the file is set.
    ASSERT_TRUE(pumpUntil([this] { return page->chosenFile().has_value(); }));
    EXPECT_EQ(page->chosenFile(), dir.filePath("notes.md"));
    QApplication::processEvents();
    auto* name = page->findChild<QWidget*>(QStringLiteral("convert_full_pick_file_file_name"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(textsShown(name).contains(QStringLiteral("notes.md")));
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("convert_full_pick_file_change_file")));
    // Named, the area stands as far in from its frame as it did empty.
    auto* named = name->parentWidget();
    // The padding belongs to the layout of the widget around the name, not to the name label.
    ASSERT_TRUE(named && named->layout());
    EXPECT_EQ(named->layout()->contentsMargins(), QMargins(24, 24, 24, 24));
    EXPECT_TRUE(startButton()->isEnabled());
    EXPECT_EQ(startButton()->text(), QStringLiteral("开始转换"));
}

// The pick area is quieter than the file card's own parts: a neutral 40 px glyph over a small
// title, 24 px in from its frame, and only as tall as what it holds.
TEST_F(ConvertToolPageTest, ThePickAreaIsQuieterThanTheFileCardsOwnParts)
{
    test::allowShownData({QStringLiteral("文档转换"), QStringLiteral("通用文档格式转换")});
    open(kDocument);
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    auto* area = page->findChild<ToolFileInput*>(QStringLiteral("convert_full_pick_file"));
    ASSERT_TRUE(area);
    // No minimum is forced on the area, so its height follows from its content.
    EXPECT_EQ(area->minimumHeight(), 0);
    QLabel* glyph = nullptr;
    QLabel* title = nullptr;
    // The labels have no names to look up here, so the glyph is known by its pixmap and the title
    // by its text.
    for (QLabel* label : area->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            glyph = label;
        } else if (label->text() == QStringLiteral("点击选择文件")) {
            title = label;
        }
    }
    ASSERT_TRUE(glyph && title);
    EXPECT_EQ(glyph->size(), QSize(40, 40));
    const QImage image = glyph->pixmap().toImage();
    // The edges of the glyph are blended and carry less alpha, so the most opaque pixel is taken
    // as its true tint. The scan goes by the size of the image, which can differ from the label's
    // 40 px on a scaled screen.
    QColor solid(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > solid.alpha()) {
                solid = image.pixelColor(x, y);
            }
        }
    }
    // rgb() leaves alpha out, so the comparison holds even if the strongest pixel is not fully
    // opaque.
    EXPECT_EQ(solid.rgb(), theme.colorScheme.onSurfaceVariant.rgb());
    EXPECT_EQ(title->font(), styleLook(&TextTheme::titleSmall, onSurface())(theme).font);
    const QLayout* inside = glyph->parentWidget()->layout();
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->contentsMargins(), QMargins(24, 24, 24, 24));
    // The inner widget fills the whole area, so the 24 px margins count from the area's own edge.
    EXPECT_EQ(glyph->parentWidget()->geometry(), area->rect());
}

// The batch page takes files dropped anywhere on it; its start button is offered only with files
// and no results on show (until "convert again"), asks for the output folder over the page, and
// its cancel shows only while a run goes.
TEST_F(ConvertToolPageTest, TheBatchPageTakesDropsAndOffersItsRunOnlyWhenItMayStart)
{
    test::allowShownData({QStringLiteral("批量视频转换"), QStringLiteral("一次性转换多个视频")});
    QDir().mkpath(dir.filePath("out"));
    QDir().mkpath(dir.filePath("in"));
    touch(dir.filePath("in/a.mp4"));
    // Its extension is not in the batch's input list, so dropping the folder must list a.mp4
    // alone.
    touch(dir.filePath("in/b.txt"));
    auto* batch = new BatchConvertToolPage({BatchConvertKind::video, "批量视频转换", "一次性转换多个视频", {"mp4"}, {"MP4"}, "MP4"},
                                           feedback, picker, {video, advanced}, {});
    placed = std::make_unique<ThemedPlacement>(batch, theme);
    // Both buttons are looked up by name at each call, so every check reads the button that stands
    // at that moment.
    const auto start = [batch] { return batch->findChild<QPushButton*>(QStringLiteral("convert_full_batch_start")); };
    const auto cancel = [batch] { return batch->findChild<QPushButton*>(QStringLiteral("convert_full_batch_cancel_convert")); };
    ASSERT_TRUE(start() && cancel());
    EXPECT_FALSE(start()->isEnabled()) << "no files";
    // isHidden() tells whether the button itself was hidden, whatever the state of the widgets
    // around it.
    EXPECT_TRUE(cancel()->isHidden());

    auto* target = batch->findChild<FileDropTarget*>();
    ASSERT_TRUE(target);
    // The events only point to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("in"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    // sendEvent() delivers at once, so the drag state can be checked on the next line.
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(batch->session().isDragging());
    // The zone holding the list is built once: the drag, the drop and the list are shown on it.
    const QPointer<ToolFileInput> held = batch->findChild<ToolFileInput*>(QStringLiteral("convert_full_batch_drop_zone"));
    const auto zone = [&held] { return held.data(); };
    ASSERT_TRUE(zone());
    EXPECT_TRUE(zone()->isDragging()) << "a drag over the page lights the zone";
    EXPECT_TRUE(textsShown(zone()).contains(QStringLiteral("释放以添加文件")));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    EXPECT_FALSE(batch->session().isDragging());
    // The folder is listed asynchronously after the drop, so the file turns up only while events
    // are pumped.
    ASSERT_TRUE(pumpUntil([batch] { return batch->session().files().size() == 1; }));
    ASSERT_TRUE(zone());
    EXPECT_FALSE(zone()->isDragging());
    EXPECT_TRUE(textsShown(zone()).contains(QStringLiteral("a.mp4"))) << "the zone holds the dropped file";
    EXPECT_EQ(batch->session().files().at(0)->name, QStringLiteral("a.mp4"));
    EXPECT_TRUE(start()->isEnabled());

    // The only file fails with this empty reply; a failed run counts as results on show just like
    // a good one.
    convert.video.convertVideo.pushSuccess({});
    picker->folders.append(dir.filePath("out"));
    start()->click();
    ASSERT_TRUE(tolvane::testing::runToEnd(batch->session().run()));
    ASSERT_EQ(picker->folderParents.size(), 1);
    EXPECT_EQ(picker->folderParents.at(0), batch) << "the output folder is asked for over the page";
    QApplication::processEvents();
    EXPECT_TRUE(batch->session().hasResults());
    EXPECT_FALSE(start()->isEnabled()) << "results on show";
    EXPECT_TRUE(cancel()->isHidden());
    // The start button follows at once, with no event processing in between.
    batch->session().resetResults();
    EXPECT_TRUE(start()->isEnabled()) << "after convert again";
}

// The batch page keeps each file's tile while the file is listed: a remove button takes away its
// own file, however many were removed before it, and only that file's tile; a file added gets a
// tile of its own, reached by Tab before the options and the start button; the options and the
// result card are the same widgets from one run to the next, the card's title in the colour of
// each outcome.
TEST_F(ConvertToolPageTest, TheBatchPageKeepsEachFilesTileAndItsPartsFromRunToRun)
{
    test::allowShownData({QStringLiteral("批量视频转换"), QStringLiteral("一次性转换多个视频")});
    QDir().mkpath(dir.filePath("out"));
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"}) {
        touch(dir.filePath(name));
    }
    auto* batch = new BatchConvertToolPage({BatchConvertKind::video, "批量视频转换", "一次性转换多个视频", {"mp4"}, {"MP4"}, "MP4"},
                                           feedback, picker, {video, advanced}, {});
    placed = std::make_unique<ThemedPlacement>(batch, theme);
    placed->view()->window()->resize(1280, 900);
    BatchConvertSession& session = batch->session();
    waitForTask(session.addFiles({dir.filePath("a.mp4"), dir.filePath("b.mp4"), dir.filePath("c.mp4")}));
    QApplication::processEvents();
    auto* view = batch->findChild<FileTileView*>(QStringLiteral("convert_full_batch_file_tiles"));
    ASSERT_NE(view, nullptr);
    // The view hands out its tiles through a general type; the cast reaches the typed rows with
    // their BatchFile, and gives null if another kind of tile is installed.
    auto* tiles = dynamic_cast<FileTiles<BatchFile>*>(view->tiles());
    ASSERT_NE(tiles, nullptr);
    const auto listed = [&session] {
        QStringList names;
        for (const auto& file : session.files()) {
            names << file->name;
        }
        return names;
    };
    // A click on the remove mark of the tile of `name`, where the tile stands now.
    const auto clickRemove = [view, tiles](const QString& name) {
        for (int row = 0; row < tiles->count(); ++row) {
            if (tiles->at(row).name == name) {
                // visualRect() answers in viewport coordinates, which is why the click goes to the
                // viewport. The place is worked out anew each time because rows move up after a
                // removal.
                const QRectF tile(view->visualRect(tiles->index(row)));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, BatchFileTile::removeArea(tile, view).center().toPoint());
                return;
            }
        }
        // Reached only when no row matched; without it a missing tile would pass as a click that
        // did nothing.
        ADD_FAILURE() << name.toStdString() << " has no tile";
    };
    const auto offersRemove = [view, tiles](int row) {
        return tiles->actionAreaAt(FileTileAction::remove, row, QRectF(view->visualRect(tiles->index(row)))).has_value();
    };
    EXPECT_EQ(tiles->actionTipAt(FileTileAction::remove, 0), QStringLiteral("移除 a.mp4")) << "the mark says what it removes";
    // Counted with three files listed and compared after two removals and one addition, when two
    // are listed. Equal counts show that tiles are drawn by the view and are not widgets of their
    // own.
    const int widgets = int(batch->findChildren<QWidget*>().size());

    clickRemove("a.mp4");
    EXPECT_EQ(listed(), QStringList({"b.mp4", "c.mp4"}));
    EXPECT_EQ(tiles->count(), 2) << "the removed file's tile goes";
    // b.mp4 moved from row 1 to row 0 when a.mp4 went, so a mark still bound to its old row would
    // miss it.
    clickRemove("b.mp4");
    EXPECT_EQ(listed(), QStringList({"c.mp4"})) << "the second file's mark removes it, not the one now in its place";

    waitForTask(session.addFiles({dir.filePath("d.mp4")}));
    ASSERT_EQ(tiles->count(), 2);
    EXPECT_EQ(tiles->at(1).name, QStringLiteral("d.mp4"));
    EXPECT_EQ(int(batch->findChildren<QWidget*>().size()), widgets) << "a file listed or removed made or took a widget";
    auto* quality = batch->findChild<SliderSettingTile*>(QStringLiteral("convert_full_batch_quality"));
    auto* start = batch->findChild<QPushButton*>(QStringLiteral("convert_full_batch_start"));
    ASSERT_TRUE(quality && start);
    const QList<QWidget*> stops = tabStopsBySection({batch});
    // A view that is no stop at all has index -1, which would slip through the "less than" checks
    // below.
    EXPECT_GE(stops.indexOf(view), 0);
    EXPECT_EQ(stops.count(view), 1) << "one stop for the whole list";
    EXPECT_LT(stops.indexOf(view), stops.indexOf(quality->slider())) << "the list is reached before the options";
    EXPECT_LT(stops.indexOf(view), stops.indexOf(start));
    // Turns null if the tile is rebuilt, so the later checks prove that the same widget lasts
    // through option changes and runs.
    const QPointer<SliderSettingTile> heldQuality = quality;
    session.setCopyStreams(true);
    EXPECT_TRUE(quality->isHidden()) << "copied streams take no quality";
    session.setCopyStreams(false);
    EXPECT_FALSE(quality->isHidden());
    EXPECT_TRUE(heldQuality);

    const auto title = [batch] { return batch->findChild<QLabel*>(QStringLiteral("convert_full_batch_result_message")); };
    const auto titleColour = [&title] { return title()->palette().color(QPalette::WindowText).rgb(); };
    picker->folders.append(dir.filePath("out"));
    // No reply was pushed, so both files get the demo reply and the run ends without failures.
    start->click();
    ASSERT_TRUE(tolvane::testing::runToEnd(session.run()));
    QApplication::processEvents();
    ASSERT_TRUE(title());
    // Should the card be rebuilt for the next run, this pointer would be null and no longer equal
    // the label found by name.
    const QPointer<QLabel> firstTitle = title();
    EXPECT_EQ(title()->text(), QStringLiteral("转换完成"));
    EXPECT_EQ(titleColour(), statusVisualOf(theme).success.rgb());
    EXPECT_FALSE(offersRemove(0)) << "a converted file's tile shows its status instead";
    EXPECT_EQ(tiles->at(0).status, BatchFileStatus::completed);
    // isVisible() is also false when a surrounding widget is hidden, so this holds whether the
    // tile or its whole section is taken away.
    EXPECT_FALSE(quality->isVisible()) << "no options while results are on show";

    session.resetResults();
    // Resetting the results brings the remove mark back on each of the two tiles, the converted
    // ones included.
    EXPECT_TRUE(offersRemove(0) && offersRemove(1));
    convert.video.convertVideo.pushSuccess({});  // an empty reply: the first file fails
    picker->folders.append(dir.filePath("out"));
    start->click();
    ASSERT_TRUE(tolvane::testing::runToEnd(session.run()));
    QApplication::processEvents();
    EXPECT_EQ(title(), firstTitle.data()) << "the card shows the next outcome in place";
    EXPECT_EQ(title()->text(), QStringLiteral("转换完成，存在失败项"));
    EXPECT_EQ(titleColour(), statusVisualOf(theme).warning.rgb()) << "a batch with failures is told in the warning colour";
    EXPECT_TRUE(heldQuality);
    EXPECT_EQ(tiles->count(), 2);
}

// The batch page left while it lists a folder, whichever way the folder came (either folder button,
// or dropped on the page): the listing ends after the page has gone and touches nothing of it (the
// page's blocks are scribbled meanwhile, so a read of them shows in any build), adds nothing and
// says nothing.
TEST_F(ConvertToolPageTest, TheBatchPageLeftWhileItListsAFolderIsNotTouchedAfterwards)
{
    for (const char* name : {"a.mp4", "b.mp4", "c.txt"}) {
        touch(dir.filePath(name));
    }
    // Makes an action that presses the button of that name. The ASSERT inside leaves only the
    // action, so the loop below still goes on to delete the page.
    const auto press = [](const char* key) {
        return [key](BatchConvertToolPage& page) {
            auto* button = page.findChild<QPushButton*>(QString::fromLatin1(key));
            ASSERT_NE(button, nullptr) << key;
            button->click();
        };
    };
    const QString folder = dir.path();
    struct Way {
        const char* name;
        std::function<void(BatchConvertToolPage&)> start;
    };
    // Each way has to start the listing and return without waiting for it, since the page is
    // deleted straight afterwards.
    const Way ways[] = {
        {"the header's folder button", press("convert_full_batch_pick_folder")},
        {"the empty list's folder button", press("convert_full_batch_empty_pick_folder")},
        {"a folder dropped on the page",
         [folder](BatchConvertToolPage& page) {
             auto* target = page.findChild<FileDropTarget*>();
             ASSERT_NE(target, nullptr);
             // Lives only until this action returns, while the listing is still held back, so the
             // paths must have been taken out during the drop.
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(folder)});
             QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(target, &enter);
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(target, &drop);
         }},
    };
    for (const Way& way : ways) {
        // Assigned, not appended: a dropped folder asks no question, and a leftover answer must
        // not carry over into the next way.
        picker->folders = {folder};
        auto* batch = new BatchConvertToolPage({BatchConvertKind::video, "批量视频转换", "一次性转换多个视频", {"mp4"}, {"MP4"}, "MP4"},
                                               feedback, picker, {video, advanced}, {});
        // The session lives inside the page; the guarded pointer shows later whether it went with
        // it.
        const QPointer<BatchConvertSession> session(&batch->session());
        {
            // Set up before the start so that the listing cannot run until release(). The order
            // below matters: start, delete the page, release, wait for the workers, then deliver
            // their answer.
            tolvane::testing::HeldWorkers held;
            way.start(*batch);
            // Begins just before the delete, so the page's own blocks are covered, and ends with
            // this scope, after the answer was delivered.
            tolvane::test::ScribbledFrees scribbled;
            delete batch;
            held.release();
            // The answer must be posted before the posted events are sent, or the late resume
            // would fall outside the scribbled stretch.
            QThreadPool::globalInstance()->waitForDone();
            // The listing's answer: the coroutine resumes here, the page's blocks still scribbled.
            QCoreApplication::sendPostedEvents();
        }
        EXPECT_TRUE(session.isNull()) << way.name;
        EXPECT_FALSE(feedback.state().has_value()) << way.name;
    }
}

// Saves pictures of the document page after a run and of the batch page before and after one. The
// fixed window size keeps pictures comparable between runs of the test.
TEST_F(ConvertToolPageTest, Screenshots)
{
    test::allowShownData({QStringLiteral("一次性转换多个视频"), QStringLiteral("批量视频转换"), QStringLiteral("文档转换"), QStringLiteral("通用文档格式转换")});
    touch(dir.filePath("notes.md"));
    open(kDocument);
    picker->files.append({dir.filePath("notes.md")});
    waitForTask(page->pickFile());
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_tool_document.png")));
    placed.reset();

    QDir().mkpath(dir.filePath("out"));
    for (const char* name : {"a.mp4", "b.mov", "c.mkv"}) {
        touch(dir.filePath(name));
    }
    auto* batch = new BatchConvertToolPage({BatchConvertKind::video, "批量视频转换", "一次性转换多个视频",
                                            {"mp4", "avi", "mkv", "mov", "flv", "wmv"}, {"MP4", "AVI", "MKV", "MOV", "WEBM"}, "MP4"},
                                           feedback, picker, {video, advanced}, {});
    placed = std::make_unique<ThemedPlacement>(batch, theme);
    // The folder also holds notes.md from the first half; the extension list leaves it out of the
    // batch.
    picker->folders.append(dir.path());
    waitForTask(batch->session().pickFolder(nullptr));
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_batch_video_ready.png")));
    auto* quality = batch->findChild<SliderSettingTile*>(QStringLiteral("convert_full_batch_quality"));
    ASSERT_NE(quality, nullptr);
    // Nine steps of 10 span 90, the distance between 10 and 100, the qualities where the CRF
    // mapping levels off at either end.
    EXPECT_EQ(quality->slider()->maximum(), 9) << "quality moves in steps of 10";
    // One of the three files fails, so the picture shows a mixed result.
    convert.video.convertVideo.pushSuccess({});
    picker->folders.append(dir.filePath("out"));
    ASSERT_TRUE(batch->session().process(nullptr));
    ASSERT_TRUE(tolvane::testing::runToEnd(batch->session().run()));
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_batch_video_results.png")));
}

// In English the batch page reads in English with its files listed, after a run, and without a
// node agent: buttons, options, the result card, the file count and the missing-service banner.
// (Its title and line come from the navigation, here given in English.)
TEST_F(ConvertToolPageTest, InEnglishTheBatchPageShowsNoChineseText)
{
    // The table is in force for the whole process, and is set before the page is built so that its
    // first texts are already English.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Resets the table in a destructor because a failed ASSERT returns early; later tests would
    // otherwise run with the English texts.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    QDir().mkpath(dir.filePath("out"));
    for (const char* name : {"a.mp4", "b.mov"}) {
        touch(dir.filePath(name));
    }
    const BatchConvertConfig config{BatchConvertKind::video, "Batch video conversion", "Convert many videos at once",
                                    {"mp4", "mov"}, {"MP4", "MKV"}, "MP4"};
    auto* batch = new BatchConvertToolPage(config, feedback, picker, {video, advanced}, {});
    placed = std::make_unique<ThemedPlacement>(batch, theme);
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    // Joining the texts found puts the offending ones into the failure message, where a plain yes
    // or no would hide them.
    EXPECT_EQ(chineseTextsShown(batch).join(QStringLiteral(" | ")).toStdString(), "") << "empty";
    picker->folders.append(dir.path());
    waitForTask(batch->session().pickFolder(nullptr));
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(batch).join(QStringLiteral(" | ")).toStdString(), "") << "files listed";
    // The first of the two files fails, so the result card has to show its wording for a batch
    // with failures in English too.
    convert.video.convertVideo.pushSuccess({});
    picker->folders.append(dir.filePath("out"));
    ASSERT_TRUE(batch->session().process(nullptr));
    ASSERT_TRUE(tolvane::testing::runToEnd(batch->session().run()));
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(batch).join(QStringLiteral(" | ")).toStdString(), "") << "after the run";
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_batch_video_en.png")));
    placed.reset();

    // Taken away only after the first page is gone, so the second one is built without a service
    // and shows the banner from the start.
    channels.channel.reset();
    auto* offline = new BatchConvertToolPage(config, feedback, picker, {video, advanced}, {});
    placed = std::make_unique<ThemedPlacement>(offline, theme);
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(offline).join(QStringLiteral(" | ")).toStdString(), "") << "without a node agent";
}

}  // namespace
}  // namespace tolvane::test

#include "features/convert/presentation/format_detection/detection_views.h"
#include "features/convert/presentation/format_detection/extension_fix_dialog.h"
#include "features/convert/presentation/format_detection/format_detection_page.h"

#include "testing/coro/held_workers.h"
#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray kJpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01", 16);

class FormatDetectionPageTest : public ::testing::Test {
protected:
    FormatDetectionPageTest()
    {
        page = new FormatDetectionPage(feedback, picker, {});
        page->setPreviewConfirmation([this](QWidget*, QList<ExtensionFixPreview> previews) -> QCoro::Task<bool> {
            shownPreviews = previews;
            co_return confirm;
        });
        placed = std::make_unique<ThemedPlacement>(page, theme);
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    FormatDetectionPage* page;
    std::unique_ptr<ThemedPlacement> placed;
    QList<ExtensionFixPreview> shownPreviews;
    bool confirm = true;
};

TEST_F(FormatDetectionPageTest, AddingSkipsRepeatsAndExcludedNames)
{
    writeBytes(dir.filePath("a.png"), kJpeg);
    writeBytes(dir.filePath(".DS_Store"), "x");
    writeBytes(dir.filePath(".hidden"), "x");
    waitForTask(page->addFiles({dir.filePath("a.png"), dir.filePath("a.png"), dir.filePath(".DS_Store"), dir.filePath(".hidden")}));
    ASSERT_EQ(page->files().size(), 1);
    EXPECT_EQ(page->files()[0].size, 16);
    page->config().excludeHidden = false;
    waitForTask(page->addFiles({dir.filePath("a.png"), dir.filePath(".DS_Store"), dir.filePath(".hidden")}));
    EXPECT_EQ(page->files().size(), 2);
}

// A cleared list keeps no room for the thousands of files it may have held.
TEST_F(FormatDetectionPageTest, AClearKeepsNoRoomForTheFiles)
{
    QStringList paths;
    for (int index = 0; index < 40; ++index) {
        paths << dir.filePath(QStringLiteral("p%1.png").arg(index));
        writeBytes(paths.last(), kJpeg);
    }
    waitForTask(page->addFiles(paths.mid(0, 15)));
    waitForTask(page->addFiles(paths.mid(15)));
    ASSERT_EQ(page->files().size(), paths.size());
    page->clearFiles();
    EXPECT_EQ(page->files().size(), 0);
    EXPECT_EQ(page->files().capacity(), 0);
}

// Files dragged over the page light the area holding the list, which says to release them; a
// drag that leaves or ends in a drop puts it out again, and the dropped files join the list it
// holds. The area is only the list's frame: it picks nothing on a click or a key.
TEST_F(FormatDetectionPageTest, FilesDroppedOnThePageJoinTheListAndLightItsAreaOnlyWhileDragged)
{
    // The page takes drops anywhere on it through its drop target.
    auto* dropTarget = page->findChild<FileDropTarget*>();
    ASSERT_NE(dropTarget, nullptr);
    writeBytes(dir.filePath("a.png"), kJpeg);
    writeBytes(dir.filePath("b.jpg"), kJpeg);
    placed->window()->resize(1000, 700);
    QApplication::processEvents();
    // Looked up each time: the area must stay the page's one list area through every change.
    const auto area = [this] { return page->findChild<ToolFileInput*>(QStringLiteral("convert_lite_detection_list")); };
    // Grabbed first: the grab lets pending work run.
    const auto edgeColour = [&] {
        const QImage shot = placed->frame();
        return shot.pixelColor(area()->mapTo(placed->window(), QPoint(area()->width() / 2, 0)));
    };
    const QString release = QStringLiteral("释放以添加文件");
    ASSERT_TRUE(area());
    EXPECT_FALSE(area()->isDragging());
    EXPECT_NE(edgeColour(), theme.colorScheme.primary);
    EXPECT_EQ(area()->focusPolicy(), Qt::NoFocus) << "the area itself picks nothing";

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent notFiles(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(dropTarget, &notFiles);
    EXPECT_FALSE(notFiles.isAccepted());
    EXPECT_FALSE(area()->isDragging()) << "a drag of no files lights nothing";

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("a.png")), QUrl::fromLocalFile(dir.filePath("b.jpg"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(dropTarget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    ASSERT_TRUE(area());
    EXPECT_TRUE(area()->isDragging());
    EXPECT_EQ(edgeColour(), theme.colorScheme.primary) << "its frame is lit";
    EXPECT_TRUE(textsShown(area()).contains(release));
    QDragLeaveEvent leave;
    QApplication::sendEvent(dropTarget, &leave);
    ASSERT_TRUE(area());
    EXPECT_FALSE(area()->isDragging()) << "a drag that leaves puts it out";
    EXPECT_NE(edgeColour(), theme.colorScheme.primary);
    EXPECT_FALSE(textsShown(area()).contains(release));

    QDragEnterEvent again(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(dropTarget, &again);
    ASSERT_TRUE(area()->isDragging());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(dropTarget, &drop);
    ASSERT_TRUE(area());
    EXPECT_FALSE(area()->isDragging()) << "a drop puts it out";
    EXPECT_FALSE(textsShown(area()).contains(release));
    // The files are measured away from the page, which shows them once they join the list.
    ASSERT_TRUE(pumpUntil([this] { return page->files().size() == 2; }));
    EXPECT_EQ(page->files()[0].name, QStringLiteral("a.png"));
    EXPECT_EQ(page->files()[1].name, QStringLiteral("b.jpg"));
    ASSERT_TRUE(area());
    ASSERT_NE(area()->findChild<FileTileView*>(), nullptr);
    EXPECT_EQ(area()->findChild<FileTileView*>()->tiles()->count(), 2) << "the area holds the dropped files' tiles";
    EXPECT_FALSE(area()->isDragging());
    EXPECT_NE(edgeColour(), theme.colorScheme.primary);
    EXPECT_EQ(area()->focusPolicy(), Qt::NoFocus);
}

// The page stands on the tool page frame: its back button keeps its key and goes back, its own
// buttons sit in the frame's bar, and the bar at its foot is one, never stacked under another.
TEST_F(FormatDetectionPageTest, StandsOnTheToolPageFrameWithOneBottomBar)
{
    int backs = 0;
    auto* own = new FormatDetectionPage(feedback, picker, [&backs] { ++backs; });
    ThemedPlacement shown(own, theme);
    auto* frame = own->findChild<ToolPageFrame*>();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->backButton()->objectName(), QStringLiteral("convert_lite_detection_back"));
    frame->backButton()->click();
    EXPECT_EQ(backs, 1);
    auto* clear = own->findChild<QWidget*>(QStringLiteral("convert_lite_detection_clear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(frame->appBar()->isAncestorOf(clear));
    EXPECT_TRUE(frame->appBar()->isAncestorOf(own->findChild<QWidget*>(QStringLiteral("convert_lite_detection_config"))));
    EXPECT_TRUE(clear->isHidden());  // nothing to clear yet

    writeBytes(dir.filePath("photo.png"), kJpeg);
    waitForTask(own->addFiles({dir.filePath("photo.png")}));
    ASSERT_TRUE(own->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(own->run()));
    EXPECT_FALSE(clear->isHidden());
    EXPECT_EQ(own->findChildren<QWidget*>(QStringLiteral("convert_lite_detection_bottom_bar")).size(), 1);
    ASSERT_NE(frame->bottomBar(), nullptr);
    EXPECT_EQ(frame->bottomBar()->objectName(), QStringLiteral("convert_lite_detection_bottom_bar"));
    auto* again = own->findChild<QWidget*>(QStringLiteral("convert_lite_detection_reset"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisibleTo(own));
}

TEST_F(FormatDetectionPageTest, AnalysisThenRepairOfTwoFilesWithOneTarget)
{
    QDir(dir.path()).mkpath("d");
    writeBytes(dir.filePath("d/photo.png"), kJpeg);
    writeBytes(dir.filePath("d/photo.gif"), kJpeg);
    writeBytes(dir.filePath("d/fine.jpg"), kJpeg);
    picker->folders.append(dir.filePath("d"));
    waitForTask(page->pickFolder());
    ASSERT_EQ(page->files().size(), 3);
    ASSERT_TRUE(page->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    EXPECT_TRUE(page->hasAnalyzed());
    const DetectionSummary summary = DetectionSummary::fromFiles(page->files());
    EXPECT_EQ(summary.fixable, 2);
    auto* summaryCard = page->findChild<QWidget*>("convert_lite_detection_summary");
    ASSERT_TRUE(summaryCard && summaryCard->isVisibleTo(page));

    waitForTask(page->fixAllExtensions());
    ASSERT_EQ(shownPreviews.size(), 2);
    EXPECT_EQ(shownPreviews[0].targetPath, shownPreviews[1].targetPath);  // both plan photo.jpg
    EXPECT_EQ(feedback.state()->message, QStringLiteral("扩展名修复完成：成功 1 个，失败 1 个"));
    int failed = 0;
    for (const DetectionFile& file : page->files()) {
        if (file.status == DetectionFileStatus::failed) {
            ++failed;
            EXPECT_EQ(file.error, QStringLiteral("目标文件已存在，请重新生成修复预览"));
        }
    }
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("d/photo.jpg")));

    page->resetAnalysis();
    EXPECT_FALSE(page->hasAnalyzed());
    for (const DetectionFile& file : page->files()) {
        EXPECT_EQ(file.status, DetectionFileStatus::pending);
    }
}

// The list cleared while the repair plans its previews (the clear stays offered meanwhile): a file
// taken off the list is neither offered for repair nor renamed, and nothing is said.
TEST_F(FormatDetectionPageTest, FilesClearedWhileTheirRepairIsPlannedAreLeftAlone)
{
    writeBytes(dir.filePath("photo.png"), kJpeg);
    writeBytes(dir.filePath("picture.gif"), kJpeg);
    waitForTask(page->addFiles({dir.filePath("photo.png"), dir.filePath("picture.gif")}));
    ASSERT_TRUE(page->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    ASSERT_EQ(DetectionSummary::fromFiles(page->files()).fixable, 2);
    auto* clear = page->findChild<QPushButton*>(QStringLiteral("convert_lite_detection_clear"));
    ASSERT_NE(clear, nullptr);
    auto held = std::make_unique<tolvane::testing::HeldWorkers>();
    QCoro::Task<void> fixing = page->fixAllExtensions();  // its first preview waits for a worker
    clear->click();
    held.reset();
    waitForTask(std::move(fixing));
    EXPECT_TRUE(shownPreviews.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("photo.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("picture.gif")));
    EXPECT_FALSE(feedback.state().has_value());
}

TEST_F(FormatDetectionPageTest, CancelledPreviewRenamesNothingAndFiltersShowTheirMessage)
{
    writeBytes(dir.filePath("photo.png"), kJpeg);
    waitForTask(page->addFiles({dir.filePath("photo.png")}));
    ASSERT_TRUE(page->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    confirm = false;
    waitForTask(page->fixAllExtensions());
    EXPECT_TRUE(QFile::exists(dir.filePath("photo.png")));
    EXPECT_FALSE(feedback.state().has_value());

    const auto noMatchShown = [this] {
        const auto* message = page->findChild<QWidget*>("convert_lite_detection_no_match");
        return message && message->isVisibleTo(page);
    };
    page->setFilter(DetectionFilterType::unknown);
    EXPECT_TRUE(noMatchShown());
    page->clearFiles();
    writeBytes(dir.filePath("other.txt"), "hello");
    waitForTask(page->addFiles({dir.filePath("other.txt")}));
    EXPECT_TRUE(noMatchShown());
    page->setFilter(DetectionFilterType::all);
    EXPECT_FALSE(noMatchShown());
}

// The settings dialog keeps the switch's new state only when confirmed; Cancel and Escape leave the
// setting as it was. The repair preview answers yes only for its confirming button.
TEST_F(FormatDetectionPageTest, TheDialogsTakeAChoiceOnlyWhenConfirmed)
{
    const auto shown = [this](const char* key) {
        return page->window()->findChild<ResponsiveDialog*>(QString::fromLatin1(key));
    };
    struct Answer {
        const char* name;
        const char* button;  // none: Escape
        bool confirms;
    };
    const Answer answers[] = {{"confirmed", "confirm", true}, {"cancelled", "cancel", false}, {"escaped", nullptr, false}};
    const auto give = [](ResponsiveDialog* dialog, const Answer& answer, const char* confirmKey) {
        if (!answer.button) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        if (answer.confirms) {
            dialog->findChild<QPushButton*>(QString::fromLatin1(confirmKey))->click();
            return;
        }
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("取消")) {
                button->click();
            }
        }
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        page->config().excludeHidden = true;
        page->findChild<QToolButton*>(QStringLiteral("convert_lite_detection_config"))->click();
        ResponsiveDialog* settings = shown("convert_lite_detection_config_dialog");
        ASSERT_TRUE(settings);
        settings->findChild<AppSwitch*>()->click();
        give(settings, answer, "convert_lite_detection_config_ok");
        EXPECT_EQ(page->config().excludeHidden, !answer.confirms);
        ASSERT_TRUE(pumpUntil([&] { return !shown("convert_lite_detection_config_dialog"); }));

        auto asking = showFixPreviewDialog(page, {ExtensionFixPreview{}});
        ResponsiveDialog* preview = shown("convert_lite_detection_fix_dialog");
        ASSERT_TRUE(preview);
        give(preview, answer, "convert_lite_detection_fix_all");
        EXPECT_EQ(waitForTask(std::move(asking)), answer.confirms);
        ASSERT_TRUE(pumpUntil([&] { return !shown("convert_lite_detection_fix_dialog"); }));
    }
}

// The page's widgets as they stand, to tell which an action took away (deleted, or out of the
// page) once its deferred deletions ran.
class PageWidgets {
public:
    explicit PageWidgets(QWidget* page) : page_(page)
    {
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            held_.append({widget, QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName()});
        }
    }
    QStringList gone() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (const auto& [widget, name] : held_) {
            if (widget.isNull() || !page_->isAncestorOf(widget)) {
                names << name;
            }
        }
        return names;
    }

private:
    QPointer<QWidget> page_;
    QList<std::pair<QPointer<QWidget>, QString>> held_;
};

// Once the files are listed, no setting, run, drag or switch takes a widget away: the tiles, the
// side panel's details and summary and the bar are set to each new state in place. Removing a file
// takes its own tile alone, and the other files keep theirs.
TEST_F(FormatDetectionPageTest, ListedFilesKeepEveryPartThroughSettingsRunsAndSwitches)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    placed->window()->resize(1280, 900);
    writeBytes(dir.filePath("photo.png"), kJpeg);
    writeBytes(dir.filePath("notes.txt"), "hello there");
    writeBytes(dir.filePath("blob"), QByteArray("\x7F" "ELF\x02\x01", 6));
    waitForTask(page->addFiles({dir.filePath("photo.png"), dir.filePath("notes.txt"), dir.filePath("blob")}));
    QApplication::processEvents();
    FileTileView* view = page->findChild<FileTileView*>(QStringLiteral("convert_lite_detection_tiles"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->tiles()->count(), 3);
    const auto press = [this](const QString& key) {
        auto* button = page->findChild<QAbstractButton*>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        ASSERT_TRUE(button->isVisibleTo(page)) << key.toStdString();
        button->click();
    };
    const auto tapTile = [&](int index) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->tiles()->index(index)).center());
    };
    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(dir.filePath("photo.png"))});
    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"a drag over the page",
         [&] {
             QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, {});
             QApplication::sendEvent(page->findChild<FileDropTarget*>(), &enter);
         }},
        {"the drag leaving",
         [&] {
             QDragLeaveEvent leave;
             QApplication::sendEvent(page->findChild<FileDropTarget*>(), &leave);
         }},
        {"a tile chosen", [&] { tapTile(1); }},
        {"another tile chosen", [&] { tapTile(0); }},
        {"the details closed", [&] { press(QStringLiteral("convert_lite_detection_detail_close")); }},
        {"the check run to its end",
         [&] {
             ASSERT_TRUE(page->startAnalyze());
             ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
         }},
        {"the mismatch count chosen", [&] { press(QStringLiteral("convert_lite_detection_count_mismatch")); }},
        {"a filter no file matches", [&] { page->setFilter(DetectionFilterType::failed); }},
        {"the filter cleared there", [&] { press(QStringLiteral("convert_lite_detection_clear_filter")); }},
        {"a checked file chosen", [&] { tapTile(2); }},
        {"the settings confirmed",
         [&] {
             press(QStringLiteral("convert_lite_detection_config"));
             auto* dialog = page->window()->findChild<ResponsiveDialog*>(QStringLiteral("convert_lite_detection_config_dialog"));
             ASSERT_NE(dialog, nullptr);
             dialog->findChild<QPushButton*>(QStringLiteral("convert_lite_detection_config_ok"))->click();
             QApplication::processEvents();
         }},
        {"English",
         [&] {
             setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
             retranslateWidgets(QApplication::allWidgets());
         }},
        {"the dark theme", [&] { placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }},
        {"the light theme again", [&] { placed->setTheme(theme); }},
        {"the check reset", [&] { press(QStringLiteral("convert_lite_detection_reset")); }},
        {"the check run again",
         [&] {
             ASSERT_TRUE(page->startAnalyze());
             ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
         }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        const PageWidgets before(page);
        action.act();
        QApplication::processEvents();
        EXPECT_EQ(before.gone().join(QStringLiteral(", ")).toStdString(), "");
    }
    // The details of the file chosen last follow its new result; the summary counts the files.
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("convert_lite_detection_detail"))->isVisibleTo(page));
    EXPECT_TRUE(textsShown(page).contains(QStringLiteral("3 files"))) << textsShown(page).join(" | ").toStdString();
    // Shown in English, a count keeps its key: a key names the filter, not the words on it.
    EXPECT_NE(page->findChild<QPushButton*>(QStringLiteral("convert_lite_detection_count_mismatch")), nullptr);

    page->resetAnalysis();
    const QString first = page->files().at(0).path;
    const QString last = page->files().at(2).path;
    const PageWidgets before(page);
    const QRectF second(view->visualRect(view->tiles()->index(1)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, DetectionFileTile::removeArea(second).center().toPoint());
    QApplication::processEvents();
    EXPECT_EQ(before.gone().join(", ").toStdString(), "") << "a removal takes no widget";
    ASSERT_EQ(page->files().size(), 2);
    EXPECT_EQ(view->tiles()->keyAt(0), first);
    EXPECT_EQ(view->tiles()->keyAt(1), last);
}

// The start button is worded again at every change of the page: after a switch of language, in
// the new language, not in the words the run was given in the one before.
TEST_F(FormatDetectionPageTest, TheStartButtonKeepsTheLanguageInForceAfterASwitch)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    auto* chinese = new FormatDetectionPage(feedback, picker, {});
    ThemedPlacement shown(chinese, theme);
    writeBytes(dir.filePath("notes.txt"), "hello there");
    waitForTask(chinese->addFiles({dir.filePath("notes.txt")}));
    auto* start = chinese->findChild<QPushButton*>(QStringLiteral("convert_lite_detection_start"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("开始诊断"));
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_EQ(start->text(), QStringLiteral("Start check"));
    chinese->setFilter(DetectionFilterType::all);
    EXPECT_EQ(start->text(), QStringLiteral("Start check")) << "after a change";
    ASSERT_TRUE(chinese->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(chinese->run()));
    EXPECT_EQ(start->text(), QStringLiteral("Start check")) << "after a run";
}

// The colours of a file's category and of the check's counts are the theme's in force where they
// are painted, in a dark theme too and across a switch (made apart from the page, they took a
// light theme of their own).
TEST_F(FormatDetectionPageTest, CategoryAndCountColoursAreTheThemesInForce)
{
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    ASSERT_NE(statusVisualOf(dark).info, statusVisualOf(theme).info);
    placed->setTheme(dark);
    writeBytes(dir.filePath("notes.txt"), "hello there");
    waitForTask(page->addFiles({dir.filePath("notes.txt")}));
    QApplication::processEvents();
    // The tile of the document, which paints its category's icon.
    auto* icon = page->findChild<FileTileView*>(QStringLiteral("convert_lite_detection_tiles"));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->tiles()->count(), 1);
    const auto drawsIn = [](QWidget* widget, const QColor& colour) {
        const QImage shot = widget->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y).rgb() == colour.rgb()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(drawsIn(icon, statusVisualOf(dark).info)) << "a document's icon in the dark theme";
    placed->setTheme(theme);
    QApplication::processEvents();
    EXPECT_TRUE(drawsIn(icon, statusVisualOf(theme).info)) << "and in the light one after a switch";
}

}  // namespace
}  // namespace tolvane::test

namespace tolvane::test {
namespace {

TEST_F(FormatDetectionPageTest, Screenshot)
{
    writeBytes(dir.filePath("photo.png"), kJpeg);
    writeBytes(dir.filePath("notes.txt"), "hello there");
    writeBytes(dir.filePath("blob"), QByteArray("\x7F" "ELF\x02\x01", 6));
    waitForTask(page->addFiles({dir.filePath("photo.png"), dir.filePath("notes.txt"), dir.filePath("blob")}));
    ASSERT_TRUE(page->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_format_detection.png")));
}

// In English the page reads in English while empty and with its files listed: the bar, the
// header, the drop area, the file tiles and the action row.
TEST_F(FormatDetectionPageTest, InEnglishThePageShowsNoChineseTextBeforeTheCheck)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* english = new FormatDetectionPage(feedback, picker, {});
    ThemedPlacement shown(english, theme);
    shown.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "empty";
    writeBytes(dir.filePath("photo.png"), kJpeg);
    writeBytes(dir.filePath("notes.txt"), "hello there");
    waitForTask(english->addFiles({dir.filePath("photo.png"), dir.filePath("notes.txt")}));
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "files listed";
    EXPECT_TRUE(saveTestScreenshot(shown.frame(), QStringLiteral("convert_format_detection_en.png")));
}

// The empty state's hint wraps within the page's width and shows every line it takes, in both
// languages, wide and narrow (laid out at its one-line width it cut its second line).
TEST_F(FormatDetectionPageTest, TheEmptyHintShowsEveryLineItTakes)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    for (const auto language : {brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_EN_US}) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        auto* shownPage = new FormatDetectionPage(feedback, picker, {});
        ThemedPlacement shown(shownPage, theme);
        for (const int width : {1280, 640, 420}) {
            shown.view()->window()->resize(width, 900);
            QApplication::processEvents();
            auto* hint = shownPage->findChild<QLabel*>(QStringLiteral("convert_lite_detection_empty_hint"));
            ASSERT_NE(hint, nullptr);
            EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << int(language) << " at " << width;
            EXPECT_GE(hint->width(), std::min(hint->sizeHint().width(), shownPage->width() / 2)) << int(language) << " at " << width;
        }
    }
}

// After the check the names of the found formats and their categories read in the page's
// language, in the tiles, the summary's groups and the details, and follow a switch back.
TEST_F(FormatDetectionPageTest, FoundFormatsAndCategoriesReadInTheLanguageAndFollowASwitch)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* english = new FormatDetectionPage(feedback, picker, {});
    ThemedPlacement shown(english, theme);
    shown.view()->window()->resize(1280, 900);
    writeBytes(dir.filePath("photo.png"), kJpeg);
    writeBytes(dir.filePath("notes.txt"), "hello there");
    writeBytes(dir.filePath("blob"), QByteArray("\x7F" "ELF\x02\x01", 6));
    waitForTask(english->addFiles({dir.filePath("photo.png"), dir.filePath("notes.txt"), dir.filePath("blob")}));
    ASSERT_TRUE(english->startAnalyze());
    ASSERT_TRUE(tolvane::testing::runToEnd(english->run()));
    QApplication::processEvents();
    const auto expectShown = [english](std::initializer_list<const char*> seen) {
        const QStringList texts = textsShown(english);
        for (const char* text : seen) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << ": " << texts.join(" | ").toStdString();
        }
    };
    // The summary groups by category; a file's details replace it.
    expectShown({"JPEG image", "Plain text", "Binary file", "Image: 1", "Document: 1"});
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "summary";
    english->selectFile(0);
    QApplication::processEvents();
    expectShown({"JPEG image", "Image"});
    // The details fill the side panel instead of a strip at its top.
    const auto* side = english->findChild<QWidget*>(QStringLiteral("convert_lite_detection_side_panel"));
    const auto* details = english->findChild<QWidget*>(QStringLiteral("convert_lite_detection_detail"));
    ASSERT_TRUE(side && details);
    EXPECT_GT(details->height(), side->height() * 9 / 10);
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "details";
    EXPECT_TRUE(saveTestScreenshot(shown.frame(), QStringLiteral("convert_format_detection_checked_en.png")));

    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    retranslateWidgets(QApplication::allWidgets());
    expectShown({"JPEG 图片", "纯文本", "二进制文件", "图片"});
}

}  // namespace
}  // namespace tolvane::test

#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/image_convert/image_convert_page.h"

#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/labels/format_utils.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QCoro/QCoroFuture>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

class OfflineExecutor : public AdvancedImageConvertExecutor {
public:
    bool isAvailable() const override { return false; }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString, int, QString) override
    {
        co_return AdvancedImageConvertResult{};
    }
};

class ImageConvertPageTest : public ::testing::Test {
protected:
    ImageConvertPageTest()
    {
        QImage image(4, 3, QImage::Format_RGB888);
        image.fill(Qt::red);
        image.save(dir.filePath("photo.jpeg"), "JPEG");
        page = new ImageConvertPage(feedback, picker, std::make_shared<OfflineExecutor>(), {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
    }

    QLineEdit* nameField() const { return page->findChild<QLineEdit*>("convert_lite_image_output_file_name"); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    ImageConvertPage* page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(ImageConvertPageTest, NamesFollowTheInputAndTheFormat)
{
    // The start, at the settings' foot, is offered once there is a file.
    const auto startOffered = [this] {
        auto* start = page->findChild<QPushButton*>("convert_lite_start_image_convert");
        return start != nullptr && !start->isHidden();
    };
    EXPECT_FALSE(startOffered());
    picker->files.append({dir.filePath("photo.jpeg")});
    waitForTask(page->pickFile());
    EXPECT_EQ(picker->askedExtensions.first(), QStringList({"png", "jpg", "jpeg", "bmp", "tiff", "tif", "gif", "webp"}));
    ASSERT_TRUE(nameField());
    EXPECT_TRUE(startOffered());
    EXPECT_EQ(nameField()->text(), QStringLiteral("photo_converted.png"));
    EXPECT_EQ(page->outputFolder(), dir.path());
    page->updateTargetFormat("WEBP");
    EXPECT_EQ(nameField()->text(), QStringLiteral("photo_converted.webp"));

    page->updateTargetFormat("JPG");
    page->setOutputFileName("some/folder/holiday");
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    ASSERT_TRUE(page->run().result());
    ASSERT_TRUE(page->run().result()->success) << page->run().result()->error.value_or("").toStdString();
    EXPECT_EQ(page->outputPath(), dir.filePath("holiday.jpg"));
    auto* card = page->findChild<ToolResultCard*>("convert_lite_image_result_card");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->findChild<QPushButton*>("convert_result_open_file"));
    // A screen reader names the card a conversion's result with what it says.
    EXPECT_EQ(card->accessibleName(), QStringLiteral("转换结果：") + card->content().message);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("图片转换完成"));

    // A name of the dot and an accepted extension passes the zone but not the policy.
    waitForTask(page->selectFile(dir.filePath(".png")));
    EXPECT_EQ(page->chosenFile(), dir.filePath("photo.jpeg"));
    EXPECT_EQ(feedback.state()->message, QStringLiteral("当前版本不支持该图片格式"));
    // Picked, it is refused alike.
    feedback.info(QStringLiteral("before the pick"));
    picker->files.append({dir.filePath(".png")});
    waitForTask(page->pickFile());
    EXPECT_EQ(page->chosenFile(), dir.filePath("photo.jpeg"));
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->message, QStringLiteral("当前版本不支持该图片格式"));

    page->clearFile();
    EXPECT_FALSE(page->outputDir());
    EXPECT_FALSE(startOffered());
}

// The first photo's folder stays the output's when a second photo comes from another folder;
// clearing the photo forgets it, and the next photo's own folder is used.
TEST_F(ImageConvertPageTest, ASecondPhotoFromAnotherFolderKeepsTheFirstFolderUntilCleared)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.filePath("b/other.png"), "PNG"));

    picker->files.append({dir.filePath("photo.jpeg")});
    waitForTask(page->pickFile());
    picker->files.append({dir.filePath("b/other.png")});
    waitForTask(page->pickFile());
    ASSERT_EQ(page->chosenFile(), dir.filePath("b/other.png"));
    EXPECT_EQ(page->outputFolder(), dir.path());
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(page->outputPath(), dir.filePath("other_converted.png"));

    page->clearFile();
    picker->files.append({dir.filePath("b/other.png")});
    waitForTask(page->pickFile());
    EXPECT_EQ(page->outputFolder(), dir.filePath("b"));
}

TEST_F(ImageConvertPageTest, WebpWithoutTheNodeAgentFailsInTheCard)
{
    waitForTask(page->selectFile(dir.filePath("photo.jpeg")));
    page->updateTargetFormat("WEBP");
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    const QString message = QStringLiteral("本地处理服务未连接，无法执行高级图片转换");
    EXPECT_EQ(page->run().status().phase, ToolRunPhase::failed);
    EXPECT_EQ(page->run().status().failure, message);
    EXPECT_FALSE(page->outputPath()) << "a failed run wrote nothing to open";
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    auto* card = page->findChild<ToolResultCard*>("convert_lite_image_result_card");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->findChild<QPushButton*>("convert_result_open_file"));
    EXPECT_EQ(card->accessibleName(), QStringLiteral("转换结果：") + message);
}

// In a window of 1280 × 850 the card lands below the start button, out of sight; it is brought
// into view once, and a later rebuild leaves the user's scroll alone.
TEST_F(ImageConvertPageTest, ANewResultCardIsScrolledIntoView)
{
    placed->view()->window()->resize(1280, 850);
    waitForTask(page->selectFile(dir.filePath("photo.jpeg")));
    QApplication::processEvents();
    auto* work = page->findChild<ToolWorkScroll*>();
    ASSERT_TRUE(work);
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    ToolResultCard* card = nullptr;
    const auto cardInView = [&] {
        card = page->findChild<ToolResultCard*>("convert_lite_image_result_card");
        if (!card || !card->isVisible()) {
            return false;
        }
        const QRect shown(card->mapTo(work->viewport(), QPoint(0, 0)), card->size());
        return work->viewport()->rect().contains(shown);
    };
    // The new column is shown before the theme's sheet reaches it: for a few turns its sections
    // keep the platform's smaller sizes and the card fits unscrolled. What the user ends up with
    // is the styled column, scrolled to the card.
    ASSERT_TRUE(pumpUntil([&] { return cardInView() && work->verticalScrollBar()->value() > 0; }))
        << "the card was not scrolled into view";

    work->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    picker->folders.append(dir.path());
    waitForTask(page->pickOutputDir());
    ASSERT_TRUE(page->findChild<ToolResultCard*>("convert_lite_image_result_card"));
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    EXPECT_EQ(work->verticalScrollBar()->value(), 0);
}

// Answers once the test lets it go, as a node agent that takes its time.
class HeldExecutor : public AdvancedImageConvertExecutor {
public:
    explicit HeldExecutor(QFuture<void> gate) : gate_(std::move(gate)) {}
    bool isAvailable() const override { return true; }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString, int, QString) override
    {
        co_await gate_;
        co_return AdvancedImageConvertResult{true, std::nullopt, std::nullopt};
    }

private:
    QFuture<void> gate_;
};

// A page closed while the node agent converts leaves the call's executor alive until it answers,
// and the late answer lands nowhere.
TEST_F(ImageConvertPageTest, APageClosedDuringAConversionKeepsItsExecutorUntilTheAnswer)
{
    QPromise<void> answer;
    answer.start();
    auto executor = std::make_shared<HeldExecutor>(answer.future());
    const std::weak_ptr<HeldExecutor> held = executor;
    auto* closing = new ImageConvertPage(feedback, picker, std::move(executor), {});
    waitForTask(closing->selectFile(dir.filePath("photo.jpeg")));
    closing->updateTargetFormat("WEBP");
    ASSERT_TRUE(closing->startRun());
    ASSERT_TRUE(closing->isBusy());
    delete closing;
    EXPECT_FALSE(held.expired()) << "the executor went with the page while its call was waiting";
    answer.finish();
    EXPECT_TRUE(pumpUntil([&] { return held.expired(); }));
}

TEST(ConvertComponentsTest, SizesChangesAndChipSelection)
{
    const std::pair<qint64, const char*> sizes[] = {{0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"},
                                                    {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
                                                    {1073741823, "1024.0 MB"}, {1073741824, "1.0 GB"},
                                                    {5 * 1073741824LL, "5.0 GB"}, {-5, "-5 B"}};
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(formatFileSize(bytes), QString::fromLatin1(text)) << bytes;
    }
    EXPECT_EQ(convertChangeText(1000, 600), QStringLiteral("-40%"));
    EXPECT_EQ(convertChangeText(1000, 1000), QStringLiteral("+0%"));
    EXPECT_EQ(convertChangeText(1000, 1500), QStringLiteral("+50%"));
    FormatSelector selector("格式", {"MP4", "MKV"}, "mp4", {});
    EXPECT_FALSE(selector.chips()[0]->isSelected());
    EXPECT_EQ(selector.chips()[1]->text(), QStringLiteral("MKV"));
}

// The batch page's card tells its outcome in a title, in the success colour, or in the warning
// one for a batch cancelled or with failures.
TEST(ConvertComponentsTest, TheBatchCardsTitleIsInTheColourOfItsOutcome)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const bool warning : {false, true}) {
        // Wrapped in full: a plain label, whose palette tells its colour.
        auto* card = new ToolResultCard(batchConvertResultStyle([warning] { return warning; }),
                                        {.success = true, .message = QStringLiteral("m"), .warning = warning}, QStringLiteral("x"));
        ThemedPlacement placed(card, light);
        QApplication::processEvents();
        auto* title = card->findChild<QLabel*>(QStringLiteral("x_result_message"));
        ASSERT_NE(title, nullptr);
        const QColor expected = warning ? statusVisualOf(light).warning : statusVisualOf(light).success;
        EXPECT_EQ(title->palette().color(QPalette::WindowText).rgb(), expected.rgb()) << warning;
        EXPECT_EQ(title->font().weight(), QFont::DemiBold) << warning;
    }
}

// Convert's result cards are tinted in the status colour of the theme in force: a card built
// under the light theme and switched to the dark one paints as a card built under the dark one.
TEST(ConvertComponentsTest, AResultCardTakesTheStatusColourOfANewTheme)
{
    struct Case {
        const char* name;
        ToolResultCard::Style style;
        bool success;
    };
    const Case cases[] = {
        {"card, done", convertResultStyle(), true},
        {"card, failed", convertResultStyle(), false},
        {"page card, done", convertPageResultStyle(), true},
        {"page card, failed", convertPageResultStyle(), false},
    };
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the placed view, so that it is built under `theme`.
        const auto placedIn = [&c](const ThemeData& theme) {
            auto* holder = new QWidget;
            auto placed = std::make_unique<ThemedPlacement>(holder, theme);
            placed->window()->resize(700, 300);
            auto* card = new ToolResultCard(c.style, convertResultContent({.success = c.success, .message = QStringLiteral("m")}),
                                            convertKeys(), holder);
            (new QVBoxLayout(holder))->addWidget(card);
            QApplication::processEvents();
            return std::pair{std::move(placed), card};
        };
        auto [switched, card] = placedIn(light);
        const QColor before = switched->colourAt(card, QPoint(6, card->height() / 2));
        switched->setTheme(dark);
        QApplication::processEvents();
        auto [reference, darkCard] = placedIn(dark);
        const QColor expected = reference->colourAt(darkCard, QPoint(6, darkCard->height() / 2));
        EXPECT_NE(before.name().toStdString(), expected.name().toStdString()) << "the two themes should tint the card apart";
        EXPECT_EQ(switched->colourAt(card, QPoint(6, card->height() / 2)).name().toStdString(), expected.name().toStdString());
    }
}

}  // namespace
}  // namespace tolvane::test

namespace tolvane::test {
namespace {

TEST_F(ImageConvertPageTest, Screenshot)
{
    waitForTask(page->selectFile(dir.filePath("photo.jpeg")));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(runToEnd(page->run()));
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_single_image.png")));
}

// In English the page reads in English before and after a conversion: titles, settings, the drop
// zone, the output cards, the start button and the result card.
TEST_F(ImageConvertPageTest, InEnglishThePageShowsNoChineseText)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* english = new ImageConvertPage(feedback, picker, std::make_shared<OfflineExecutor>(), {});
    ThemedPlacement shown(english, theme);
    shown.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "without a file";
    waitForTask(english->selectFile(dir.filePath("photo.jpeg")));
    ASSERT_TRUE(english->startRun());
    ASSERT_TRUE(runToEnd(english->run()));
    QApplication::processEvents();
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "with the result";
    EXPECT_TRUE(saveTestScreenshot(shown.frame(), QStringLiteral("convert_single_image_en.png")));
}

}  // namespace
}  // namespace tolvane::test

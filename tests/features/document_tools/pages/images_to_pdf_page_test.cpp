#include "features/document_tools/presentation/pages/images_to_pdf/image_thumbnail_square.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_rules.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "../pdf/pdf_inspection.h"
#include "../shipped_chinese.h"
#include "testing/card_drag/card_drag.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/sliver_pictures/sliver_pictures.h"
#include "tests/features/document_tools/pages/kept_cards.h"
#include "tests/features/document_tools/pages/keyboard_start.h"
#include "tests/features/document_tools/pages/run_to_end.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/memory_maps/memory_maps.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/picture/picture_decoders.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QToolButton>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

QString writeImage(const QString& path, QColor colour, QSize size = {80, 60})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString format = QFileInfo(path).suffix().toLower() == QLatin1String("png") ? QStringLiteral("PNG") : QStringLiteral("JPG");
    EXPECT_TRUE(image.save(path, format.toLatin1().constData()));
    return path;
}

TEST(ImagesToPdfRulesTest, AcceptedNamesSizesAndOutputNames)
{
    const std::pair<const char*, bool> paths[] = {
        {"/a/photo.JPG", true}, {"/a/scan.jpeg", true}, {"/a/x.png", true},  {"/a/notes.txt", false},
        {"/a/.png", false},     {"/a/png", false},      {"/a.png/b", false}, {"/a/b.tar.png", true},
    };
    for (const auto& [path, accepted] : paths) {
        EXPECT_EQ(isSupportedImagePath(QString::fromUtf8(path)), accepted) << path;
    }
    const std::pair<qint64, const char*> sizes[] = {
        {1023, "1023 B"}, {1024, "1.0 KB"}, {1280, "1.3 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
    };
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(formatImagesSize(bytes), QString::fromUtf8(text)) << bytes;
    }
    const std::pair<const char*, const char*> names[] = {
        {"", "images.pdf"}, {"  ", "images.pdf"}, {"report.png", "report.pdf"}, {"Report.PDF", "Report.PDF"}, {"a/b", "b.pdf"},
    };
    for (const auto& [typed, written] : names) {
        EXPECT_EQ(imagesPdfFileName(QString::fromUtf8(typed), QStringLiteral("/out")), QString::fromUtf8(written)) << typed;
    }
}

class ImagesToPdfPageTest : public ::testing::Test {
protected:
    ImagesToPdfPageTest()
    {
        red = writeImage(dir.filePath("photo.JPG"), Qt::red);
        blue = writeImage(dir.filePath("scan.jpeg"), Qt::blue, {60, 80});
        green = writeImage(dir.filePath("plain.png"), Qt::green);
        page = new ImagesToPdfPage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
        placed->view()->window()->resize(1280, 900);
    }

    QTemporaryDir dir;
    QString red, blue, green;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    ImagesToPdfPage* page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(ImagesToPdfPageTest, AddingKeepsImagesInOrderAndWarnsOnceAboutTheRest)
{
    QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly);
    QFile(dir.filePath(".png")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("folder.png");
    page->addFiles({red, dir.filePath("notes.txt"), blue, dir.filePath(".png"), dir.filePath("gone.png"),
                    dir.filePath("folder.png")});
    ASSERT_EQ(page->images().size(), 2);
    EXPECT_EQ(page->images()[0].name, QStringLiteral("photo.JPG"));
    EXPECT_EQ(page->images()[1].name, QStringLiteral("scan.jpeg"));
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("已跳过 4 个不支持的图片文件，Lite 仅支持 PNG、JPG、JPEG"));

    page->addFiles({red});  // the same image again is one more page
    EXPECT_EQ(page->images().size(), 3);
    EXPECT_EQ(page->totalSizeFormatted(), formatImagesSize(2 * QFileInfo(red).size() + QFileInfo(blue).size()));
    page->onReorder(0, 3);  // the view reports the index before removal
    EXPECT_EQ(page->images()[0].name, QStringLiteral("scan.jpeg"));
    EXPECT_EQ(page->images()[2].name, QStringLiteral("photo.JPG"));
    page->removeFile(0);
    page->clearFiles();
    EXPECT_TRUE(page->images().isEmpty());
    EXPECT_TRUE(page->findChild<ToolFileInput*>());
}

// The device pixels of a card's 48-point square on the finest screen there is.
int drawnSquareSide()
{
    return int(std::ceil(48 * std::max<qreal>(1, qGuiApp->devicePixelRatio())));
}

// Each image card's 48-point square shows a picture of an extreme shape at the size drawn, its
// middle: scaled whole to cover its square, a 1 × 32,768 sliver took the page to 1.3 GB.
TEST_F(ImagesToPdfPageTest, TheSquareOfAnExtremeShapeIsItsMiddle)
{
    const PeakMemoryWatch watch;
    QStringList slivers;
    for (const SliverShape& shape : kSliverShapes) {
        slivers.append(writeSliverPicture(dir.path(), shape));
    }
    page->addFiles(slivers);
    ASSERT_EQ(page->images().size(), 3);
    QList<ImageThumbnailSquare*> squares;
    ASSERT_TRUE(pumpUntil([&] {
        squares = page->findChildren<ImageThumbnailSquare*>();
        return squares.size() == 3 && std::all_of(squares.begin(), squares.end(), [](auto* square) { return square->hasImage(); });
    }));
    for (const ImageThumbnailSquare* square : squares) {
        const QImage& image = square->image();
        EXPECT_EQ(image.size(), QSize(drawnSquareSide(), drawnSquareSide()));
        EXPECT_EQ(image.pixelColor(drawnSquareSide() / 2, drawnSquareSide() / 2).name(), QStringLiteral("#ff0000"));
    }
    EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));
}

// A list of thousands holds a square a card: each is held at the size it is drawn, whatever the
// picture's size and shape, and shows the picture's middle.
TEST_F(ImagesToPdfPageTest, ACardHoldsItsSquareAtTheSizeItIsDrawn)
{
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"camera.jpg", {1600, 1200}}, {"portrait.png", {600, 900}}, {"icon.png", {20, 16}}};
    for (const auto& picture : pictures) {
        page->clearFiles();
        page->addFiles({writeImage(dir.filePath(QString::fromUtf8(picture.name)), Qt::red, picture.size)});
        ImageThumbnailSquare* square = nullptr;
        // The card cleared before goes on the next turn.
        ASSERT_TRUE(pumpUntil([&] {
            const QList<ImageThumbnailSquare*> squares = page->findChildren<ImageThumbnailSquare*>();
            square = squares.size() == 1 ? squares.first() : nullptr;
            return square != nullptr && square->hasImage();
        })) << picture.name;
        EXPECT_EQ(square->image().size(), QSize(drawnSquareSide(), drawnSquareSide())) << picture.name;
        const QColor middle = square->image().pixelColor(drawnSquareSide() / 2, drawnSquareSide() / 2);
        EXPECT_TRUE(middle.red() > 240 && middle.green() < 16 && middle.blue() < 16) << picture.name << " " << qPrintable(middle.name());
    }
}

// Holds every picture decoder on a task of its own until it goes, so that what is handed to them
// waits.
class DecodersHeld {
public:
    DecodersHeld()
    {
        for (int i = 0; i < kPictureDecoders; ++i) {
            pictureDecoders().start([this] {
                started_.release();
                letGo_.acquire();
            });
        }
        started_.acquire(kPictureDecoders);
    }
    ~DecodersHeld() { letGo(); }
    void letGo() { letGo_.release(kPictureDecoders - std::exchange(letGone_, kPictureDecoders)); }

private:
    QSemaphore started_;
    QSemaphore letGo_;
    int letGone_ = 0;
};

// The squares of a list of thousands are decoded on the few threads kept for pictures, not on the
// shared pool, whose every thread would keep a decode's scratch in its arena after the list is
// cleared; and each is held on the UI thread's heap, not in the arena of the thread that decoded it.
TEST_F(ImagesToPdfPageTest, SquaresAreDecodedOnThePictureDecodersAndHeldOnTheUiThreadsHeap)
{
    DecodersHeld held;
    page->addFiles({red, blue, green, red});
    const QList<ImageThumbnailSquare*> squares = page->findChildren<ImageThumbnailSquare*>();
    ASSERT_EQ(squares.size(), 4);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    for (const ImageThumbnailSquare* square : squares) {
        EXPECT_FALSE(square->hasImage()) << "decoded while the picture decoders were held";
    }

    held.letGo();
    ASSERT_TRUE(pumpUntil([&] { return std::all_of(squares.begin(), squares.end(), [](auto* square) { return square->hasImage(); }); }));
    for (const ImageThumbnailSquare* square : squares) {
        EXPECT_TRUE(!kHeapIsGlibcs || isOnTheMainHeap(square->image().constBits()));
    }
}

// A cleared list keeps no room for the images it held: a list of thousands would keep it until
// the page went.
TEST_F(ImagesToPdfPageTest, AClearedListKeepsNoRoomForItsImages)
{
    QStringList many;
    for (int i = 0; i < 300; ++i) {
        many.append(i % 2 == 0 ? red : blue);
    }
    page->addFiles(many);
    ASSERT_EQ(page->images().size(), 300);
    page->clearFiles();
    EXPECT_TRUE(page->images().isEmpty());
    EXPECT_EQ(page->images().capacity(), 0);
}

// A list of thousands holds a card an image, and every widget under the window's style sheet holds
// that sheet's rules of its own: the card draws what is only read (its mark, square, name and
// size) and keeps a widget for its button alone, which Tab and the screen reader reach.
TEST_F(ImagesToPdfPageTest, ACardKeepsAWidgetOnlyForItsButton)
{
    page->addFiles({red});
    auto* card = page->findChild<QWidget*>(QStringLiteral("images_to_pdf_card_0"));
    ASSERT_NE(card, nullptr);
    const QList<QWidget*> widgets = card->findChildren<QWidget*>();
    ASSERT_EQ(widgets.size(), 1);
    EXPECT_EQ(widgets.first()->objectName(), QStringLiteral("images_to_pdf_remove_0"));
}

// The image cards are dragged into the page order: down past the last, up onto the first, and
// dropped on themselves.
TEST_F(ImagesToPdfPageTest, ImageCardsDraggedOntoTheListSetThePageOrder)
{
    page->addFiles({red, blue, green});
    const auto names = [this] {
        QStringList names;
        for (const auto& image : page->images()) {
            names.append(image.name);
        }
        return names.join(QLatin1Char(','));
    };
    EXPECT_EQ(dragDownUpAndOntoItself([this] { return page->findChild<ReorderableCardList*>(QStringLiteral("images_to_pdf_list")); }, names),
              (QStringList{"scan.jpeg,plain.png,photo.JPG", "photo.JPG,scan.jpeg,plain.png", "photo.JPG,scan.jpeg,plain.png"}));
}

// Each listed image keeps its card, and the page its settings, whatever is done to the list:
// images added later, a card dragged to another place, another removed by its own button, a
// setting changed. The keys follow each card's place, the list shows the cards in the images'
// order, Tab goes through them in that order, and a removed image takes only its own card away.
TEST_F(ImagesToPdfPageTest, AListedImageKeepsItsCardWhateverIsDoneToTheList)
{
    const auto cardAt = [this](int index) { return page->findChild<QWidget*>(QStringLiteral("images_to_pdf_card_%1").arg(index)); };
    const QString key = QStringLiteral("images_to_pdf");
    page->addFiles({red});
    const QPointer<QWidget> first = cardAt(0);
    const QPointer<QComboBox> sizes = page->findChild<QComboBox*>(MCPDebugKeys::documentToolField(key, QStringLiteral("page_size")));
    ASSERT_TRUE(first && sizes);
    page->addFiles({blue, green});
    QApplication::processEvents();
    QHash<QString, QPointer<QWidget>> cards;
    for (int index = 0; index < 3; ++index) {
        cards.insert(page->images()[index].path, cardAt(index));
    }
    EXPECT_EQ(cards.value(red), first);

    const QPointer<ReorderableCardList> list = page->findChild<ReorderableCardList*>(QStringLiteral("images_to_pdf_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(dropCard(*list, 0, cardPoint(*list, 2, CardPart::lowerHalf)));
    auto* removeBlue = page->findChild<QToolButton*>(QStringLiteral("images_to_pdf_remove_0"));
    ASSERT_NE(removeBlue, nullptr);
    removeBlue->click();
    page->setPageSize(PdfImagePageSize::a5);
    page->setFitToPage(false);
    deleteWhatWasLetGo();
    QApplication::processEvents();

    ASSERT_EQ(page->images().size(), 2);
    ASSERT_TRUE(list && list->window() == page->window()) << "the list stays in the page";
    EXPECT_EQ(page->images()[0].path, green);
    EXPECT_EQ(page->images()[1].path, red);
    EXPECT_TRUE(cards.value(blue).isNull()) << "the removed image's card is gone";
    EXPECT_EQ(cardRowsAmiss(*list, {cards.value(green), cards.value(red)}, QStringLiteral("images_to_pdf_card_"),
                            {QStringLiteral("images_to_pdf_remove_")}),
              QString());
    // The settings built once show what was set.
    ASSERT_EQ(page->findChild<QComboBox*>(MCPDebugKeys::documentToolField(key, QStringLiteral("page_size"))), sizes.data());
    EXPECT_EQ(PdfImagePageSize(sizes->currentData().toInt()), PdfImagePageSize::a5);
    EXPECT_FALSE(page->findChild<AppSwitch*>(MCPDebugKeys::documentToolField(key, QStringLiteral("fit_to_page")))->isChecked());
    EXPECT_EQ(tabStopKeys(page).join(u' '),
              (QStringList{QStringLiteral("tool_page_back"), MCPDebugKeys::documentToolAction(key, QStringLiteral("clear")),
                                              MCPDebugKeys::documentToolAction(key, QStringLiteral("add_images")),
                                              QStringLiteral("images_to_pdf_remove_0"), QStringLiteral("images_to_pdf_remove_1"),
                                              MCPDebugKeys::documentToolField(key, QStringLiteral("output_name")),
                                              MCPDebugKeys::documentToolAction(key, QStringLiteral("pick_output_dir")),
                                              MCPDebugKeys::documentToolField(key, QStringLiteral("page_size")),
                                              MCPDebugKeys::documentToolField(key, QStringLiteral("fit_to_page")),
                                              MCPDebugKeys::documentToolAction(key, QStringLiteral("start"))})
                  .join(u' '));
}

// Without images Tab reaches the back button and the file input only: the name field, kept by
// the page while no frame showed it, stood hidden under the frame and took the first Tab, and what
// was typed there named the next PDF unseen.
TEST_F(ImagesToPdfPageTest, WithoutImagesTabReachesTheBackButtonAndTheFileInputOnly)
{
    const QStringList empty{QStringLiteral("tool_page_back"), QStringLiteral("tolvane::ToolFileInput")};
    EXPECT_EQ(tabStopKeys(page).join(u' '), empty.join(u' '));
    page->addFiles({red});
    page->clearFiles();
    QApplication::processEvents();
    EXPECT_EQ(tabStopKeys(page).join(u' '), empty.join(u' '));
}

// The generate button is drawn in the theme's secondary colour, read again on a switch of theme:
// it kept the colour of the theme it was built in.
TEST_F(ImagesToPdfPageTest, TheGenerateButtonFollowsASwitchOfTheme)
{
    page->addFiles({red});
    QApplication::processEvents();
    auto* start = page->findChild<QPushButton*>(MCPDebugKeys::documentToolAction(QStringLiteral("images_to_pdf"), QStringLiteral("start")));
    ASSERT_NE(start, nullptr);
    for (const ThemeData& shown : {AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor), theme}) {
        placed->setTheme(shown);
        QApplication::processEvents();
        EXPECT_TRUE(start->styleSheet().contains(shown.colorScheme.secondary.name())) << start->styleSheet().toStdString();
        EXPECT_TRUE(start->styleSheet().contains(shown.colorScheme.onSecondary.name())) << start->styleSheet().toStdString();
    }
}

TEST_F(ImagesToPdfPageTest, ConvertingAsksForTheFolderOnceAndNeverOverwrites)
{
    page->addFiles({red, blue, green});
    runToItsEnd(page->startConvert(), page->run());  // the folder picker is cancelled
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(page->isConverting());
    EXPECT_FALSE(feedback.state());

    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    picker->folders.append(out);
    page->setOutputName(QStringLiteral("report.png"));
    page->setPageSize(PdfImagePageSize::a5);
    runToItsEnd(page->startConvert(), page->run());
    EXPECT_EQ(page->outputDirectory(), out);
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("PDF 创建成功，共 3 页：report.pdf"));
    const QpdfDocument written(fileBytes(QDir(out).filePath("report.pdf")));
    ASSERT_EQ(written.pageCount(), 3);
    EXPECT_NEAR(written.pageGeometry(0).width, 420, 1);  // A5 in points

    EXPECT_EQ(picker->folderQuestions, 2);
    runToItsEnd(page->startConvert(), page->run());
    EXPECT_EQ(picker->folderQuestions, 2);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("PDF 创建成功，共 3 页：report_1.pdf"));
    EXPECT_EQ(page->images().size(), 3);  // kept for another run
}

// The page drew its whole frame anew as the run began, its start button with it, so the focus
// the button had went to whatever Qt picked and stayed there after the run. The bar now lives
// through the run and hands the focus back to its button.
TEST_F(ImagesToPdfPageTest, ARunStartedFromTheButtonGivesItTheFocusBack)
{
    page->addFiles({red, blue});
    picker->folders.append(dir.filePath("out"));
    startFromTheKeyboard(page, MCPDebugKeys::documentToolAction(QStringLiteral("images_to_pdf"), QStringLiteral("start")));
    ASSERT_TRUE(pumpUntil([&] { return feedback.state().has_value() && !page->isConverting(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    auto* start = page->findChild<QPushButton*>(MCPDebugKeys::documentToolAction(QStringLiteral("images_to_pdf"), QStringLiteral("start")));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), start) << focusedName();
    EXPECT_EQ(page->images().size(), 2);
}

TEST_F(ImagesToPdfPageTest, ChineseScreenshot)
{
    testing::ShippedChineseScope chinese;
    auto* zh = new ImagesToPdfPage(feedback, picker, [] {});
    ThemedPlacement shown(zh, theme);
    shown.view()->window()->resize(1280, 900);
    zh->addFiles({red, blue, green});
    QApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(shown.frame(), QStringLiteral("document_tools_images_to_pdf_zh.png")));
}

}  // namespace
}  // namespace tolvane::test

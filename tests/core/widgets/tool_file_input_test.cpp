#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/file_drop_filter.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace tolvane {
namespace {

QMimeData* linksTo(const QList<QUrl>& urls)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// Sends a drag over `target` and drops it there, as the window system does.
void dragAndDrop(QWidget& target, const QMimeData& data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &drop);
}

TEST(FileDropFilter, TakesTheAcceptedTypesAndFoldersAndNamesEachRejectedExtensionOnce)
{
    struct Case {
        const char* name;
        QList<DroppedEntry> entries;
        QStringList types;
        bool multiple;
        QStringList accepted;
        QStringList rejected;
        bool takesFolders = true;
    };
    const Case cases[] = {
        {"any case of a label", {{"/a.PNG"}, {"/b.png"}, {"/c.Png"}}, {"PNG"}, true, {"/a.PNG", "/b.png", "/c.Png"}, {}},
        {"a near name is not the label", {{"/a.jpeg"}, {"/b.jpg"}}, {"JPG"}, true, {"/b.jpg"}, {"jpeg"}},
        {"repeats named once, in first-seen order",
         {{"/a.tiff"}, {"/b.heic"}, {"/c.TIFF"}},
         {"PNG"},
         true,
         {},
         {"tiff", "heic"}},
        {"a folder passes whatever its name", {{"/x.old", true}, {"/y.txt"}}, {"PNG"}, true, {"/x.old"}, {"txt"}},
        {"a name without a dot has no extension", {{"/home/me/readme"}}, {"PNG"}, true, {}, {""}},
        {"a dot in a folder's name is no extension",
         {{"/shots/v1.2/photo"}, {"/shots/v1.2/photo.png"}, {"/a.png/b"}},
         {"PNG"},
         true,
         {"/shots/v1.2/photo.png"},
         {""}},
        {"one wanted: the first accepted", {{"/a.txt"}, {"/b.png"}, {"/c.png"}}, {"PNG"}, false, {"/b.png"}, {"txt"}},
        {"no labels take everything", {{"/a.txt"}, {"/b", true}, {"/c"}}, {}, true, {"/a.txt", "/b", "/c"}, {}},
        {"without folders a folder is matched as a file",
         {{"/scans.pdf", true}, {"/album", true}, {"/data.old/readme"}},
         {"pdf"},
         true,
         {"/scans.pdf"},
         {""},
         false},
    };
    for (const Case& c : cases) {
        const DropFilterResult result = filterDroppedEntries(c.entries, c.types, c.multiple, c.takesFolders);
        EXPECT_EQ(result.accepted, c.accepted) << c.name;
        EXPECT_EQ(result.rejectedExtensions, c.rejected) << c.name;
    }
}

TEST(FileDropTarget, ReportsTheDragAndHandsOnOnlyLocalPathsInOrder)
{
    QList<bool> dragging;
    QList<QStringList> dropped;
    FileDropTarget target([&](bool over) { dragging.append(over); }, [&](const QStringList& paths) { dropped.append(paths); });

    // A drag without links is not the target's: no highlight, nothing dropped.
    QMimeData text;
    text.setText(QStringLiteral("words"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(dragging.isEmpty());

    const std::unique_ptr<QMimeData> links(linksTo(
        {QUrl::fromLocalFile("/b/two.png"), QUrl("https://example.invalid/x.png"), QUrl::fromLocalFile("/a/one.png")}));
    dragAndDrop(target, *links);
    EXPECT_EQ(dragging, (QList<bool>{true, false}));
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0], (QStringList{"/b/two.png", "/a/one.png"}));

    // Only remote links: the highlight ends, nothing is handed on.
    const std::unique_ptr<QMimeData> remote(linksTo({QUrl("https://example.invalid/x.png")}));
    dragAndDrop(target, *remote);
    EXPECT_EQ(dragging.last(), false);
    EXPECT_EQ(dropped.size(), 1);
}

TEST(ToolFileInput, ADropHandsOnTheAcceptedPathsAndNamesTheRejectedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("album")));
    const QString folder = dir.filePath(QStringLiteral("album"));
    QList<QStringList> handed;
    QList<QStringList> rejected;
    ToolFileInput input({.title = "t",
                         .key = "zone",
                         .acceptedTypes = {"PNG"},
                         .onFilesDropped = [&](const QStringList& paths) { handed.append(paths); },
                         .onRejected = [&](const QStringList& extensions) { rejected.append(extensions); }});

    const std::unique_ptr<QMimeData> links(linksTo({QUrl::fromLocalFile("/a.png"), QUrl::fromLocalFile("/b.txt"),
                                                    QUrl::fromLocalFile(folder), QUrl::fromLocalFile("/c.TXT")}));
    dragAndDrop(input, *links);
    EXPECT_FALSE(input.isDragging());
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0], (QStringList{"/a.png", folder}));
    EXPECT_EQ(rejected, (QList<QStringList>{{"txt"}}));

    // Nothing acceptable: the rejection alone.
    input.handleDroppedEntries({{"/d.gif"}});
    EXPECT_EQ(handed.size(), 1);
    EXPECT_EQ(rejected.last(), QStringList{"gif"});
}

TEST(ToolFileInput, OneFileInputsHandOnTheFirstAcceptedPathOnly)
{
    QStringList chosen;
    std::unique_ptr<ToolFileInput> input(
        ToolFileInput::forOneFile({.title = "t", .key = "zone", .acceptedTypes = {"JPG"}},
                                  [&](const QString& path) { chosen.append(path); }));
    input->handleDroppedEntries({{"/a.png"}, {"/b.jpg"}, {"/c.jpg"}});
    input->handleDroppedEntries({{"/d.png"}});
    EXPECT_EQ(chosen, QStringList{"/b.jpg"});
}

// The pick-files button is the page's; the folder button, in the input's own words, is there only
// when the page takes folders; the formats line names the accepted types; and every part is found
// under the key the page gave.
TEST(ToolFileInput, ThePartsCarryThePagesTextsAndKeys)
{
    struct Case {
        const char* name;
        bool folders;
    };
    for (const Case c : {Case{"files only", false}, Case{"files and folders", true}}) {
        int filePicks = 0;
        int folderPicks = 0;
        ToolFileInput::Options options{.title = "Title",
                                       .subtitle = "Sub",
                                       .glyph = "crop",
                                       .key = "my_input",
                                       .pickFilesLabel = "Pick",
                                       .onPickFiles = [&] { ++filePicks; },
                                       .acceptedTypes = {"PNG", "JPG"}};
        if (c.folders) {
            options.onPickFolder = [&] { ++folderPicks; };
        }
        auto* input = new ToolFileInput(options);
        test::ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        input->window()->resize(900, 600);
        QApplication::processEvents();

        EXPECT_EQ(input->objectName(), "my_input") << c.name;
        EXPECT_EQ(input->accessibleName(), "Title") << c.name;
        EXPECT_EQ(input->accessibleDescription(), "Sub") << c.name;
        EXPECT_EQ(input->iconBubble(), input->findChild<QWidget*>("my_input_bubble")) << c.name;
        auto* title = input->findChild<QLabel*>("my_input_title");
        ASSERT_NE(title, nullptr) << c.name;
        EXPECT_EQ(title->text(), "Title") << c.name;
        auto* formats = input->findChild<QLabel*>("my_input_formats");
        ASSERT_NE(formats, nullptr) << c.name;
        EXPECT_EQ(formats->text(), "Supported formats: PNG, JPG") << c.name;
        ASSERT_EQ(input->pickFilesButton(), input->findChild<QPushButton*>("my_input_pick_files")) << c.name;
        EXPECT_EQ(input->pickFilesButton()->text(), "Pick") << c.name;
        input->pickFilesButton()->click();
        EXPECT_EQ(filePicks, 1) << c.name;

        ASSERT_EQ(input->pickFolderButton() != nullptr, c.folders) << c.name;
        if (c.folders) {
            EXPECT_EQ(input->pickFolderButton(), input->findChild<QPushButton*>("my_input_pick_folder")) << c.name;
            EXPECT_EQ(input->pickFolderButton()->text(), "Select folder") << c.name;
            input->pickFolderButton()->click();
            EXPECT_EQ(folderPicks, 1) << c.name;
        }
    }
}

// The accent card is one button: a click anywhere inside picks, and its chips name the types.
TEST(ToolFileInput, TheAccentCardPicksOnAClickAndNamesItsTypesAsChips)
{
    int picks = 0;
    auto* input = new ToolFileInput({.look = ToolFileInput::Look::accentCard,
                                     .accent = [](const ThemeData&) { return QColor(Qt::red); },
                                     .title = "Title",
                                     .onPickFiles = [&] { ++picks; },
                                     .acceptedTypes = {"pdf", "docx"}});
    test::ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input->window()->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(input->pickFilesButton(), nullptr);
    EXPECT_GE(input->height(), 280);

    QStringList chips;
    for (const QLabel* label : input->findChildren<QLabel*>()) {
        if (label->text() == "PDF" || label->text() == "DOCX") {
            chips.append(label->text());
        }
    }
    EXPECT_EQ(chips, (QStringList{"PDF", "DOCX"}));

    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(10, input->height() - 10));
    EXPECT_EQ(picks, 1);
    QTest::mouseClick(input, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(picks, 1);

    // A drag tints the frame in the accent colour until it leaves.
    const QColor idle = placed.colourAt(input, QPoint(input->width() / 2, 1));
    const std::unique_ptr<QMimeData> links(linksTo({QUrl::fromLocalFile("/a.pdf")}));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, links.get(), Qt::LeftButton, {});
    QApplication::sendEvent(input, &enter);
    EXPECT_TRUE(input->isDragging());
    const QColor dragged = placed.colourAt(input, QPoint(input->width() / 2, 1));
    EXPECT_NE(dragged, idle);
    EXPECT_GT(dragged.red(), dragged.blue());
    QDragLeaveEvent leave;
    QApplication::sendEvent(input, &leave);
    EXPECT_FALSE(input->isDragging());
    EXPECT_EQ(placed.colourAt(input, QPoint(input->width() / 2, 1)), idle);
}

// A one-file card is judged by the first path of a drop: a wrong first path is refused even when
// a later one would do, so the page never takes a file the user did not lead with.
// The cards that pick as a whole were reached by the mouse only: a keyboard user could not choose
// a file. They take the focus and pick on Space or Enter as a button does; the stage, whose
// buttons pick, takes neither.
TEST(ToolFileInput, TheCardsThatPickAsAWholeTakeTheKeyboard)
{
    struct Case {
        const char* name;
        ToolFileInput::Look look;
        bool holdsContent;
        int picks;  // after Space, Return and Enter
    };
    const Case cases[] = {
        {"card", ToolFileInput::Look::card, false, 3},
        {"card holding the chosen file", ToolFileInput::Look::card, true, 3},
        {"accent card", ToolFileInput::Look::accentCard, false, 3},
        {"stage", ToolFileInput::Look::stage, false, 0},
    };
    for (const Case& c : cases) {
        int picks = 0;
        ToolFileInput input({.look = c.look,
                             .title = "t",
                             .onPickFiles = [&] { ++picks; },
                             .content = c.holdsContent ? new QLabel("a.png") : nullptr});
        EXPECT_EQ(input.focusPolicy(), c.picks > 0 ? Qt::StrongFocus : Qt::NoFocus) << c.name;
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(&input, key);
        }
        EXPECT_EQ(picks, c.picks) << c.name;
    }
    ToolFileInput without({.look = ToolFileInput::Look::card, .title = "t"});
    EXPECT_EQ(without.focusPolicy(), Qt::NoFocus) << "nothing to pick with";
}

// A card that picks as a whole is, to a screen reader, a button named by its title, which its
// press action presses; a look read through its own buttons is no button itself.
TEST(ToolFileInput, TheCardsThatPickAsAWholeAreSpokenAsButtonsByTheirTitle)
{
    const struct {
        const char* name;
        ToolFileInput::Look look;
        bool button;
    } cases[] = {
        {"card", ToolFileInput::Look::card, true},
        {"accent card", ToolFileInput::Look::accentCard, true},
        {"stage", ToolFileInput::Look::stage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int picks = 0;
        ToolFileInput input({.look = c.look, .title = QStringLiteral("选择 PDF 文件"), .onPickFiles = [&] { ++picks; }});
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&input);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role() == QAccessible::Button, c.button);
        EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("选择 PDF 文件"));
        if (c.button) {
            spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(picks, 1);
        }
    }
}

TEST(ToolFileInput, TheCardJudgesADropByItsFirstPath)
{
    struct Case {
        const char* name;
        QList<DroppedEntry> entries;
        QStringList chosen;
        QList<QStringList> rejected;
    };
    const Case cases[] = {
        {"first fits", {{"/b.png"}, {"/a.txt"}}, {"/b.png"}, {}},
        {"first does not", {{"/a.txt"}, {"/b.png"}}, {}, {{"txt"}}},
        {"a folder is a file without a type", {{"/album", true}}, {}, {{""}}},
    };
    for (const Case& c : cases) {
        QStringList chosen;
        QList<QStringList> rejected;
        std::unique_ptr<ToolFileInput> input(ToolFileInput::forOneFile(
            {.look = ToolFileInput::Look::card,
             .takesFolders = false,
             .acceptedTypes = {"png"},
             .onRejected = [&](const QStringList& extensions) { rejected.append(extensions); }},
            [&](const QString& path) { chosen.append(path); }));
        input->handleDroppedEntries(c.entries);
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(rejected, c.rejected) << c.name;
    }
}

// The empty card draws a 48 px glyph in the primary colour over a medium title, 20 px in from its
// frame. One that takes drops stands at least 180 high with its parts as one centred block; one
// that only picks takes the height of its parts.
TEST(ToolFileInput, TheEmptyCardIsALandingAreaOnlyWhileItTakesDrops)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    struct Case {
        const char* name;
        bool takesDrops;
        int minimumHeight;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {"taking drops", true, 180, Qt::AlignCenter},
        {"only picking", false, 0, {}},
    };
    for (const Case& c : cases) {
        auto* input = new ToolFileInput(
            {.look = ToolFileInput::Look::card, .title = "Pick", .glyph = "add", .onPickFiles = [] {},
             .acceptsDrops = c.takesDrops});
        test::ThemedPlacement placed(input, theme);
        input->window()->resize(500, 400);
        QApplication::processEvents();

        EXPECT_EQ(input->minimumHeight(), c.minimumHeight) << c.name;
        EXPECT_EQ(input->layout()->contentsMargins(), QMargins(20, 20, 20, 20)) << c.name;
        EXPECT_EQ(input->layout()->alignment(), c.alignment) << c.name;
        QLabel* glyph = nullptr;
        QLabel* title = nullptr;
        for (QLabel* label : input->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                glyph = label;
            } else if (label->text() == "Pick") {
                title = label;
            }
        }
        ASSERT_TRUE(glyph && title) << c.name;
        EXPECT_EQ(glyph->size(), QSize(48, 48)) << c.name;
        // The glyph's most opaque pixel is drawn in the primary colour.
        const QImage image = glyph->pixmap().toImage();
        QColor solid(Qt::transparent);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > solid.alpha()) {
                    solid = pixel;
                }
            }
        }
        EXPECT_EQ(solid.rgb(), theme.colorScheme.primary.rgb()) << c.name;
        EXPECT_EQ(title->font(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)(theme).font) << c.name;
        EXPECT_EQ(input->focusPolicy(), Qt::StrongFocus) << c.name;
    }
    // A card with no subtitle shows no empty line for it: the glyph and the title alone.
    for (const QString& subtitle : {QString(), QStringLiteral("PNG, JPG")}) {
        ToolFileInput card({.look = ToolFileInput::Look::card, .title = "Pick", .subtitle = subtitle, .glyph = "add"});
        EXPECT_EQ(card.findChildren<QLabel*>().size(), subtitle.isEmpty() ? 2 : 3) << subtitle.toStdString();
    }
}

// A card may hold the page's own content (its file list) in place of its empty state: the content
// fills it edge to edge, keeping its own margins, it picks on a click only when the page gives it something to pick
// with, and a drag over the page it sits in lights its frame as a drag over it would.
TEST(ToolFileInput, ACardHoldingThePagesContentShowsItAndLightsWithThePagesDrag)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const bool picks : {false, true}) {
        int picked = 0;
        auto* list = new QLabel("the list");
        auto* input = new ToolFileInput({.look = ToolFileInput::Look::card,
                                         .title = "Pick",
                                         .glyph = "add",
                                         .onPickFiles = picks ? std::function<void()>([&] { ++picked; }) : nullptr,
                                         .acceptsDrops = false,
                                         .content = list});
        test::ThemedPlacement placed(input, theme);
        input->window()->resize(500, 400);
        QApplication::processEvents();

        EXPECT_EQ(list->parentWidget(), input) << picks;
        EXPECT_EQ(list->geometry(), input->rect()) << picks;
        for (const QLabel* label : input->findChildren<QLabel*>()) {
            EXPECT_EQ(label, list) << picks << ": no empty state beside the content";
        }
        EXPECT_FALSE(input->acceptDrops()) << picks;
        EXPECT_EQ(input->focusPolicy(), picks ? Qt::StrongFocus : Qt::NoFocus) << picks;
        EXPECT_EQ(input->cursor().shape(), picks ? Qt::PointingHandCursor : Qt::ArrowCursor) << picks;
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(picked, picks ? 1 : 0) << picks;

        const QPoint edge(input->width() / 2, 0);
        const QColor idle = placed.colourAt(input, edge);
        EXPECT_NE(idle, theme.colorScheme.primary) << picks;
        input->setDraggedOver(true);
        EXPECT_TRUE(input->isDragging()) << picks;
        EXPECT_EQ(placed.colourAt(input, edge), theme.colorScheme.primary) << picks;
        input->setDraggedOver(false);
        EXPECT_FALSE(input->isDragging()) << picks;
        EXPECT_EQ(placed.colourAt(input, edge), idle) << picks;
    }
}

// The tinted card takes no drops; empty, a click anywhere picks, as its browse button does; once
// it holds the page's view of the chosen file it shows that alone, and a click on it picks nothing.
TEST(ToolFileInput, TheTintedCardPicksOnAClickOnlyWhileEmpty)
{
    struct Case {
        const char* name;
        bool holdsContent;
        int picksAfterClick;
    };
    for (const Case& c : {Case{"empty", false, 1}, Case{"holding the chosen file", true, 0}}) {
        int picks = 0;
        auto* chosen = c.holdsContent ? new QLabel("clip.mp4") : nullptr;
        auto* input = new ToolFileInput({.look = ToolFileInput::Look::tintedCard,
                                         .title = "Pick a clip",
                                         .key = "clip_input",
                                         .partsKey = "clip",
                                         .pickFilesLabel = "Browse",
                                         .onPickFiles = [&] { ++picks; },
                                         .acceptsDrops = false,
                                         .content = chosen});
        test::ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        input->window()->resize(600, 500);
        QApplication::processEvents();
        EXPECT_FALSE(input->acceptDrops()) << c.name;

        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(picks, c.picksAfterClick) << c.name;

        auto* browse = input->findChild<QPushButton*>("clip_browse");
        EXPECT_EQ(browse != nullptr, !c.holdsContent) << c.name;
        if (browse) {
            browse->click();
            EXPECT_EQ(picks, c.picksAfterClick + 1) << c.name;
        }
        if (chosen) {
            EXPECT_EQ(chosen->parentWidget(), input) << c.name;
            EXPECT_EQ(chosen->geometry(), input->rect()) << c.name;
        }
    }
}

// The tinted row picks on a click anywhere, as its button does, and stands its parts one under
// the other when stacked, in place: the same button moves below the texts and back.
TEST(ToolFileInput, TheTintedRowPicksAnywhereAndStacksInPlace)
{
    int picks = 0;
    auto* input = new ToolFileInput({.look = ToolFileInput::Look::tintedRow,
                                     .title = "Add clips",
                                     .subtitle = "Any number at once",
                                     .glyph = "video_library",
                                     .key = "clips_zone",
                                     .partsKey = "clips",
                                     .pickFilesLabel = "Select",
                                     .onPickFiles = [&] { ++picks; },
                                     .acceptsDrops = false});
    test::ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input->window()->resize(700, 300);
    QApplication::processEvents();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(picks, 1);
    auto* select = input->findChild<QPushButton*>("clips_select_files");
    ASSERT_NE(select, nullptr);
    select->click();
    EXPECT_EQ(picks, 2);
    QLabel* title = nullptr;
    for (QLabel* label : input->findChildren<QLabel*>()) {
        if (label->text() == "Add clips") {
            title = label;
        }
    }
    ASSERT_NE(title, nullptr);
    const auto below = [&] { return select->mapTo(input, QPoint()).y() > title->mapTo(input, QPoint(0, title->height())).y(); };
    EXPECT_FALSE(below());
    for (const bool stacked : {true, false, true}) {
        input->setStacked(stacked);
        input->window()->resize(stacked ? 400 : 700, 300);
        QApplication::processEvents();
        EXPECT_EQ(input->findChild<QPushButton*>("clips_select_files"), select);
        EXPECT_EQ(below(), stacked);
    }
}

// The stage elides its pick label to the button's share at every resize: after a switch of
// language the label is the new language's, however the input is sized next.
TEST(ToolFileInput, ThePickLabelFollowsASwitchOfLanguageThroughLaterResizes)
{
    class OneWord : public TranslationTable {
    public:
        explicit OneWord(QString word) : word_(std::move(word)) {}
        QString translate(const QString& key, const TrArgs&, const std::optional<QString>& fallback) const override
        {
            return key == QLatin1String("test.pick") ? word_ : fallback.value_or(key);
        }

    private:
        QString word_;
    };
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(std::make_shared<OneWord>(QStringLiteral("Choose a picture")));
    auto* input = new ToolFileInput({.title = "Title",
                                     .key = "my_input",
                                     .pickFilesLabel = tr(QStringLiteral("test.pick"), QStringLiteral("Choose a picture")),
                                     .onPickFiles = [] {},
                                     .acceptedTypes = {"PNG"}});
    test::ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input->window()->resize(900, 600);
    QApplication::processEvents();
    ASSERT_EQ(input->pickFilesButton()->text(), QStringLiteral("Choose a picture"));

    setEffectiveTranslationTable(std::make_shared<OneWord>(QStringLiteral("Select image")));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(input->window(), &change);
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_EQ(input->pickFilesButton()->text(), QStringLiteral("Select image"));
    input->window()->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(input->pickFilesButton()->text(), QStringLiteral("Select image"));
}

}  // namespace
}  // namespace tolvane

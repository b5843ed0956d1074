// A tool page left open while the user goes to the settings, switches the language or the theme
// there and comes back to the tool's area by its sidebar row or its shortcut: the same page is in
// front again, with its file, its settings, its result and its unsaved edits, asked nothing, and
// its texts in the language now chosen (the English check reads every window the suite shows).

#include "routed_app.h"

#include "features/document_tools/presentation/pages/document_tools_page.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/settings/hub/settings_page.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>


namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// The text tools' files are never read or written here: the editor holds a new document.
class NoTextFiles final : public TextToolIo {
public:
    QCoro::Task<std::optional<QString>> pickOpenFile(QString, QStringList, QPointer<QWidget>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString, QStringList, QPointer<QWidget>) override
    {
        co_return std::nullopt;
    }
    void writeClipboard(const QString&) override {}
    std::optional<QString> readClipboard() override { return std::nullopt; }
};

template <class Page>
Page* pageIn(QWidget* shown)
{
    if (auto* page = qobject_cast<Page*>(shown)) {
        return page;
    }
    return shown ? shown->findChild<Page*>() : nullptr;
}

// A switch made on the settings page as a user makes it (the row's drop-down chooses), and the
// way back to the area the tool page was left open in.
enum class Change { language, theme };
enum class WayBack { sidebarRow, shortcut };
struct Trip {
    Change change;
    WayBack way;
};

class PagesKeptAcrossSwitches : public RoutedApp, public ::testing::WithParamInterface<Trip> {
protected:
    PagesKeptAcrossSwitches()
        : RoutedApp({textToolIoProvider.overrideWithValue(std::shared_ptr<TextToolIo>(std::make_shared<NoTextFiles>()))})
    {
    }
    ~PagesKeptAcrossSwitches() override { closeOpenDialogs(); }

    // Leaves the area for the settings page by its sidebar row, makes the switch there and comes
    // back to the area at `route`, the shortcut's branch `branch`.
    void switchAwayAndBack(const char* route, int branch)
    {
        clickSidebar("/settings");
        settle();
        const QPointer<SettingsPage> settings(pageIn<SettingsPage>(shownPage()));
        ASSERT_NE(settings, nullptr);
        if (GetParam().change == Change::language) {
            chooseLanguage(Language::LANGUAGE_EN_US);
        } else {
            chooseThemeMode(ThemeMode::dark);
        }
        // The settings page itself stays, its drop-down showing the choice made.
        EXPECT_EQ(pageIn<SettingsPage>(shownPage()), settings.data());
        const QVariant chosen = GetParam().change == Change::language ? QVariant(int(Language::LANGUAGE_EN_US))
                                                                      : QVariant(int(ThemeMode::dark));
        QComboBox* dropDown = settingsDropDown(chosen, GetParam().change == Change::theme ? "settings_theme_mode_dropdown" : nullptr);
        ASSERT_NE(dropDown, nullptr);
        EXPECT_EQ(dropDown->currentData(), chosen);
        if (GetParam().way == WayBack::sidebarRow) {
            clickSidebar(route);
        } else {
            pressBranchShortcut(branch);
        }
        settle();
    }

    // The drop-down of the settings page whose items hold `value` (and of that key, if given).
    QComboBox* settingsDropDown(const QVariant& value, const char* key = nullptr) const
    {
        auto* settings = pageIn<SettingsPage>(shownPage());
        if (settings == nullptr) {
            return nullptr;
        }
        for (auto* row : settings->findChildren<SettingsDropdownRow*>()) {
            QComboBox* combo = row->control();
            if (key != nullptr && combo->objectName() != QLatin1String(key)) {
                continue;
            }
            if (combo->findData(value) >= 0 && row->isVisible()) {
                return combo;
            }
        }
        return nullptr;
    }
    void choose(QComboBox* combo, const QVariant& value)
    {
        ASSERT_NE(combo, nullptr);
        const int index = combo->findData(value);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void chooseLanguage(Language language)
    {
        // The language row is the one drop-down offering English (3); the theme rows offer 0 to 2.
        choose(settingsDropDown(int(Language::LANGUAGE_EN_US)), int(language));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const I18nServicePtr table = scope().read(effectiveI18nProvider);
            return table && table->language() == language;
        }));
        settle();
    }
    void chooseThemeMode(ThemeMode mode)
    {
        choose(settingsDropDown(int(mode), "settings_theme_mode_dropdown"), int(mode));
        ASSERT_TRUE(QTest::qWaitFor([&] { return scope().read(themeModeProvider).state() == mode; }));
        settle();
    }
    // Ctrl with the branch's number, as the window's shortcut takes it.
    void pressBranchShortcut(int branch)
    {
        const QKeySequence keys(Qt::CTRL | (Qt::Key_1 + branch));
        for (QShortcut* shortcut : view()->window()->findChildren<QShortcut*>()) {
            if (shortcut->key() == keys) {
                emit shortcut->activated();
                return;
            }
        }
        FAIL() << "no shortcut " << keys.toString().toStdString();
    }
    static bool questionOpen()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<ResponsiveDialog*>(widget) && widget->isVisible()) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir dir;
};

// The resize page with a picture chosen, a width typed and its result saved: after the trip it is
// the page in front of the same image tools screen, holding all of that (its run's end included).
TEST_P(PagesKeptAcrossSwitches, AnImageToolPageKeepsItsFileSettingsAndResult)
{
    clickSidebar("/image-tools");
    settle();
    QPointer<ImageToolsPage> tools(pageIn<ImageToolsPage>(shownPage()));
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->navigateToTool(u"resize"_s));
    QPointer<ImageResizePage> resize(qobject_cast<ImageResizePage*>(tools->topPage()));
    ASSERT_NE(resize, nullptr);
    const QString photo = QDir(dir.path()).filePath(u"photo.png"_s);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo));
    tolvane::testing::waitForTask(resize->selectFile(photo));
    ASSERT_TRUE(pumpUntil([&] { return resize->source().decoded(); }));
    resize->handleWidthChanged(u"32"_s);
    ASSERT_TRUE(resize->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(resize->run()));
    ASSERT_EQ(resize->run().status().phase, ToolRunPhase::done);
    ASSERT_TRUE(resize->run().result().has_value());
    const OneFileReply saved = *resize->run().result();
    ASSERT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(u"photo_resized.png"_s)));
    settle();

    switchAwayAndBack("/image-tools", 2);

    ASSERT_FALSE(tools.isNull()) << "the image tools screen was made anew";
    EXPECT_EQ(pageIn<ImageToolsPage>(shownPage()), tools.data());
    ASSERT_FALSE(resize.isNull()) << "the tool page went";
    EXPECT_EQ(tools->topPage(), resize.data()) << "the area is back on its catalogue";
    EXPECT_TRUE(resize->isVisible());
    EXPECT_EQ(resize->chosenFile(), photo);
    EXPECT_EQ(resize->state().targetWidth, 32);
    EXPECT_EQ(resize->run().status().phase, ToolRunPhase::done);
    ASSERT_TRUE(resize->run().result().has_value()) << "the result is gone";
    EXPECT_TRUE(resize->run().result()->success);
    EXPECT_EQ(resize->run().result()->written, saved.written);
}

// The markdown editor with unsaved edits: after the trip it is the same editor with the same
// edits, still unsaved, and coming back asked no question about leaving.
TEST_P(PagesKeptAcrossSwitches, TheMarkdownEditorKeepsItsUnsavedEditsAndAsksNothing)
{
    clickSidebar("/document-tools");
    settle();
    QPointer<DocumentToolsPage> tools(pageIn<DocumentToolsPage>(shownPage()));
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->openTool(u"md_editor"_s));
    QPointer<MarkdownEditorPage> editor(qobject_cast<MarkdownEditorPage*>(tools->topPage()));
    ASSERT_NE(editor, nullptr);
    auto* input = editor->findChild<QPlainTextEdit*>(u"md_editor_input"_s);
    ASSERT_NE(input, nullptr);
    QTest::keyClicks(input, u"# notes kept"_s);
    ASSERT_TRUE(editor->hasUnsavedChanges());
    const QString typed = editor->text();

    switchAwayAndBack("/document-tools", 3);

    EXPECT_FALSE(questionOpen()) << "coming back asked about leaving";
    closeOpenDialogs();
    settle();
    ASSERT_FALSE(tools.isNull()) << "the document tools screen was made anew";
    EXPECT_EQ(pageIn<DocumentToolsPage>(shownPage()), tools.data());
    ASSERT_FALSE(editor.isNull()) << "the editor went";
    EXPECT_EQ(tools->topPage(), editor.data());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), typed);
    EXPECT_TRUE(editor->hasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(SwitchesAndWaysBack, PagesKeptAcrossSwitches,
                         ::testing::Values(Trip{Change::language, WayBack::sidebarRow},
                                           Trip{Change::language, WayBack::shortcut},
                                           Trip{Change::theme, WayBack::sidebarRow},
                                           Trip{Change::theme, WayBack::shortcut}),
                         [](const ::testing::TestParamInfo<Trip>& info) {
                             return std::string(info.param.change == Change::language ? "Language" : "Theme")
                                 + (info.param.way == WayBack::sidebarRow ? "BackBySidebar" : "BackByShortcut");
                         });

}  // namespace
}  // namespace tolvane::test

#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/text_tool_pages.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/markdown_job_hold.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/widgets/navigation/catalogue_tool_stack_page.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/window/window_state_service.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_window/counting_window_manager.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// The document tools' screen as the app opens the editor: the catalogue with the editor on top,
// whose back takes it off.
class EditorCatalogue : public CatalogueToolStackPage {
public:
    EditorCatalogue(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io)
        : CatalogueToolStackPage(u"document_tools_page"_s, nullptr)
    {
        setCatalogue(new QWidget);
        push(createTextToolPage(u"md_editor"_s, feedback, std::move(io), popAction()));
    }
};

// The editor behind the real router and its view, opened from its catalogue, with a file open,
// and the window's close asking the router's pages as the app's root view has it ask.
class Scene {
public:
    Scene()
    {
        RoutePages::instance().registerScreen(u"DocumentToolsPage"_s, [this](const RouteMatch&, AppRouter&) -> QWidget* {
            return new EditorCatalogue(scope.read(appFeedbackProvider), io);
        });
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new RouterView(router()));
        window.resize(1100, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        testing::waitForTask(windowState.init(windowManager, {}));
        windowState.setCloseCheck([this] { return router().askEveryPageToLeave(); });
        go("/document-tools");
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept on disk");
        file.close();
        io->nextOpenFile = path();
        editor()->openFile();
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor()->text() == u"kept on disk"_s; }));
    }
    ~Scene()
    {
        windowState.detach();
        RoutePages::instance().unregisterScreen(u"DocumentToolsPage"_s);
    }

    AppRouter& router() { return *scope.read(appRouterProvider); }
    void go(const char* location) { testing::waitForTask(router().navigate(QString::fromUtf8(location), false)); }
    MarkdownEditorPage* editor() const { return window.findChild<MarkdownEditorPage*>(); }
    QString path() const { return dir.filePath(u"keep.md"_s); }
    QByteArray onDisk() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void type(const QString& text)
    {
        auto* input = editor()->findChild<QPlainTextEdit*>(u"md_editor_input"_s);
        input->moveCursor(QTextCursor::End);
        QTest::keyClicks(input, text);
    }
    QPushButton* dialogButton(const char* key) const
    {
        for (auto* dialog : window.findChildren<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s)) {
            if (dialog->isVisible()) {
                return dialog->findChild<QPushButton*>(QString::fromLatin1(key));
            }
        }
        return nullptr;
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The ways of leaving: the page's back arrow, a route elsewhere and then another route of the
    // document tools' branch (which drops the screen kept behind, and the editor in it), and the
    // window's close. Coming back to the document tools' own route keeps the screen and asks
    // nothing (tests/wiring/routed_pages/pages_kept_across_switches_test.cpp).
    struct Way {
        const char* name;
        std::function<void(Scene&)> leave;
        // Whether the page goes when it lets go (closing only hides the window).
        bool pageGoes;
        // Where the router is once the page went.
        const char* leftTo;
    };
    static const std::vector<Way>& ways()
    {
        static const std::vector<Way> all{
            {"back arrow", [](Scene& t) { t.editor()->findChild<ToolPageFrame*>()->backButton()->click(); }, true,
             "/document-tools"},
            {"another route of its branch from elsewhere",
             [](Scene& t) {
                 t.router().go(u"/settings"_s);
                 t.router().go(u"/document-tools/text/text_diff"_s);
             },
             true, "/document-tools/text/text_diff"},
            {"window close", [](Scene& t) { t.windowManager.listener->onWindowClose(); }, false, "/document-tools"},
        };
        return all;
    }
    // Where leaving ended: the page gone, or the window hidden.
    bool left(const QPointer<MarkdownEditorPage>& page, const Way& way) const
    {
        return way.pageGoes ? page.isNull() : windowManager.hides == 1;
    }

    ScopedFakeClock clock;
    QTemporaryDir dir;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    ProviderContainer scope{{
        routeVisitRecorderProvider.overrideWithValue([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }),
        textToolIoProvider.overrideWithValue(std::shared_ptr<TextToolIo>(io)),
    }};
    QWidget window;
    testing::CountingWindowManager windowManager;
    WindowStateService windowState;
};

// Each way of leaving with unsaved edits asks, over the page in front: Cancel keeps the page, its
// edits, its route and the window; Discard leaves and the file stays as it was; Save writes the
// edits and then leaves.
TEST(MarkdownEditorLeave, EveryWayOfLeavingWithEditsAsksAndFollowsTheAnswer)
{
    const struct {
        const char* button;
        bool leaves;
        QByteArray file;
    } answers[] = {
        {"md_editor_dialog_cancel", false, "kept on disk"},
        {"md_editor_dialog_discard", true, "kept on disk"},
        {"md_editor_dialog_save", true, "kept on disk UNSAVED-EDIT"},
    };
    for (const Scene::Way& way : Scene::ways()) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(way.name) + ", " + answer.button);
            Scene scene;
            scene.type(u" UNSAVED-EDIT"_s);
            ASSERT_TRUE(scene.editor()->hasUnsavedChanges());
            QPointer<MarkdownEditorPage> page(scene.editor());

            way.leave(scene);
            ASSERT_TRUE(QTest::qWaitFor([&] { return scene.dialogButton(answer.button) != nullptr; })) << "no question";
            ASSERT_FALSE(page.isNull()) << "the page went before the answer";
            EXPECT_TRUE(page->isVisible()) << "the page asked is in front";
            EXPECT_EQ(scene.windowManager.hides, 0);
            QTest::mouseClick(scene.dialogButton(answer.button), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return answer.leaves ? scene.left(page, way) : scene.dialogButton(answer.button) == nullptr;
            }));
            scene.settle();
            EXPECT_EQ(scene.onDisk(), answer.file);
            if (answer.leaves) {
                EXPECT_TRUE(scene.left(page, way));
                if (way.pageGoes) {
                    EXPECT_EQ(scene.router().location(), QString::fromLatin1(way.leftTo));
                }
                continue;
            }
            ASSERT_FALSE(page.isNull());
            EXPECT_TRUE(page->isVisible());
            EXPECT_TRUE(page->text().endsWith(u" UNSAVED-EDIT"_s));
            EXPECT_TRUE(page->hasUnsavedChanges());
            EXPECT_EQ(scene.windowManager.hides, 0);
            EXPECT_EQ(scene.router().location(), u"/document-tools"_s) << "the route where the page is";
        }
    }
}

// Without edits nothing is asked: the page goes, or the window closes, at once.
TEST(MarkdownEditorLeave, LeavingWithoutEditsAsksNothing)
{
    for (const Scene::Way& way : Scene::ways()) {
        SCOPED_TRACE(way.name);
        Scene scene;
        ASSERT_FALSE(scene.editor()->hasUnsavedChanges());
        QPointer<MarkdownEditorPage> page(scene.editor());
        way.leave(scene);
        scene.settle();
        EXPECT_EQ(scene.dialogButton("md_editor_dialog_cancel"), nullptr);
        EXPECT_TRUE(scene.left(page, way));
    }
}

// Asked while its own save is writing: Save waits for that save and leaves once it ended with the
// document saved; Discard leaves at once, and the write that ends after the page went still ends
// in the file and touches nothing of the page.
TEST(MarkdownEditorLeave, APageAskedWhileItsSaveRunsLeavesOnlyOnceTheAnswerHolds)
{
    for (const char* button : {"md_editor_dialog_save", "md_editor_dialog_discard"}) {
        SCOPED_TRACE(button);
        Scene scene;
        testing::JobHold hold;
        scene.editor()->setJobs(hold.heldWrites());
        scene.type(u" saved while leaving"_s);
        launchGuarded(scene.editor()->saveFile());
        ASSERT_TRUE(hold.waitForEntry());
        QPointer<MarkdownEditorPage> page(scene.editor());
        page->findChild<ToolPageFrame*>()->backButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene.dialogButton(button) != nullptr; }));
        QTest::mouseClick(scene.dialogButton(button), Qt::LeftButton);
        scene.settle();
        const bool discarded = QByteArray(button) == "md_editor_dialog_discard";
        EXPECT_EQ(page.isNull(), discarded) << "Save waits for the write under way";
        hold.letGo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene.onDisk().endsWith(" saved while leaving"); }));
        scene.settle();
        EXPECT_EQ(scene.router().location(), u"/document-tools"_s);
    }
}

}  // namespace
}  // namespace tolvane

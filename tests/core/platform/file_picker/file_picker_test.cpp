// A page's output folder dialog hands on a chosen folder only while the page is there, and a run
// that writes to "custom" asks for the folder only when none is chosen yet; the app's own dialogs
// leave the click that opened them at once, so a route change posted while one is open drops the
// page only after that click, and the page never hears the answer.

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// Runs `whileOpen` as the dialog is asked, before it answers.
class PickerWithHook : public test::ScriptedPicker {
public:
    std::function<void()> whileOpen;
    QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent) override
    {
        if (whileOpen) {
            whileOpen();
        }
        return ScriptedPicker::pickFolder(parent);
    }
};

// The question itself (a run's output question) and the folder row's pick that hands the answer
// on give the same answer for each of the dialog's.
TEST(OutputFolderPick, AnswersAChosenFolderOnlyWhileThePageIsThere)
{
    struct Case {
        const char* name;
        std::optional<QString> answer;
        bool overAPage;
        bool closedWhileOpen;
        std::optional<QString> given;
    };
    const Case cases[] = {
        {"chosen", QStringLiteral("/out"), true, false, QStringLiteral("/out")},
        {"cancelled", std::nullopt, true, false, std::nullopt},
        {"an empty answer", QString(), true, false, std::nullopt},
        {"page closed while the dialog was open", QStringLiteral("/out"), true, true, std::nullopt},
        {"chosen over no window", QStringLiteral("/out"), false, false, QStringLiteral("/out")},
    };
    for (const Case& c : cases) {
        for (const bool handedOn : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (handedOn ? ", handed on" : ", answered"));
            auto picker = std::make_shared<PickerWithHook>();
            picker->folders = {c.answer};
            auto page = c.overAPage ? std::make_unique<QWidget>() : nullptr;
            QWidget* const asked = page.get();
            if (c.closedWhileOpen) {
                picker->whileOpen = [&page] { page.reset(); };
            }
            std::optional<QString> given;
            if (handedOn) {
                QStringList handed;
                waitForTask(pickFolderInto(picker, page.get(), [&handed](const QString& folder) { handed.append(folder); }));
                EXPECT_LE(handed.size(), 1);
                if (!handed.isEmpty()) {
                    given = handed.constFirst();
                }
            } else {
                given = waitForTask(askFolder(picker, page.get()));
            }
            EXPECT_EQ(given, c.given);
            EXPECT_EQ(picker->folderQuestions, 1);
            EXPECT_EQ(picker->folderParents, QList<QWidget*>({asked}));
        }
    }
}

// A route change the user did not make (a forced sign-out, the node agent's navigation) posted
// while a page's file dialog is open: the click that opened the dialog has returned with its
// button and page alive; the page goes once the loop turns and takes its dialog along; whether
// or not a file was chosen in that same turn, nothing reaches the page that went.
TEST(PickerOverARoutedPage, APageDroppedWhileItsDialogIsOpenGoesAfterItsClickAndHearsNothing)
{
    QTemporaryDir folder;
    const QString chosenFile = folder.filePath(QStringLiteral("picked.txt"));
    QFile file(chosenFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        bool fileChosenAsThePageIsDropped;
    };
    for (const Case& c : {Case{"the dialog goes with the page", false}, Case{"a file chosen in the same turn", true}}) {
        SCOPED_TRACE(c.name);
        ProviderContainer container;
        AppRouter& router = *container.read(appRouterProvider);
        auto picker = std::make_shared<QtFilePicker>();
        QPointer<QPushButton> button;
        QStringList heard;
        bool pickEnded = false;
        RoutePages::instance().registerScreen(QStringLiteral("PersonaPage"), [&](const RouteMatch&, AppRouter&) -> QWidget* {
            auto* page = new QWidget;
            button = new QPushButton(QStringLiteral("pick"), page);
            QObject::connect(button, &QPushButton::clicked, page, [&, page] {
                auto picking = [](std::shared_ptr<FilePicker> picker, QWidget* page, QStringList& heard,
                                   bool& ended) -> QCoro::Task<void> {
                    QCoro::Task<void> asking = pickFileInto(picker, page, {},
                        [&heard](const QString& path) { heard.append(path); });
                    co_await std::move(asking);
                    ended = true;
                };
                launchGuarded(picking(picker, page, heard, pickEnded));
            });
            return page;
        });
        RoutePages::instance().registerScreen(QStringLiteral("SelfProfilePage"),
            [](const RouteMatch&, AppRouter&) -> QWidget* { return new QWidget; });
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new RouterView(router);
        layout->addWidget(view);
        window.resize(800, 600);
        window.show();
        waitForTask(router.navigate(QStringLiteral("/settings/persona"), false));
        QCoreApplication::processEvents();
        QPointer<QWidget> page(view->pageOf(router.branchStack(15).last().id));
        ASSERT_FALSE(page.isNull());
        ASSERT_FALSE(button.isNull());

        // Posted before the click: a dialog that nested an event loop would run it inside the click.
        QTimer::singleShot(0, &window, [&] {
            router.go(QStringLiteral("/settings/self-profile"));
            if (c.fileChosenAsThePageIsDropped) {
                for (QFileDialog* dialog : window.findChildren<QFileDialog*>()) {
                    dialog->selectFile(chosenFile);
                    // Public on QDialog; the call still runs the file dialog's own accept.
                    static_cast<QDialog*>(dialog)->accept();
                }
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_FALSE(button.isNull()) << "the button went inside its own click";
        ASSERT_FALSE(page.isNull()) << "the page went inside its button's click";
        EXPECT_EQ(page->findChildren<QFileDialog*>().size(), 1) << "the click returns with its dialog open";

        ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull() && pickEnded; }));
        EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(window.findChildren<QFileDialog*>().isEmpty());
        RoutePages::instance().unregisterScreen(QStringLiteral("PersonaPage"));
        RoutePages::instance().unregisterScreen(QStringLiteral("SelfProfilePage"));
    }
}

}  // namespace
}  // namespace tolvane

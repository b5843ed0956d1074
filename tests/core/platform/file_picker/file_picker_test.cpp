// A page's output folder dialog hands on a chosen folder only while the page is there, and a run
// that writes to "custom" asks for the folder only when none is chosen yet.

#include "core/platform/file_picker/file_picker.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

TEST(OutputFolderPick, HandsOnAChosenFolderOnlyWhileThePageIsThere)
{
    struct Case {
        const char* name;
        std::optional<QString> answer;
        bool closedWhileOpen;
        QStringList handed;
    };
    const Case cases[] = {
        {"chosen", QStringLiteral("/out"), false, {QStringLiteral("/out")}},
        {"cancelled", std::nullopt, false, {}},
        {"page closed while the dialog was open", QStringLiteral("/out"), true, {}},
    };
    for (const Case& c : cases) {
        auto picker = std::make_shared<PickerWithHook>();
        picker->folders = {c.answer};
        auto page = std::make_unique<QWidget>();
        if (c.closedWhileOpen) {
            picker->whileOpen = [&page] { page.reset(); };
        }
        QStringList handed;
        waitForTask(pickFolderInto(picker, page.get(), [&handed](const QString& folder) { handed.append(folder); }));
        EXPECT_EQ(handed, c.handed) << c.name;
        EXPECT_EQ(picker->folderQuestions, 1) << c.name;
    }
}

TEST(OutputFolderPick, ARunAsksForTheCustomFolderOnlyWhenItIsMissing)
{
    struct Case {
        const char* name;
        QString location;
        QString folder;
        std::optional<QString> answer;
        bool closedWhileOpen;
        bool mayRun;
        int questions;
        QStringList handed;
    };
    const Case cases[] = {
        {"beside the input", QStringLiteral("same"), {}, QStringLiteral("/out"), false, true, 0, {}},
        {"custom, already chosen", QStringLiteral("custom"), QStringLiteral("/kept"), QStringLiteral("/out"), false, true, 0, {}},
        {"custom, chosen now", QStringLiteral("custom"), {}, QStringLiteral("/out"), false, true, 1, {QStringLiteral("/out")}},
        {"custom, cancelled", QStringLiteral("custom"), {}, std::nullopt, false, false, 1, {}},
        {"custom, an empty answer", QStringLiteral("custom"), {}, QString(), false, false, 1, {QString()}},
        {"custom, page closed while the dialog was open", QStringLiteral("custom"), {}, QStringLiteral("/out"), true, false, 1, {}},
    };
    for (const Case& c : cases) {
        auto page = std::make_unique<QWidget>();
        auto picker = std::make_shared<PickerWithHook>();
        picker->whileOpen = [&page, closes = c.closedWhileOpen] {
            if (closes) {
                page.reset();
            }
        };
        picker->folders = {c.answer};
        QStringList handed;
        const bool mayRun = waitForTask(
            ensureCustomFolder(picker, page.get(), c.location, c.folder, [&handed](const QString& folder) { handed.append(folder); }));
        EXPECT_EQ(mayRun, c.mayRun) << c.name;
        EXPECT_EQ(picker->folderQuestions, c.questions) << c.name;
        EXPECT_EQ(handed, c.handed) << c.name;
    }
}

}  // namespace
}  // namespace tolvane

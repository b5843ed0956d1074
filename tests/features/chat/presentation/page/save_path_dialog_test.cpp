// The save dialog of exports and diagnostic reports answers when the user closes it, even when
// the app's event loop takes the deletions first, and leaves no dialog behind.

#include "core/widgets/dialogs/save_path_dialog.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QFileDialog* openDialog(const QWidget& parent)
{
    for (QFileDialog* dialog : parent.findChildren<QFileDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(SavePathDialog, ClosingTheDialogAnswersWithTheChosenFileOrNone)
{
    QWidget window;
    window.show();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("diagnostic.md"));
    for (const bool accepted : {true, false}) {
        std::optional<std::optional<QString>> answer;
        auto run = [&]() -> QCoro::Task<> {
            // Named locals: GCC 12 mishandles temporaries inside a co_await in a lambda.
            const QString title = QStringLiteral("title");
            const QString name = QStringLiteral("report.md");
            const QStringList extensions{QStringLiteral("md")};
            auto picking = pickSavePath(&window, title, name, extensions);
            answer = co_await std::move(picking);
        };
        auto running = run();
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(test::pumpUntil([&] { return (dialog = openDialog(window)) != nullptr; }));
        if (accepted) {
            dialog->selectFile(target);
            static_cast<QDialog*>(dialog)->accept();   // as the Save button does
        } else {
            dialog->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(test::pumpUntil([&] { return answer.has_value(); }, std::chrono::seconds(2)))
            << "the picker never answered";
        EXPECT_EQ(*answer, accepted ? std::optional<QString>(target) : std::nullopt);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<QFileDialog*>().isEmpty());
}

} // namespace
} // namespace tolvane

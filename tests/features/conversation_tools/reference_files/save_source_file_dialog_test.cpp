// The save dialog of a cited file answers when the user closes it, and leaves nothing behind.

#include "reference_files_fixture.h"

#include "features/conversation_tools/reference_files/action/save_source_file_dialog.h"

#include <QFileDialog>
#include <QTemporaryDir>

namespace tolvane::test {
namespace {

class SaveSourceFileDialogTest : public ReferenceFilesTest {
protected:
    // Opens the picker and closes its dialog as the user would: with a chosen file, or cancelled.
    std::optional<std::optional<QString>> pick(const std::optional<QString>& choice)
    {
        std::optional<std::optional<QString>> answer;
        auto run = [&]() -> QCoro::Task<> {
            answer = co_await pickSourceFileSavePath(placed.view(), QStringLiteral("研究报告.txt"));
        };
        auto running = run();
        QFileDialog* dialog = nullptr;
        EXPECT_TRUE(pumpUntil([&] { return (dialog = openDialog()) != nullptr; }));
        if (!dialog)
            return answer;
        if (choice) {
            dialog->selectFile(*choice);
            static_cast<QDialog*>(dialog)->accept();   // as the Save button does
        } else {
            dialog->reject();
        }
        // Deletions first, as the app's own event loop takes them: the answer still has to come.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pumpUntil([&] { return answer.has_value(); }, std::chrono::seconds(2));
        return answer;
    }

    QFileDialog* openDialog() const
    {
        for (QFileDialog* dialog : placed.view()->findChildren<QFileDialog*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(SaveSourceFileDialogTest, ClosingTheDialogAnswersWithTheChosenFileOrNoneAndDeletesIt)
{
    const QString target = folder.filePath(QStringLiteral("report.txt"));
    const auto chosen = pick(target);
    ASSERT_TRUE(chosen.has_value()) << "the picker never answered";
    EXPECT_EQ(*chosen, std::optional<QString>(target));

    const auto cancelled = pick(std::nullopt);
    ASSERT_TRUE(cancelled.has_value()) << "the picker never answered";
    EXPECT_FALSE(cancelled->has_value());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(placed.view()->findChildren<QFileDialog*>().isEmpty());
}

} // namespace
} // namespace tolvane::test

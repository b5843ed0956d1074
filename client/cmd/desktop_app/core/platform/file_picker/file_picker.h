#pragma once

// The app's file, folder and save dialogs, which every tool page asks through. A cancel is an
// empty answer, never an error. The dialogs nest no event loop (core/widgets/dialogs/file_dialog.h):
// the click that asks returns at once, and a page gone before the answer gets none. Tests
// override filePickerProvider with a scripted picker (testing/platform_fakes/scripted_picker.h).
//
//   QStringList paths = co_await picker->pickFiles({"jpg", "png"}, true, this);

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // Files with one of the extensions (lower case, no dot; none: any file); empty when cancelled.
    virtual QCoro::Task<QStringList> pickFiles(QStringList extensions, bool multiple, QWidget* parent) = 0;
    virtual QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent) = 0;
    // The save dialog opened in `folder` (none: the platform's choice) with `suggestedName`;
    // none when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                             QStringList extensions,
                                                             std::optional<QString> folder, QWidget* parent);
};

class QtFilePicker : public FilePicker {
public:
    QCoro::Task<QStringList> pickFiles(QStringList extensions, bool multiple, QWidget* parent) override;
    QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent) override;
};

extern const Provider<std::shared_ptr<FilePicker>> filePickerProvider;

// The folder dialog over `owner`, the one way a tool page asks for a folder (its output, or one
// to take inputs from); as a run's output question: `job.chooseOutput = [=] { return askFolder(picker, owner); }`.
// None when cancelled, when the answer is empty or when `owner` (when given) went while it was open.
QCoro::Task<std::optional<QString>> askFolder(std::shared_ptr<FilePicker> picker, QWidget* owner);
// The same for a folder row's pick: the chosen folder goes to `onChosen`; a cancel changes nothing.
QCoro::Task<void> pickFolderInto(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                 std::function<void(const QString& folder)> onChosen);
// A page's one-file dialog (one of `extensions`): the chosen file goes to `onChosen` only while
// `owner` is still there; a cancel changes nothing.
QCoro::Task<void> pickFileInto(std::shared_ptr<FilePicker> picker, QWidget* owner, QStringList extensions,
                               std::function<void(const QString& path)> onChosen);
// The same for several files, handed on together to `add` (awaited) when any were chosen.
QCoro::Task<void> pickFilesInto(std::shared_ptr<FilePicker> picker, QWidget* owner, QStringList extensions,
                                std::function<QCoro::Task<void>(QStringList paths)> add);

}  // namespace tolvane

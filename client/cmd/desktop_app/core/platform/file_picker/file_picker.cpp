/*
 * Turns requests for files, folders and save paths into the dialogs under core/widgets/dialogs.
 * The picker methods build a dialog's options and await it. The free functions await a picker and
 * pass on an answer only when it is not empty and the owner widget, watched through a QPointer,
 * has not gone meanwhile. A folder row's pick runs from pickFolderInto through askFolder to the
 * picker's pickFolder.
 */
#include "core/platform/file_picker/file_picker.h"

#include "core/i18n/tr.h"
#include "core/state/ref.h"
#include "core/widgets/dialogs/file_dialog.h"
#include "core/widgets/dialogs/save_path_dialog.h"

#include <QDir>
#include <QPointer>

namespace tolvane {

QCoro::Task<QStringList> QtFilePicker::pickFiles(QStringList extensions, bool multiple, QWidget* parent)
{
    QStringList patterns;
    // Each extension is listed in lower and upper case, for dialogs that match patterns by exact
    // case: "jpg" and "png" give "*.jpg *.JPG *.png *.PNG".
    for (const QString& extension : extensions) {
        patterns.append(QStringLiteral("*.") + extension);
        patterns.append(QStringLiteral("*.") + extension.toUpper());
    }
    // The pickers serve images, videos and documents alike: the filter names no kind. No
    // extensions: any file, with no filter to word.
    const QString filter = patterns.isEmpty()
                               ? QString()
                               : tolvane::tr(QStringLiteral("common.file_filter.supported"), QStringLiteral("支持的文件")) +
                                     QStringLiteral(" (%1)").arg(patterns.join(QLatin1Char(' ')));
    QCoro::Task<QStringList> asking = askFileDialog(parent,
        {.mode = multiple ? FileDialogMode::openFiles : FileDialogMode::openFile, .filter = filter});
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<QString>> QtFilePicker::pickFolder(QWidget* parent)
{
    QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::folder});
    const QStringList chosen = co_await std::move(asking);
    // An empty first path counts as a cancel, so a caller that gets a value gets a non-empty one.
    if (chosen.isEmpty() || chosen.constFirst().isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.constFirst();
}

QCoro::Task<std::optional<QString>> FilePicker::pickSavePath(QString title, QString suggestedName,
                                                                  QStringList extensions,
                                                                  std::optional<QString> folder, QWidget* parent)
{
    // Folder "/home/u" with "a.png" starts at "/home/u/a.png"; without a folder the bare name is
    // passed on.
    const QString start = folder ? QDir(*folder).filePath(suggestedName) : suggestedName;
    // The qualified name is needed: inside this member, a plain pickSavePath would find the member
    // itself.
    auto asking = tolvane::pickSavePath(parent, title, start, extensions);
    co_return co_await std::move(asking);
}

const Provider<std::shared_ptr<FilePicker>> filePickerProvider{"filePickerProvider",
    [](Ref&) -> std::shared_ptr<FilePicker> { return std::make_shared<QtFilePicker>(); }};

QCoro::Task<void> pickFileInto(std::shared_ptr<FilePicker> picker, QWidget* owner, QStringList extensions,
                               std::function<void(const QString& path)> onChosen)
{
    // The dialog may stay open longer than the page lives, and the raw pointer would then dangle;
    // the QPointer turns null instead. A null owner is null from the start, so here its answer is
    // not handed on.
    QPointer<QWidget> self(owner);
    QCoro::Task<QStringList> picking = picker->pickFiles(std::move(extensions), false, owner);
    const QStringList paths = co_await std::move(picking);
    if (self && !paths.isEmpty()) {
        onChosen(paths.first());
    }
}

QCoro::Task<void> pickFilesInto(std::shared_ptr<FilePicker> picker, QWidget* owner, QStringList extensions,
                                std::function<QCoro::Task<void>(QStringList paths)> add)
{
    QPointer<QWidget> alive(owner);
    QCoro::Task<QStringList> picking = picker->pickFiles(std::move(extensions), true, owner);
    const QStringList paths = co_await std::move(picking);
    if (alive && !paths.isEmpty()) {
        // The task of add is awaited, so this one finishes only after add has. The owner is
        // checked before add starts, not again while it runs.
        QCoro::Task<void> adding = add(paths);
        co_await std::move(adding);
    }
}

QCoro::Task<std::optional<QString>> askFolder(std::shared_ptr<FilePicker> picker, QWidget* owner)
{
    // No owner: a dialog of no window, whose answer no window's end can void.
    const bool owned = owner != nullptr;
    // A null QPointer alone cannot tell "no owner given" from "owner destroyed", hence the
    // separate flag taken before the dialog opens.
    const QPointer<QWidget> alive(owner);
    QCoro::Task<std::optional<QString>> picking = picker->pickFolder(owner);
    const std::optional<QString> folder = co_await std::move(picking);
    if ((owned && !alive) || !folder || folder->isEmpty()) {
        co_return std::nullopt;
    }
    co_return folder;
}

QCoro::Task<void> pickFolderInto(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                 std::function<void(const QString& folder)> onChosen)
{
    QCoro::Task<std::optional<QString>> asking = askFolder(std::move(picker), owner);
    // No owner check is needed here: askFolder already answers none when the owner went while the
    // dialog was open.
    if (const std::optional<QString> folder = co_await std::move(asking)) {
        onChosen(*folder);
    }
}

}  // namespace tolvane

#pragma once

// Where the memory history's import gets a bundle file's bytes. The default asks the platform's
// open panel for one ".bvmemory" or ".pb" file and reads it on a worker thread: the size is looked
// at before anything is read, so an empty or oversized file is refused without loading it, and
// no more than one byte past the limit is ever read (a file that grows meanwhile is caught).
//
//   std::optional<QByteArray> bytes = co_await source->pickBundleBytes(dialog);   // none: cancelled

#include "core/state/provider.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class ProjectMemoryImportFileSource {
public:
    virtual ~ProjectMemoryImportFileSource() = default;
    virtual QCoro::Task<std::optional<QByteArray>> pickBundleBytes(QWidget* parent) = 0;
};

class FilePickerProjectMemoryImportSource : public ProjectMemoryImportFileSource {
public:
    // The chosen path; none or empty when the user chose nothing (or `parent` went meanwhile).
    using PathPicker = std::function<QCoro::Task<std::optional<QString>>(QWidget* parent)>;

    // Without a picker, the platform's open panel.
    explicit FilePickerProjectMemoryImportSource(PathPicker pickPath = {});

    QCoro::Task<std::optional<QByteArray>> pickBundleBytes(QWidget* parent) override;

private:
    PathPicker pickPath_;
};

// The whole file, off the UI thread. Throws LlmRequestError("Invalid project memory import file
// size") for an empty file or one over the import limit, and std::runtime_error when it cannot be read.
QCoro::Task<QByteArray> readMemoryBundleFile(QString path);

// The memory history's file source; tests override it.
extern const Provider<std::shared_ptr<ProjectMemoryImportFileSource>> projectMemoryImportSourceProvider;

} // namespace tolvane

/*
 * Lets the user choose a memory bundle and returns its bytes, refusing empty and oversized files.
 * Choosing and reading are separate steps: a replaceable picker yields a path, then a worker
 * thread reads the file, and its bytes or exception come back through the awaited task. The
 * provider at the end supplies a source without a picker of its own, which falls back to the
 * platform's panel.
 */
#include "features/thread_tools/memory/project_memory_import_source.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/projects/project_memory_rules.h"

#include "core/async/run_on_worker.h"
#include "core/state/ref.h"
#include "core/widgets/dialogs/file_dialog.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace tolvane {

namespace {

constexpr const char* kSizeRefusal = "Invalid project memory import file size";

QCoro::Task<std::optional<QString>> openPanel(QWidget* parent)
{
    QCoro::Task<QStringList> asking = askFileDialog(parent, {.filter = QStringLiteral("(*.bvmemory *.pb)")});
    const QStringList chosen = co_await std::move(asking);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.constFirst();
}

QByteArray readBounded(const QString& path)
{
    const qint64 limit = ProjectMemoryRules::kMaxImportFileBytes;
    const QFileInfo info(path);
    // A missing file passes this test and fails at open() instead, as a read failure and not a
    // size refusal.
    if (info.exists() && (info.size() == 0 || info.size() > limit))
        throw LlmRequestError(kSizeRefusal);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("memory bundle file cannot be opened");
    // One byte past the limit tells a file that grew since it was measured.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("memory bundle file cannot be read");
    // With a limit of 100, up to 101 bytes are requested: 100 received are accepted, 101 are
    // refused. Empty is tested again because the file may have been truncated since it was
    // measured.
    if (bytes.isEmpty() || bytes.size() > limit)
        throw LlmRequestError(kSizeRefusal);
    return bytes;
}

} // namespace

// An empty function converts to false and is replaced by openPanel, so pickPath_ can be called
// without a test.
FilePickerProjectMemoryImportSource::FilePickerProjectMemoryImportSource(PathPicker pickPath)
    : pickPath_(pickPath ? std::move(pickPath) : PathPicker(openPanel))
{
}

QCoro::Task<std::optional<QByteArray>> FilePickerProjectMemoryImportSource::pickBundleBytes(QWidget* parent)
{
    // A copy: the source may be replaced while the dialog is open.
    const PathPicker pick = pickPath_;
    QCoro::Task<std::optional<QString>> picking = pick(parent);
    const std::optional<QString> path = co_await std::move(picking);
    if (!path || path->isEmpty())
        co_return std::nullopt;
    QCoro::Task<QByteArray> reading = readMemoryBundleFile(*path);
    co_return co_await reading;
}

QCoro::Task<QByteArray> readMemoryBundleFile(QString path)
{
    QCoro::Task<QByteArray> reading = runOnWorker([path] { return readBounded(path); });
    co_return co_await reading;
}

const Provider<std::shared_ptr<ProjectMemoryImportFileSource>> projectMemoryImportSourceProvider{
    "projectMemoryImportSourceProvider",
    [](Ref&) -> std::shared_ptr<ProjectMemoryImportFileSource> {
        return std::make_shared<FilePickerProjectMemoryImportSource>();
    }};

} // namespace tolvane

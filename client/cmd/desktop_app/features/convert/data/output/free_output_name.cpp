#include "features/convert/data/output/free_output_name.h"

#include "features/convert/data/coordinator/image_convert_coordinator.h"

#include "core/async/run_on_worker.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace tolvane {

OutputNameClaim::OutputNameClaim(QString path) : path_(std::move(path))
{
    HeldOutputNames::instance().hold(path_);
}

OutputNameClaim::~OutputNameClaim()
{
    HeldOutputNames::instance().release(path_);
}

QCoro::Task<std::shared_ptr<OutputNameClaim>> claimFreeOutputName(QString wanted, QStringList inputs)
{
    QSet<QString> taken = HeldOutputNames::instance().names();
    for (const QString& input : inputs) {
        taken.insert(QDir::cleanPath(QFileInfo(input).absoluteFilePath()));
        taken.insert(input);
    }
    const QString absolute = QDir::cleanPath(QFileInfo(wanted).absoluteFilePath());
    // Another call may claim the found name while the worker looks; then look again.
    for (;;) {
        QCoro::Task<std::optional<QString>> resolving = runOnWorker([absolute, taken] {
            std::optional<QString> path = ImageConvertCoordinator::resolveOutputFile(absolute, taken);
            if (path && !QDir().mkpath(QFileInfo(*path).path())) {
                throw std::runtime_error("cannot create the output folder");
            }
            return path;
        });
        const std::optional<QString> path = co_await std::move(resolving);
        if (!path) {
            co_return std::shared_ptr<OutputNameClaim>();
        }
        if (!HeldOutputNames::instance().names().contains(*path)) {
            co_return std::make_shared<OutputNameClaim>(*path);
        }
        taken.unite(HeldOutputNames::instance().names());
    }
}

}  // namespace tolvane

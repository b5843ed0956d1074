/*
 * Searches for a free output name on a worker and then claims it in a process-wide set. The search
 * works on copies of the names to avoid, so a name may be claimed elsewhere before the result
 * arrives; the loop then searches again with the newer names. The claim's constructor and
 * destructor add and remove the name, so its lifetime is the reservation.
 */
#include "core/file/output/free_output_name.h"

#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace tolvane {

namespace {

constexpr int kMaxNumberedNames = 9999;

bool taken(const QString& path, const QSet<QString>& held)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a broken one, so isSymLink() is needed to count that
    // name as taken.
    return held.contains(path) || info.exists() || info.isSymLink();
}

}  // namespace

HeldOutputNames& HeldOutputNames::instance()
{
    static HeldOutputNames names;
    return names;
}

std::optional<QString> resolveOutputFile(const QString& path, const QSet<QString>& held)
{
    if (!taken(path, held)) {
        return path;
    }
    const OutputName name = OutputName::of(path);
    const QDir folder = QFileInfo(path).dir();
    // If /out/a.mp4 exists and /out/a_1.mp4 is held, the result is /out/a_2.mp4.
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const QString candidate = folder.filePath(name.stem + QLatin1Char('_') + QString::number(n) + name.extension);
        if (!taken(candidate, held)) {
            return candidate;
        }
    }
    return std::nullopt;
}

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
        // Candidates are built from a cleaned absolute path, so inputs must be in the same form to
        // match.
        taken.insert(QDir::cleanPath(QFileInfo(input).absoluteFilePath()));
        taken.insert(input);
    }
    const QString absolute = QDir::cleanPath(QFileInfo(wanted).absoluteFilePath());
    // Another call may claim the found name while the worker looks; then look again.
    for (;;) {
        QCoro::Task<std::optional<QString>> resolving = runOnWorker([absolute, taken] {
            std::optional<QString> path = resolveOutputFile(absolute, taken);
            if (path && !QDir().mkpath(QFileInfo(*path).path())) {
                throw std::runtime_error("cannot create the output folder");
            }
            return path;
        });
        const std::optional<QString> path = co_await std::move(resolving);
        if (!path) {
            co_return std::shared_ptr<OutputNameClaim>();
        }
        // There is no suspension between this check and the claim, so no other coroutine on this
        // thread can take the name in between.
        if (!HeldOutputNames::instance().names().contains(*path)) {
            co_return std::make_shared<OutputNameClaim>(*path);
        }
        taken.unite(HeldOutputNames::instance().names());
    }
}

}  // namespace tolvane

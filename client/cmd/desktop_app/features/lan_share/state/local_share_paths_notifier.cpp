#include "features/lan_share/state/local_share_paths_notifier.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("LocalShares"));
    return logger;
}

} // namespace

LocalSharePathsNotifier::LocalSharePathsNotifier(const LanSharePathService* service) : service_(service)
{
    refresh();
}

void LocalSharePathsNotifier::refresh()
{
    load(service_->listSharePaths());
}

QCoro::Task<std::optional<QString>> LocalSharePathsNotifier::addPath(QString name, QString localPath, bool isFile,
    QString suffix)
{
    QPointer<LocalSharePathsNotifier> self(this);
    const LanSharePathService* service = service_;
    try {
        co_await service->createSharePath(isFile, std::move(localPath), std::move(name), std::move(suffix));
        QList<SharedPathInfo> shares = co_await service->listSharePaths();
        if (self)
            self->setState(AsyncValue<QList<SharedPathInfo>>::data(std::move(shares)));
    } catch (...) {
        log().w(QStringLiteral("adding a share failed"), {.error = std::current_exception()});
        co_return publicErrorMessage(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LocalSharePathsNotifier::removePath(QString shareId)
{
    QPointer<LocalSharePathsNotifier> self(this);
    const LanSharePathService* service = service_;
    try {
        co_await service->deleteSharePath(std::move(shareId));
        QList<SharedPathInfo> shares = co_await service->listSharePaths();
        if (self)
            self->setState(AsyncValue<QList<SharedPathInfo>>::data(std::move(shares)));
    } catch (...) {
        log().w(QStringLiteral("removing a share failed"), {.error = std::current_exception()});
        co_return publicErrorMessage(std::current_exception());
    }
    co_return std::nullopt;
}

QString LocalSharePathsNotifier::nameOfPath(const QString& path)
{
    const QString afterSlash = path.section(QLatin1Char('/'), -1);
    return afterSlash.section(QLatin1Char('\\'), -1);
}

QString LocalSharePathsNotifier::suffixOfName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace tolvane

#include "features/chat/presentation/markdown/web_result_opener.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"

#include <QUrl>

namespace tolvane {

QCoro::Task<bool> openWebResult(QString url, FileUtilsService& service)
{
    // Search engines hand out addresses with spaces or unescaped characters: tolerate those, then
    // pass the address on in its strict form.
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    if (url.trimmed().isEmpty() || !parsed.isValid())
        co_return false;
    co_return co_await service.openUrl(parsed.toString(QUrl::FullyEncoded));
}

QCoro::Task<bool> openWebResult(QString url)
{
    return openWebResult(std::move(url), FileUtilsService::instance());
}

WebResultOpener defaultWebResultOpener()
{
    return [](const QString& url) { launchGuarded(openWebResult(url)); };
}

}  // namespace tolvane

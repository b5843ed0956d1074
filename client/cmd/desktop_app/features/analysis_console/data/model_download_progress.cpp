#include "features/analysis_console/data/model_download_progress.h"

#include "core/i18n/tr_literal.h"

#include <QUrl>

namespace tolvane {

ModelDownloadProgress ModelDownloadProgress::initial(const QString& modelId)
{
    ModelDownloadProgress record;
    record.modelId = modelId;
    record.message = t("analysis.model.download_preparing", "准备下载...");
    return record;
}

ModelDownloadProgress ModelDownloadProgress::failed(const QString& text) const
{
    ModelDownloadProgress record = *this;
    record.hasError = true;
    record.message = text;
    record.errorMessage = text;
    return record;
}

std::optional<QString> acceptedCustomDownloadUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty())
        return std::nullopt;
    return trimmed;
}

QString loggableDownloadUrl(const QString& url)
{
    QUrl parsed(url);
    if (!parsed.isValid())
        return QStringLiteral("<invalid address>");
    return parsed.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

} // namespace tolvane

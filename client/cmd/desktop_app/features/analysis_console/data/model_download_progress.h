#pragma once

// The progress of one model download and the checks on a custom download address.

#include <QString>

#include <optional>

namespace tolvane {

struct ModelDownloadProgress {
    QString modelId;
    double progress = 0;
    qint64 downloadedBytes = 0;
    qint64 totalBytes = 0;
    qint64 speed = 0;
    QString message;
    bool completed = false;
    bool hasError = false;
    std::optional<QString> errorMessage;

    // The record a download starts with: "准备下载...".
    static ModelDownloadProgress initial(const QString& modelId);
    ModelDownloadProgress failed(const QString& text) const;

    bool operator==(const ModelDownloadProgress&) const = default;
};

// The worker installs what it downloads, so a custom address must be an absolute https URL
// with a host. The trimmed address when it is one, none otherwise.
std::optional<QString> acceptedCustomDownloadUrl(const QString& text);

// The address as a log line may show it: no user information, no query, no fragment.
QString loggableDownloadUrl(const QString& url);

} // namespace tolvane

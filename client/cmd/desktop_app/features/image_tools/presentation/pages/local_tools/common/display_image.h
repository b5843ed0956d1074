#pragma once

// Reads and decodes an image for display on a worker thread (orientation applied, allocation
// limited); nothing when the file cannot be read or decoded.
//
//   std::optional<DisplayImage> shown = co_await loadDisplayImage(path);

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace tolvane {

struct DisplayImage {
    QImage image;
    QByteArray bytes;
};

QCoro::Task<std::optional<DisplayImage>> loadDisplayImage(QString path);
QString imageFileNameOf(const QString& path);
QString imageFolderOf(const QString& path);

}  // namespace tolvane

#pragma once

// Reads and decodes an image for display on a worker thread (orientation applied, allocation
// limited, within the frame bounds); nothing when the file cannot be read or decoded, with the
// reason when a bound refused it.
//
//   const DisplayImageLoad loaded = co_await loadDisplayImage(path);
//   if (!loaded.shown && loaded.refusal) warn(*loaded.refusal);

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

struct DisplayImageLoad {
    std::optional<DisplayImage> shown;
    std::optional<QString> refusal;  // the bound the picture passes, when one refused it
};

QCoro::Task<DisplayImageLoad> loadDisplayImage(QString path);
// The copy of `image` an editor's preview draws: within 1600 × 1600, which keeps every repaint
// cheap for large photos, and at least a pixel each way.
QImage editorPreviewOf(const QImage& image);
QString imageFileNameOf(const QString& path);
QString imageFolderOf(const QString& path);

}  // namespace tolvane

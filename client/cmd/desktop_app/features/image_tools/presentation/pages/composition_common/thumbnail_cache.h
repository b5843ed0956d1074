#pragma once

// Scaled-down copies of a page's image files for its tiles and previews, read on a worker the
// first time a path is asked for; `loaded` tells when one arrives. A file that cannot be read
// gives a null image (the views draw their broken-image sign).

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

namespace tolvane {

class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongSide = 480;

    explicit ThumbnailCache(QObject* parent = nullptr) : QObject(parent) {}

    // The copy when it is there; otherwise starts reading it and returns a null image.
    QImage image(const QString& path);
    bool isLoaded(const QString& path) const { return images_.contains(path); }
    bool isBusy() const { return !pending_.isEmpty(); }

signals:
    void loaded(const QString& path);

private:
    QHash<QString, QImage> images_;
    QSet<QString> pending_;
};

}  // namespace tolvane

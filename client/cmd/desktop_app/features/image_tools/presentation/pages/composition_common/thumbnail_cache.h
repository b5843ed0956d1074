#pragma once

// Scaled-down copies of a page's image files for its tiles and previews, read on a worker the
// first time a path is asked for; `loaded` tells when one arrives. A file that cannot be read
// gives a null image (the views draw their broken-image sign). A read may be over before image()
// returns (a small file on a busy machine): image() then gives the copy, and `loaded` has gone
// out before the caller could connect to it.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongSide = 480;

    // Reads one copy; the default reads the file on a worker within kLongSide.
    using Reader = std::function<QCoro::Task<QImage>(QString path)>;

    explicit ThumbnailCache(QObject* parent = nullptr);
    explicit ThumbnailCache(Reader read, QObject* parent = nullptr);

    // The copy when it is there; otherwise starts reading it and returns a null image.
    QImage image(const QString& path);
    bool isLoaded(const QString& path) const { return images_.contains(path); }
    bool isBusy() const { return !pending_.isEmpty(); }

signals:
    void loaded(const QString& path);

private:
    Reader read_;
    QHash<QString, QImage> images_;
    QSet<QString> pending_;
};

}  // namespace tolvane

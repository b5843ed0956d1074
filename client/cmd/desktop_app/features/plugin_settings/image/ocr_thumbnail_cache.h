#pragma once

// The OCR debug page's pictures of its queued images, decoded once per item on a worker from the
// bytes that will be recognised and kept at most 480 pixels on the long side. Views ask for an
// item's picture whenever they redraw (a batch run republishes the list at every progress event);
// only the first request of an id decodes, later ones are answered from the cache.
//
//   const OcrThumbnailCache::Entry shown = cache.entry(item);   // loading the first time
//   connect(&cache, &OcrThumbnailCache::decoded, view, [..](const QString& id) { ... });

#include "features/plugin_settings/data/image/ocr_debug_records.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

namespace tolvane {

class OcrThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongSide = 480;

    enum class State { loading, ready, broken };
    struct Entry {
        State state = State::loading;
        QImage image;  // set when ready
    };

    explicit OcrThumbnailCache(QObject* parent = nullptr) : QObject(parent) {}

    // The item's picture; the first request of an id starts its decode.
    Entry entry(const ImageItem& item);
    // Forgets the items no longer listed, so a long session does not keep every picture.
    void retainOnly(const QSet<QString>& ids);

    // Decodes started since the cache was made.
    int decodeCount() const { return decodes_; }
    bool isBusy() const { return !pending_.isEmpty(); }

    // Blocking: what a worker makes of the bytes (a null image when they are no picture).
    static QImage decodeNow(const QByteArray& bytes);

signals:
    void decoded(const QString& id);

private:
    QHash<QString, Entry> entries_;
    QSet<QString> pending_;
    int decodes_ = 0;
};

} // namespace tolvane

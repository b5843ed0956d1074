#pragma once

// Loads small images (icons, avatars) named by URLs that come from outside the app, such as a
// third-party catalogue. Only http and https are fetched, redirects only to those, a body past
// `maxBytes` is aborted, a transfer that stalls past `timeoutMs` is dropped, and the bytes are
// decoded on a worker. Results, failures too, are kept in memory by URL for the session, and one
// request per URL is in flight however many views ask for it.
//
//   RemoteImageLoader::instance().load(url, this, [this](const QImage& image) { show(image); });
//
// `done` runs at once when the URL is settled already, else later on the UI thread, and not at all
// once `context` is gone. A failure gives a null image.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tolvane {

struct RemoteImageLoaderOptions {
    qint64 maxBytes = 1024 * 1024;
    int timeoutMs = 15000;
    // Decoded images kept, in bytes.
    qint64 cacheBytes = 32 * 1024 * 1024;
};

class RemoteImageLoader : public QObject {
    Q_OBJECT
public:
    using Options = RemoteImageLoaderOptions;
    using Done = std::function<void(const QImage&)>;

    // The app's one loader, made at first use on the UI thread.
    static RemoteImageLoader& instance();

    explicit RemoteImageLoader(Options options = {}, QObject* parent = nullptr);
    ~RemoteImageLoader() override;

    void load(const QUrl& url, QObject* context, Done done);

    // The URL as it may be logged: no user information, query or fragment; of any scheme but http
    // and https only the scheme.
    static QString loggableUrl(const QUrl& url);

private:
    struct Waiter {
        QPointer<QObject> context;
        Done done;
    };

    void start(const QUrl& url);
    void finish(const QUrl& url, QNetworkReply* reply);
    void decode(const QUrl& url, QByteArray bytes);
    void settle(const QUrl& url, const QImage& image);
    void fail(const QUrl& url, const QString& why);

    Options options_;
    QNetworkAccessManager* network_;
    QCache<QUrl, QImage> settled_;
    QHash<QUrl, std::vector<Waiter>> waiting_;
};

} // namespace tolvane

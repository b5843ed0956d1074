/*
 * Fetches images over http or https, decodes them on a worker thread and hands them to the
 * callers' callbacks. A request runs from load through start, finish and decode to settle; a
 * failure on the way goes through fail, which settles the address with a null image. Callers for
 * one address share a single request by queueing in waiting_, and settled_ keeps results for later
 * calls. Only decodeImage leaves the loader's thread, so neither container needs a lock.
 */
#include "core/widgets/images/remote_image_loader.h"

#include "core/log/tagged_logger.h"
#include "core/picture/shown_picture.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {

namespace {

const TaggedLogger logger(QStringLiteral("RemoteImage"));

constexpr int kMaxRedirects = 5;
// Larger images are scaled down while decoding: the views using this show icons.
constexpr int kMaxSide = 512;
constexpr int kAllocationLimitMb = 64;
// Why a reply was aborted by us, read back when it finishes.
constexpr char kRefusal[] = "tolvaneRefusal";

bool fetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QImage decodeImage(const QByteArray& bytes)
{
    // Megabytes: a small file can still declare a huge canvas.
    return readShownPictureBytes(bytes, {.box = {kMaxSide, kMaxSide}, .allocationLimitMb = kAllocationLimitMb});
}

} // namespace

RemoteImageLoader& RemoteImageLoader::instance()
{
    // Goes with the application, before the network back end it holds.
    static QPointer<RemoteImageLoader> shared;
    // The pointer turns null when the application deletes the loader, so a later call never gets a
    // dangling one.
    if (!shared)
        shared = new RemoteImageLoader({}, QCoreApplication::instance());
    return *shared;
}

RemoteImageLoader::RemoteImageLoader(Options options, QObject* parent)
    : QObject(parent)
    , options_(options)
    , network_(new QNetworkAccessManager(this))
    , settled_(options.cacheBytes)
{
}

RemoteImageLoader::~RemoteImageLoader() = default;

QString RemoteImageLoader::loggableUrl(const QUrl& url)
{
    // Other schemes carry anything after the colon, data: the whole image.
    if (!fetchable(url))
        return url.scheme() + u':';
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void RemoteImageLoader::load(const QUrl& url, QObject* context, Done done)
{
    // A kept result, a null image from an earlier failure included, is delivered before load
    // returns.
    if (const QImage* image = settled_.object(url)) {
        done(*image);
        return;
    }
    // Of three callers for one address only the first starts a request. The waiter is queued
    // before start, which can fail at once and empty the queue; the reference must not be used
    // after that.
    std::vector<Waiter>& waiters = waiting_[url];
    waiters.push_back({context, std::move(done)});
    if (waiters.size() == 1)
        start(url);
}

void RemoteImageLoader::start(const QUrl& url)
{
    if (!fetchable(url)) {
        fail(url, QStringLiteral("not an http or https address"));
        return;
    }
    QNetworkRequest request(url);
    // Each redirect waits until redirectAllowed is emitted, so its target can be checked first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(options_.timeoutMs);
    QNetworkReply* reply = network_->get(request);
    // The reason is set before abort, since abort can run finish at once, and the first reason
    // given stays.
    const auto refuse = [reply](const char* why) {
        if (!reply->property(kRefusal).isValid())
            reply->setProperty(kRefusal, QString::fromLatin1(why));
        reply->abort();
    };
    connect(reply, &QNetworkReply::redirected, this, [reply, refuse](const QUrl& target) {
        if (fetchable(target))
            emit reply->redirectAllowed();
        else
            refuse("redirected away from http and https");
    });
    // Content-Length can be missing or wrong, so the bytes received are counted as well; exactly
    // cap bytes still pass.
    const qint64 cap = options_.maxBytes;
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, refuse, cap] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap)
            refuse("larger than allowed");
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [refuse, cap](qint64 received, qint64) {
        if (received > cap)
            refuse("larger than allowed");
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finish(url, reply); });
}

void RemoteImageLoader::finish(const QUrl& url, QNetworkReply* reply)
{
    reply->deleteLater();
    // Read before the error, as an aborted reply also reports one and would hide the reason.
    if (const QVariant refusal = reply->property(kRefusal); refusal.isValid()) {
        fail(url, refusal.toString());
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The error string repeats the whole address, query included.
        fail(url, QStringLiteral("network error %1, HTTP status %2")
                      .arg(int(reply->error()))
                      .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()));
        return;
    }
    QByteArray bytes = reply->readAll();
    if (bytes.size() > options_.maxBytes) {
        fail(url, QStringLiteral("larger than allowed"));
        return;
    }
    decode(url, std::move(bytes));
}

void RemoteImageLoader::decode(const QUrl& url, QByteArray bytes)
{
    // The result arrives on the loader's thread; if the loader goes first, the watcher goes with
    // it and nothing is delivered.
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, url, watcher] {
        watcher->deleteLater();
        const QImage image = watcher->result();
        if (image.isNull())
            fail(url, QStringLiteral("not a readable image"));
        else
            settle(url, image);
    });
    watcher->setFuture(QtConcurrent::run(decodeImage, std::move(bytes)));
}

void RemoteImageLoader::settle(const QUrl& url, const QImage& image)
{
    // The cost is in bytes: 512 by 512 pixels at 4 bytes each cost 1,048,576, and a null image
    // costs 1 instead of 0. The cache owns the copy and may drop it at once if it exceeds the
    // limit, so waiters are given `image` itself.
    settled_.insert(url, new QImage(image), std::max<qint64>(1, image.sizeInBytes()));
    // Taken out before the callbacks run, so one that calls load again does not change the list
    // being walked.
    const std::vector<Waiter> waiters = waiting_.take(url);
    for (const Waiter& waiter : waiters)
        if (waiter.context)
            waiter.done(image);
}

void RemoteImageLoader::fail(const QUrl& url, const QString& why)
{
    logger.w(QStringLiteral("image not loaded from %1: %2").arg(loggableUrl(url), why));
    // Waiters learn of the failure by the null image; while it stays cached, the address is not
    // requested again.
    settle(url, QImage());
}

} // namespace tolvane

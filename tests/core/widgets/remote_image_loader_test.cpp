// The network image loader against a loopback HTTP server: what it loads, what it refuses before
// or during the transfer, and that views sharing a URL share one request.

#include "core/widgets/images/remote_image_loader.h"

#include "testing/local_http/local_http_server.h"
#include "testing/sliver_pictures/sliver_pictures.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tolvane::test {
namespace {

// Each test runs its own loopback server, registers replies by path, then points a loader at them.
// Two of the tests go through loadNow, which turns the loader's callback into a return value: a
// null image means the load was refused, an empty optional that no answer came. The server's
// request counts show what the images cannot, namely whether a URL was refused without any traffic
// and whether several loads shared one request.
constexpr qint64 kCap = 4096;

// A PNG of noise, far larger than `kCap`: it would load if the cap did not hold.
LocalHttpReply largePng(bool sendLength)
{
    QImage image(96, 96, QImage::Format_ARGB32);
    // The fixed seed gives the same pixels on every run. Noise hardly compresses, so the PNG stays
    // near its raw 96 × 96 × 4 = 36864 bytes, nine times `kCap`.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    LocalHttpReply reply{200, bytes};
    // Without a length sent there is no announced size to hold against the cap, so it has to hold
    // on the bytes as they arrive.
    reply.sendLength = sendLength;
    return reply;
}

// Runs the event loop until the callback has come, for at most 10 seconds. A callback made inside
// load() itself works too, as the condition is already met when the wait begins.
std::optional<QImage> loadNow(RemoteImageLoader& loader, const QUrl& url, QObject& context)
{
    std::optional<QImage> result;
    loader.load(url, &context, [&result](const QImage& image) { result = image; });
    // A fatal ASSERT cannot be used in a function that returns a value, so the timeout is recorded
    // here and callers stop on the empty optional.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
        ADD_FAILURE() << "no answer for " << url.toString().toStdString();
    return result;
}

TEST(RemoteImageLoaderTest, LoadsImagesAndRefusesWhatIsUnsafeOrTooLarge)
{
    LocalHttpServer http;
    http.serve(QStringLiteral("/icon.png"), LocalHttpServer::png(Qt::red));
    http.serve(QStringLiteral("/large.png"), largePng(true));
    http.serve(QStringLiteral("/large-unsized.png"), largePng(false));
    http.serve(QStringLiteral("/text.png"), {200, "<html>not an image</html>"});
    QTemporaryDir dir;
    const QString localFile = dir.filePath(QStringLiteral("icon.png"));
    // The file is a real, readable picture, so a refusal of its URL cannot come from a missing or
    // broken file.
    ASSERT_TRUE(QImage::fromData(LocalHttpServer::png(Qt::blue).body).save(localFile));
    const QByteArray fileUrl = QUrl::fromLocalFile(localFile).toEncoded();
    // The first hop is plain HTTP and is requested; only the redirect's target is a local file.
    http.serve(QStringLiteral("/to-file"), {302, {}, {"Location: " + fileUrl}});
    http.serve(QStringLiteral("/to-icon"), {302, {}, {"Location: /icon.png"}});
    const QString ftp = http.url(QStringLiteral("/icon.png")).toString().replace(QStringLiteral("http:"), QStringLiteral("ftp:"));

    // A null `requestedPath` marks a URL that must be refused without any request reaching the
    // server.
    const struct {
        QUrl url;
        bool loads;
        const char* requestedPath;
    } cases[] = {
        {http.url(QStringLiteral("/icon.png?token=abc")), true, "/icon.png"},
        {http.url(QStringLiteral("/missing.png")), false, "/missing.png"},
        {http.url(QStringLiteral("/large.png")), false, "/large.png"},
        {http.url(QStringLiteral("/large-unsized.png")), false, "/large-unsized.png"},
        {http.url(QStringLiteral("/text.png")), false, "/text.png"},
        {http.url(QStringLiteral("/to-icon")), true, "/to-icon"},
        {http.url(QStringLiteral("/to-file")), false, "/to-file"},
        {QUrl::fromLocalFile(localFile), false, nullptr},
        {QUrl(ftp), false, nullptr},
        {QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(LocalHttpServer::png(Qt::red).body.toBase64())),
            false, nullptr},
    };
    RemoteImageLoader loader({.maxBytes = kCap});
    QObject context;
    // The order of the rows matters: `/icon.png` must count one request in its own row, before
    // `/to-icon` raises it to two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toString().left(80).toStdString());
        const int before = http.requestCount();
        const std::optional<QImage> image = loadNow(loader, c.url, context);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(!image->isNull(), c.loads);
        if (c.requestedPath)
            EXPECT_EQ(http.requestsFor(QString::fromLatin1(c.requestedPath)), 1);
        else
            EXPECT_EQ(http.requestCount(), before) << "never requested";
    }
    EXPECT_EQ(http.requestsFor(QStringLiteral("/icon.png")), 2) << "once itself, once through the redirect";
    // User name, password, query and fragment are all dropped; a data URL keeps only its scheme,
    // so its payload stays out as well.
    EXPECT_EQ(RemoteImageLoader::loggableUrl(QUrl(QStringLiteral("https://me:pw@cdn.example/a/b.png?sig=1#x"))),
        QStringLiteral("https://cdn.example/a/b.png"));
    EXPECT_EQ(RemoteImageLoader::loggableUrl(QUrl(QStringLiteral("data:image/png;base64,AAAA"))), QStringLiteral("data:"));
}

// An icon of an extreme shape loads within the loader's 512 × 512 with a pixel or more each way:
// reduced into that box whole, it came back as nothing.
TEST(RemoteImageLoaderTest, AnIconOfAnExtremeShapeLoadsWithinItsBox)
{
    // Started before the server and loader exist, so the growth checked at the end covers all the
    // shapes together.
    const PeakMemoryWatch watch;
    LocalHttpServer http;
    for (const SliverShape& shape : kSliverShapes)
        http.serve(QStringLiteral("/%1.png").arg(QLatin1String(shape.name)), {200, sliverPictureBytes(shape)});
    RemoteImageLoader loader(RemoteImageLoader::Options{});
    QObject context;
    for (const SliverShape& shape : kSliverShapes) {
        const QUrl url = http.url(QStringLiteral("/%1.png").arg(QLatin1String(shape.name)));
        const std::optional<QImage> image = loadNow(loader, url, context);
        ASSERT_TRUE(image.has_value()) << shape.name;
        EXPECT_TRUE(shownWithin(*image, {512, 512})) << shape.name;
    }
    EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));
}

TEST(RemoteImageLoaderTest, ViewsOfOneUrlShareOneRequestAndItsResult)
{
    LocalHttpServer http;
    http.serve(QStringLiteral("/icon.png"), LocalHttpServer::png(Qt::green, 12));
    const QUrl url = http.url(QStringLiteral("/icon.png"));
    RemoteImageLoader loader;
    QObject first;
    auto gone = std::make_unique<QObject>();
    int firstCalls = 0;
    QImage firstImage;
    loader.load(url, &first, [&](const QImage& image) {
        ++firstCalls;
        firstImage = image;
    });
    bool goneCalled = false;
    loader.load(url, gone.get(), [&](const QImage&) { goneCalled = true; });
    // Destroyed before the event loop runs again, while the shared request is still unanswered.
    gone.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstCalls == 1; }, 10000));
    EXPECT_EQ(firstImage.size(), QSize(12, 12));
    EXPECT_FALSE(goneCalled) << "a view that went away is not called";

    // Settled: answered at once from memory.
    QImage again;
    loader.load(url, &first, [&](const QImage& image) { again = image; });
    // Nothing waits between the load and this check, so the callback must have run inside load();
    // otherwise `again` would still be null, with size 0 × 0.
    EXPECT_EQ(again.size(), QSize(12, 12));
    EXPECT_EQ(http.requestsFor(QStringLiteral("/icon.png")), 1);
}

} // namespace
} // namespace tolvane::test

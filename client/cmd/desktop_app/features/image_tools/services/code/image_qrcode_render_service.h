#pragma once

// Renders a text as a square QR code picture: the symbol (automatic version; a logo forces level
// H) painted in the foreground colour on the background, a margin of min(20, size ÷ 3), an
// optional logo on a white pad in the middle, encoded as JPEG (quality 95) for exactly "jpg" or
// "jpeg", as an SVG document for "svg" (modules as rectangles, the logo embedded as PNG) and as PNG
// otherwise. renderFile never replaces a file.
//
//   QrRenderRequest request{.content = u"https://example.test"_s, .size = 300};
//   const QByteArray png = co_await ImageQrcodeRenderService::instance().renderBytes(request);

#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct QrRenderRequest {
    QString content;
    int size = 300;
    QString errorCorrectionLevel = QStringLiteral("M");
    QColor foregroundColor = Qt::black;
    QColor backgroundColor = Qt::white;
    std::optional<QString> logoPath;
    double logoSizeRatio = 0.2;
    QString format = QStringLiteral("png");
};

// The picture's layout for a size and logo ratio.
struct QrGeometry {
    int margin = 0;
    int symbolSide = 0;
    int logoSide = 0;
    int logoX = 0;
    int logoY = 0;
    int pad = 0;

    static QrGeometry of(int size, double logoSizeRatio);
};

enum class QrLevel { L, M, Q, H };

// The encoded symbol: `width` × `width` modules, row by row.
struct QrModules {
    int width = 0;
    QList<bool> dark;

    bool isDark(int x, int y) const { return dark.at(y * width + x); }
};

class ImageQrcodeRenderService {
public:
    static const ImageQrcodeRenderService& instance();

    // Throws ArgumentError ("不能为空" for content, "必须大于 0" for size, "Logo 文件不存在"),
    // FormatError "无法解析 Logo 图片", StateError "二维码渲染失败" (also when the content fits no
    // version) and FileSystemError. Runs on a worker.
    QCoro::Task<QByteArray> renderBytes(QrRenderRequest request) const;
    // Writes through SafeOutputFile and yields the path written.
    QCoro::Task<QString> renderFile(QrRenderRequest request, QString outputPath) const;

    // The same on the calling thread.
    static QByteArray renderNow(const QrRenderRequest& request);
    static QImage renderImage(const QrRenderRequest& request);
    // The same picture; opaque colours without a logo are filled straight in `opaqueFormat`
    // (ARGB32 or RGBA8888), anything else is painted in ARGB32.
    static QImage renderPicture(const QrRenderRequest& request, QImage::Format opaqueFormat);
    static QByteArray renderSvg(const QrRenderRequest& request);
    // Throws StateError "二维码渲染失败" when the content fits no version at the level.
    static QrModules encode(const QString& content, QrLevel level);
    // "L", "Q", "H" exactly; everything else M; H whenever a logo is given.
    static QrLevel levelFor(const QString& text, bool hasLogo);
    static bool isJpeg(const QString& format);
    static bool isSvg(const QString& format);
};

}  // namespace tolvane

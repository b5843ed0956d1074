#pragma once

// Reads the text of a QR code in a local image file, as it is and, when nothing is found, once
// more at twice the size (nearest neighbour). Never fails: a failure is a result with its message.
//
//   const ImageQRCodeDecodeResult read = co_await ImageQRCodeService::instance().decodeFile(path);
//   if (read.success) show(*read.content);

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageQRCodeDecodeResult {
    bool success = false;
    std::optional<QString> content;       // trimmed; only on success
    std::optional<QString> errorMessage;  // only on failure

    static ImageQRCodeDecodeResult failure(const QString& message) { return {false, std::nullopt, message}; }
};

class ImageQRCodeService {
public:
    static const ImageQRCodeService& instance();

    // On a worker.
    QCoro::Task<ImageQRCodeDecodeResult> decodeFile(QString path) const;
    static ImageQRCodeDecodeResult decodeFileNow(const QString& path);
    // The text of the QR code in the image, or none.
    static std::optional<QString> decodeImage(const QImage& image);
};

}  // namespace tolvane

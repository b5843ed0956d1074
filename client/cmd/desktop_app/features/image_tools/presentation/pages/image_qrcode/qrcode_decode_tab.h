#pragma once

// The decode tab: an image picked or dropped (the first supported one of a drop, folders searched
// through) is read for a QR code; the text shows with copy and, for an http or https address,
// open. Only the newest decode may set what is shown: a result that arrives after another image
// was chosen (or the choice was cleared) is dropped.

#include "features/image_tools/services/code/image_qrcode_service.h"
#include "features/image_tools/services/formats/image_formats.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FileUtilsService;
class FilePicker;

class QrDecodeTab : public QWidget {
    Q_OBJECT
public:
    QrDecodeTab(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, FileUtilsService& opener,
                QWidget* parent = nullptr);

    // The formats the tab reads: its hint, picker and drop.
    static const ImageFormats& formats();
    static const QStringList& extensions();
    // Only web addresses are opened.
    static bool isOpenableLink(const QString& text);
    // The thumbnail of the chosen picture: filling `side` × `side` points at `ratio` device pixels
    // a point, its corners rounded; null when nothing decodes. Reads the file: run on a worker.
    static QImage squareThumbnail(const QString& path, int side, qreal ratio);

    const std::optional<QString>& selectedImagePath() const { return selectedImagePath_; }
    const std::optional<QString>& decodedContent() const { return decodedContent_; }
    bool isDecoding() const { return decoding_->status().isBusy(); }
    const ToolRunBase& decoding() const { return *decoding_; }

    // Each ends once the decode it chose has started (see decoding()).
    QCoro::Task<void> selectImageToDecode();
    QCoro::Task<void> handleDroppedFilesForDecode(QStringList paths);
    // Starts decoding `path` in place of the decode still going, if any.
    void decodeImageFile(const QString& path);
    void copyDecodedContent();
    QCoro::Task<void> openDecodedUrl();
    void reselect();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildUpload();
    void rebuildResult();
    void arrange();
    void decoded(const ToolRunState<ImageQRCodeDecodeResult>& state);

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    FileUtilsService& opener_;
    std::optional<QString> selectedImagePath_;
    std::optional<QString> decodedContent_;
    ToolRun<ImageQRCodeDecodeResult>* decoding_;
    QBoxLayout* row_;
    QWidget* upload_;
    QVBoxLayout* uploadColumn_;
    QVBoxLayout* resultColumn_;
    QWidget* uploadBody_ = nullptr;
    QWidget* resultBody_ = nullptr;
};

}  // namespace tolvane

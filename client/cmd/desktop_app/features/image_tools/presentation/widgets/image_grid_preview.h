#pragma once

// One tile of a grid of chosen images: thumbnail with its format badge, name and size, progress
// while processing, a check or cross badge when done, the size after processing with the saving,
// and a remove button (hidden while processing). The thumbnail is decoded off the UI thread, and
// so is the check that the path is a file.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class ImageGridPreview : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString fileName;
        QString path;
        qint64 size = 0;
        QString format;
        bool isProcessing = false;
        double progress = 0;
        bool isCompleted = false;
        bool hasError = false;
        std::optional<qint64> resultSize;
        std::function<void()> onRemove;
    };

    explicit ImageGridPreview(Params params, QWidget* parent = nullptr);
    // The file's status and sizes set in place; its thumbnail is decoded again only for another path.
    void setParams(Params params);

    // The app's file size words up to megabytes: "512 B", "1.5 KB", "1024.0 KB", "1.0 MB".
    static QString formatSize(qint64 bytes);
    // (S − R) / S × 100 truncated, 0 for S = 0; shown after a "-".
    static int savingPercent(qint64 size, std::optional<qint64> resultSize);

    QString savingBadgeText() const;
    bool showsRemoveButton() const;
    const Params& params() const { return params_; }
    // Null until decoded, and for good when the path is no picture file.
    const QImage& thumbnail() const { return thumbnail_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF removeButtonRect() const;
    void loadThumbnail();

    Params params_;
    QImage thumbnail_;
};

}  // namespace tolvane

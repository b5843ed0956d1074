#pragma once

// The 16:9 tile of the watermark panels that picks the watermark picture. Empty, it shows an
// add-photo icon over its prompt; with a picture the batch panel shows the picture itself (fitted
// inside) and the single-image panel a check mark.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class WatermarkImagePickerTile : public QWidget {
    Q_OBJECT
public:
    WatermarkImagePickerTile(QString prompt, bool showsPicture, std::function<void()> onPick, QWidget* parent = nullptr);

    void setPath(const std::optional<QString>& path);
    std::optional<QString> path() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }

private:
    QString prompt_;
    bool showsPicture_;
    std::function<void()> onPick_;
    std::optional<QString> path_;
    QImage picture_;
};

}  // namespace tolvane

#pragma once

// The preview's screenshot: a box of the image's aspect ratio, filled by the decoded picture
// (stretched), that turns a press into fractions of its width and height. Decoding runs on a
// worker; the previous picture stays until the new one is ready, and undecodable bytes show the
// failure text instead.

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tolvane {

class ComputerScreenshot : public QWidget {
    Q_OBJECT
public:
    explicit ComputerScreenshot(QWidget* parent = nullptr);

    void setImage(const QByteArray& data, int width, int height);
    // Presses reach `onPress` (fractions between 0 and 1) only while accepting.
    void setAccepting(bool accepting) { accepting_ = accepting; }
    void setOnPress(std::function<void(double x, double y)> onPress) { onPress_ = std::move(onPress); }

    bool decodeFailed() const { return failed_; }
    const QImage& picture() const { return picture_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void decoded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void decode(QByteArray data);

    QByteArray data_;
    int width_ = 1;
    int height_ = 1;
    QImage picture_;
    bool failed_ = false;
    bool accepting_ = false;
    quint64 decodes_ = 0;
    std::function<void(double, double)> onPress_;
};

} // namespace tolvane

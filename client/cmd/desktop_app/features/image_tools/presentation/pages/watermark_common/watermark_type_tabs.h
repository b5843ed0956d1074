#pragma once

// The two tabs in the watermark panel's heading ("文字", "图片"), at most 150 wide. A tap on the
// first reports "text", on the second "image".

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class WatermarkTypeTabs : public QWidget {
    Q_OBJECT
public:
    WatermarkTypeTabs(const QString& textLabel, const QString& imageLabel, int currentIndex,
                      std::function<void(const QString&)> onTypeChanged, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    QPushButton* tab(int index) const { return index == 0 ? text_ : image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* text_;
    QPushButton* image_;
    int current_;
};

}  // namespace tolvane

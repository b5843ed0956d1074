#pragma once

// The card the routed pages sit on: content surface, a border on its top and left sides and a
// rounded top-left corner; children are clipped to it.

#include <QWidget>

namespace tolvane {

class ContentPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 16;

    explicit ContentPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tolvane

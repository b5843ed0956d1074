#pragma once

// The 3 × 3 anchor picker of the watermark panels (no button for "tile"). The button of the
// current key is highlighted; a tap reports its key, also when already selected.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace tolvane {

class WatermarkPositionSelector : public QWidget {
    Q_OBJECT
public:
    static const QStringList& keys();

    WatermarkPositionSelector(const QString& selectedPosition, std::function<void(const QString&)> onChanged,
                              QWidget* parent = nullptr);

    void setSelected(const QString& key);
    QToolButton* buttonFor(const QString& key) const;
    QString selected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    int heightForWidth(int width) const override { return width * 9 / 16; }
    bool hasHeightForWidth() const override { return true; }

private:
    void restyle();

    QString selected_;
    QList<QToolButton*> buttons_;
};

}  // namespace tolvane

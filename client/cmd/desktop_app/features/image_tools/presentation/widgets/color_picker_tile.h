#pragma once

// A colour row: the label, the current colour's swatch (a tap opens the full palette dialog) and
// the preset swatches below, the current one ringed and checked.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace tolvane {

class ColorPreviewBox;
class ColorSwatch;

class ColorPickerTile : public QWidget {
    Q_OBJECT
public:
    ColorPickerTile(const QString& label, QColor color, std::function<void(QColor)> onChanged,
                    QList<QRgb> presetColors, QWidget* parent = nullptr);

    void setColor(QColor color);
    QList<ColorSwatch*> presetSwatches() const { return presets_; }
    // Opens the full palette; the choice goes to onChanged and closes it.
    void openPaletteDialog();

    // Black on colours whose relative luminance is above 0.5, white otherwise.
    static QColor checkMarkColorOn(QColor color);

private:
    void markSelected(bool animate);

    QColor color_;
    std::function<void(QColor)> onChanged_;
    ColorPreviewBox* current_;
    QList<ColorSwatch*> presets_;
};

// One tappable swatch; selected ones get a primary ring and a check mark, faded in and out.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    ColorSwatch(QColor color, int side, double radius, std::function<void()> onTap, QWidget* parent = nullptr);
    QColor color() const { return color_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected, bool animate = true);
    // 0 plain, 1 fully marked; moves over 150 ms after a change of selection.
    double selectionProgress() const { return progress_; }
    QVariantAnimation& selectionAnimation() { return selection_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
    double radius_;
    std::function<void()> onTap_;
    QVariantAnimation selection_;
    bool selected_ = false;
    double progress_ = 0.0;
};

}  // namespace tolvane

#pragma once

// The icon of a file kind, in its colour on a box tinted and outlined with the same colour.

#include <QWidget>

namespace tolvane {

class ProjectFileIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 36;
    static constexpr double kGlyph = 20;
    static constexpr double kRadius = 6;
    static constexpr double kTint = 0.12;
    static constexpr double kOutline = 0.35;

    explicit ProjectFileIcon(const QString& path, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    QString glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QString glyph_;
};

} // namespace tolvane

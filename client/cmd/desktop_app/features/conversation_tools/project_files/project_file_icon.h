#pragma once

// The icon of a file kind, in its colour on a box tinted with the same colour.

#include <QWidget>

namespace tolvane {

class ProjectFileIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBox = 36;
    static constexpr double kGlyph = 20;
    static constexpr double kRadius = 8;
    static constexpr double kTint = 0.12;

    explicit ProjectFileIcon(const QString& path, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QString glyph_;
};

} // namespace tolvane

#pragma once

// A tappable choice of the composition panels (a stitch direction, an output format, an overlay
// anchor): an optional icon over an optional label; the chosen one takes the accent container
// fill, a 2-px accent border and an accent icon and bold label, the others the low surface fill.

#include "core/theme/theme_data.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class ChoiceTile : public QWidget {
    Q_OBJECT
public:
    struct Accent {
        std::function<QColor(const ThemeData&)> color;
        std::function<QColor(const ThemeData&)> container;
    };
    static Accent tertiary();
    static Accent secondary();

    ChoiceTile(const QString& label, const QString& glyph, Accent accent, std::function<void()> onTap,
               const QString& key, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString glyph_;
    Accent accent_;
    std::function<void()> onTap_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    bool selected_ = false;
};

}  // namespace tolvane

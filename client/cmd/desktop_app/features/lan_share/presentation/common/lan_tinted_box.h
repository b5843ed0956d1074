#pragma once

// A rounded box whose fill and border come from the theme in force at paint time.
//
//   auto* card = new LanTintedBox([](const ThemeData& t) {
//       return LanTintedBox::Look{statusVisualOf(t).warningSurface, {statusVisualOf(t).warningBorder, 1.5}, 12};
//   });

#include "core/theme/desktop_interaction_theme.h"
#include "core/theme/theme_data.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class LanTintedBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        BorderSide border;
        double radius = 0;
    };
    using LookFn = std::function<Look(const ThemeData&)>;

    explicit LanTintedBox(LookFn look, QWidget* parent = nullptr);
    void setLook(LookFn look);

signals:
    // A left click released inside the box.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LookFn look_;
};

// The colour at an opacity of 0..1.
QColor lanAlpha(QColor color, double opacity);

} // namespace tolvane

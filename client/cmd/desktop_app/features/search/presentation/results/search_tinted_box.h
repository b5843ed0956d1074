#pragma once

// The search views' rounded box (the translation page has a simpler one without accent bar or
// border width): one whose fill, border and optional left accent bar come from the theme in force at
// paint time, so it follows theme changes; the search views' chips, pills, banners and tiles.
//
//   auto* chip = new SearchTintedBox([](const ThemeData& t) {
//       const QColor c = statusVisualOf(t).success;
//       return SearchTintedBox::Look{alpha255(c, 22), {alpha255(c, 70), 0.5}, 6};
//   });

#include "core/theme/desktop_interaction_theme.h"
#include "core/theme/theme_data.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace tolvane {

// The colour at an alpha of 0..255, the way the search views name their tints.
QColor alpha255(QColor color, int alpha);

class SearchTintedBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        BorderSide border;
        double radius = 0;
        QColor accent;        // a left bar when valid
        double accentWidth = 0;
    };
    using LookFn = std::function<Look(const ThemeData&)>;

    explicit SearchTintedBox(LookFn look, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LookFn look_;
};

} // namespace tolvane

#pragma once

// A rounded box whose fill, border and optional left accent bar come from the theme in force at
// paint time, so it follows theme changes; its children are laid out by whoever owns it. The
// features' chips, pills, banners, strips and tiles.
//
//   auto* chip = new TintedBox([](const ThemeData& t) {
//       return TintedBox::Look{t.colorScheme.secondaryContainer, {t.colorScheme.outlineVariant, 1}, 6};
//   });
//   auto* strip = new TintedBox([](const ThemeData& t) { return t.colorScheme.errorContainer; }, 8);
//   card->drawParts({&name_, &size_});   // a list's row drawing what nobody acts on (painted_parts.h)

#include "core/theme/desktop_interaction_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/themed_text.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

namespace tolvane {

class PaintedPart;

class TintedBox : public QWidget {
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

    explicit TintedBox(LookFn look, QWidget* parent = nullptr);
    // A fill and, when given, a 1-point border, both colours of the theme.
    TintedBox(ColorFn fill, double radius, QWidget* parent = nullptr, ColorFn border = {});

    void setLook(LookFn look);
    void setFill(ColorFn fill);
    void setBorder(ColorFn border);
    // Parts of the box's row (held by its owner, who places them in the box's layout) the box draws
    // over its fill, read again in each theme; given once, as the row is built.
    void drawParts(std::vector<PaintedPart*> parts);

signals:
    // A left click released inside the box (the event still reaches the parent), or Space, Return
    // or Enter on a box its owner made a Tab stop (a box that picks a file on a click).
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LookFn look_;
    ColorFn fill_;
    ColorFn border_;
    double radius_ = 0;
    std::vector<PaintedPart*> parts_;
};

} // namespace tolvane

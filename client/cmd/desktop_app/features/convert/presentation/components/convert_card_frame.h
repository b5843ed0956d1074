#pragma once

// The framed box every convert component sits in: a rounded card in the kit's card colour, or
// tinted in a status colour.

#include "core/theme/theme_data.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace tolvane {

class ConvertCardFrame : public QWidget {
    Q_OBJECT
public:
    explicit ConvertCardFrame(QWidget* parent = nullptr);

    // A tint (fill at 10 %, border at 40 %); none returns to the plain card.
    void setTint(std::optional<QColor> tint);
    // A tint of the theme in force, read as the card paints (none: the plain card).
    void setTint(std::function<std::optional<QColor>(const ThemeData&)> tint);

    // The card painted at `rect` as a frame paints itself: for the tiles a view paints.
    static void paintCard(QPainter& painter, const QRectF& rect, const ThemeData& theme, std::optional<QColor> tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<std::optional<QColor>(const ThemeData&)> tint_;
};

}  // namespace tolvane

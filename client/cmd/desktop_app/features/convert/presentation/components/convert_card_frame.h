#pragma once

// The framed box every convert component sits in: a rounded card in the kit's card colour, or
// tinted in a status colour.

#include "core/theme/theme_data.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class ConvertCardFrame : public QWidget {
    Q_OBJECT
public:
    explicit ConvertCardFrame(QWidget* parent = nullptr);

    // A tint (fill at 10 %, border at 40 %); none returns to the plain card.
    void setTint(std::optional<QColor> tint);
    // A tint of the theme in force, read as the card paints (none: the plain card).
    void setTint(std::function<std::optional<QColor>(const ThemeData&)> tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<std::optional<QColor>(const ThemeData&)> tint_;
};

}  // namespace tolvane

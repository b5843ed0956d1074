#pragma once

// The framed box every convert component sits in: a rounded card in the kit's card colour, or
// tinted in a status colour.

#include <QColor>
#include <QWidget>

#include <optional>

namespace tolvane {

class ConvertCardFrame : public QWidget {
    Q_OBJECT
public:
    explicit ConvertCardFrame(QWidget* parent = nullptr);

    // A tint (fill at 10 %, border at 40 %); none returns to the plain card.
    void setTint(std::optional<QColor> tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> tint_;
};

}  // namespace tolvane

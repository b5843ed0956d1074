#pragma once

#include "core/theme/app_icons.h"
#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

class ElidedLabel;
class FeatureIconBox;

// A home-page feature tile: a tinted icon box at the top, title and description at the bottom.
// Its texts and tint are set again in place (another language, another theme).
class FeatureCard : public TappableCard {
    Q_OBJECT

public:
    FeatureCard(AppIcon icon, const QString& title, const QString& description,
                const QColor& color, std::function<void()> onTap, const QString& tapKey,
                QWidget* parent = nullptr);

    void setFeature(const QString& title, const QString& description, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FeatureIconBox* box_;
    ElidedLabel* title_;
    ElidedLabel* description_;
};

}  // namespace tolvane

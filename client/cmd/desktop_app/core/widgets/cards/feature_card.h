#pragma once

#include "core/theme/app_icons.h"
#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

// A home-page feature tile: a tinted icon box at the top, title and description at the bottom.
class FeatureCard : public TappableCard {
    Q_OBJECT

public:
    FeatureCard(AppIcon icon, const QString& title, const QString& description,
                const QColor& color, std::function<void()> onTap, const QString& tapKey,
                QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace tolvane

#pragma once

#include "core/theme/app_icons.h"
#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

// A catalogue tile of one tool: icon, name and one-line summary, exactly `width` wide.
class ToolCard : public TappableCard {
    Q_OBJECT

public:
    static constexpr double catalogueWidth = 180;

    ToolCard(AppIcon icon, const QString& title, const QString& description,
             std::function<void()> onTap, const QString& key, double width = catalogueWidth,
             QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString description() const { return description_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString description_;
};

}  // namespace tolvane

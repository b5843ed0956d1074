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

    // A card whose icon is a glyph of the icon font by name, with an optional corner badge.
    ToolCard(const QString& glyph, const QString& title, const QString& description,
             std::function<void()> onTap, const QString& key, const QString& badge,
             double width = catalogueWidth, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString description() const { return description_; }
    QString badge() const { return badge_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The title, summary and badge it keeps (the badge is painted from it, the name read from it)
    // are worded again in the language a switch brings.
    void changeEvent(QEvent* event) override;

private:
    void build(QWidget* icon, const QString& key, double width);

    QString title_;
    QString description_;
    QString badge_;
};

}  // namespace tolvane

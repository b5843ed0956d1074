#pragma once

// The rounded, lightly filled frame of one entry of the hook lists, in the theme's colours.

#include "core/widgets/cards/low_surface_card_frame.h"

class QHBoxLayout;
class QLabel;

namespace tolvane {

class ElidedLabel;

class LifecycleHookCard : public LowSurfaceCardFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 12;

    // A row: a leading glyph, a title over a subtitle, and an optional trailing widget.
    LifecycleHookCard(const QString& glyph, const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
        QWidget* parent = nullptr);

    // Each sets its part in place, for a card kept while what it shows changes.
    void setGlyph(const QString& glyph);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);

private:
    QLabel* glyph_;
    QLabel* title_;
    ElidedLabel* subtitle_;
};

} // namespace tolvane

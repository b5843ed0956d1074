#pragma once

// The plug-in pages' card: the theme's low container surface in a 12-point rounded box with a
// faint 1-point outline drawn half a point inside its bounds. The market's catalogue notice and the
// model tiles stand on it; its children are laid out by whoever owns it.

#include <QFrame>

namespace tolvane {

// Paints that card over the whole of `card`; for a widget that is a card without being this frame
// (the hardware monitor).
void paintPluginCard(QWidget& card);

class PluginCardFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane

#pragma once

// The scrolling body of a plug-in settings tab: a frameless scroll area over a column that paints
// the theme's surface, with the tabs' 16-pixel margins and spacing unless told otherwise.
//
//   QVBoxLayout* column = fillWithScrollingBody(this);   // the whole tab scrolls
//   column->addWidget(card);
//   body_ = addScrollingBody(column);                    // below a fixed bar, taking the rest

#include <QMargins>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tolvane {

inline constexpr QMargins kTabBodyMargins{16, 16, 16, 16};
inline constexpr int kTabBodySpacing = 16;

struct ScrollingBody {
    QScrollArea* area;
    QVBoxLayout* column;
};

ScrollingBody makeScrollingBody(const QMargins& margins = kTabBodyMargins, int spacing = kTabBodySpacing);

// Adds the scroll area to `layout`, taking the space left; returns its column.
QVBoxLayout* addScrollingBody(QBoxLayout* layout, const QMargins& margins = kTabBodyMargins, int spacing = kTabBodySpacing);

// A margin-less column added to `column`, spaced as the tab's cards, that a tab empties and fills
// again on each change while the cards around it stay.
QVBoxLayout* addCardSlot(QVBoxLayout* column);

// Gives `tab` a margin-less layout holding nothing but the scroll area; returns its column.
QVBoxLayout* fillWithScrollingBody(QWidget* tab);

} // namespace tolvane

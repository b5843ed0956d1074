#pragma once

// The small pieces both identity settings pages are built from, in the design system's looks.

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QWidget;

namespace tolvane {

// The page's title bar text.
QLabel* pageTitle(const QString& text);
// A section heading, marked as a heading for assistive technology.
QLabel* sectionHeading(const QString& text);
// Secondary text under a control (explanations, byte counters).
QLabel* captionText(const QString& text, const QString& key = {});
// An error-tinted panel that can take the focus; its content goes into the returned frame's layout.
QFrame* errorPanel(const QString& key);
// Announces a changed text to assistive technology, as a live region would.
void announce(QWidget* widget);

} // namespace tolvane

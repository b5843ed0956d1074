#pragma once

// The small pieces both identity settings pages are built from, in the design system's looks.

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QLayout;
class QStackedWidget;
class QWidget;

namespace tolvane {

// The page's title bar text.
QLabel* pageTitle(const QString& text);
// The page's frame in `page`'s own layout: a title bar (the back arrow `back`, when given, before
// the title) over the stack of the page's states, which takes the rest of the height.
QStackedWidget* titledPageStack(QWidget* page, const QString& title, QWidget* back = nullptr);
// Adds the stack's form page: a frameless scroll area named `key` holding the returned form, at
// most `maxWidth` wide, centred with the page padding at the sides and below.
QWidget* addCentredScrollingForm(QStackedWidget* stack, const QString& key, int maxWidth);
// A one-line text field named `key`, read out as `label`, showing `hint` while empty.
QLineEdit* identityLineInput(const QString& label, const QString& key, const QString& hint = {});
// A section heading, marked as a heading for assistive technology.
QLabel* sectionHeading(const QString& text);
// Secondary text under a control (explanations, byte counters).
QLabel* captionText(const QString& text, const QString& key = {});
// An error-tinted panel that can take the focus; its content goes into the returned frame's layout.
QFrame* errorPanel(const QString& key);
// Announces a changed text to assistive technology, as a live region would.
void announce(QWidget* widget);

} // namespace tolvane

#pragma once

#include "core/widgets/themed_text.h"

#include <QWidget>

class QLayout;

namespace tolvane {

// A rounded box filled with a colour of the theme (and outlined in another, when given); its
// children are laid out by whoever owns it.
class TintedBox : public QWidget {
    Q_OBJECT
public:
    TintedBox(ColorFn fill, double radius, QWidget* parent = nullptr, ColorFn border = {});
    void setFill(ColorFn fill);
    void setBorder(ColorFn border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorFn fill_;
    ColorFn border_;
    double radius_;
};

// An error strip in the error container colour: an error icon and the message in small text.
QWidget* translationErrorBar(const QString& message, const QString& key = {});

// Removes and deletes everything in `layout`, nested layouts and their widgets included.
void clearTranslationLayout(QLayout* layout);

// Gives a multi-line text field the theme's input look (fill, border, radius), following the theme.
void applyTranslationInputLook(QWidget* field);

// Gives a tab bar the theme's look: no platform chrome, the selected tab in the primary colour
// with an underline.
void applyTranslationTabLook(QWidget* tabBar);

// A small label on a secondary-container background.
QWidget* translationSmallChip(const QString& text, double fontSize = 11);

} // namespace tolvane

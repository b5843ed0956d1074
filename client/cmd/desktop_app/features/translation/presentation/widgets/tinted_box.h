#pragma once

#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

// An error strip in the error container colour: an error icon and the message in small text.
QWidget* translationErrorBar(const QString& message, const QString& key = {});

// The outlined card of the tabs (a result, a file, a subtitle, a panel): the low surface container
// with 12-pixel corners and an outline-variant border.
TintedBox* translationOutlinedCard(QWidget* parent = nullptr);

// A frameless scrolling list of cards that takes the rest of `layout`; returns its column, to be
// filled (and closed with a stretch) by the caller.
QVBoxLayout* addTranslationCardList(QBoxLayout* layout);

// Gives a multi-line text field the theme's input look (fill, border, radius), following the theme.
void applyTranslationInputLook(QWidget* field);

// Gives a tab bar the theme's look: no platform chrome, the selected tab in the primary colour
// with an underline.
void applyTranslationTabLook(QWidget* tabBar);

// A small label on a secondary-container background.
QWidget* translationSmallChip(const QString& text, double fontSize = 11);

} // namespace tolvane

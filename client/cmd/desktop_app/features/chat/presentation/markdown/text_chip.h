#pragma once

// A small rounded tag of one line of size-10 text, cut with an ellipsis at its maximum width:
// the search provider over web results, a reference's source and relevance.
//
//   auto* chip = new TextChip(provider, secondaryColour, secondaryColourAt12Percent);
//   chip->setMaximumWidth(std::clamp(width() - 124, 72, 180));
//   chip->setText(next, nextColour);   // in place

#include "core/widgets/text/themed_text.h"

#include <QWidget>

namespace tolvane {

class ElidedLabel;

class TextChip : public QWidget {
    Q_OBJECT

public:
    TextChip(const QString& text, ColorFn foreground, ColorFn fill, QWidget* parent = nullptr);

    QString text() const;
    // Another text and colour where the chip stands.
    void setText(const QString& text, ColorFn foreground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();

    ElidedLabel* label_;
    ColorFn foreground_;
    ColorFn fill_;
};

}  // namespace tolvane

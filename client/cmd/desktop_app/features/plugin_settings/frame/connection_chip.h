#pragma once

// The header's connection chip: a pill with an icon and a short label in one colour, over that
// colour at 10 % with a 30 % border, and a tooltip.

#include "core/widgets/text/themed_text.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class ConnectionChip : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionChip(QWidget* parent = nullptr);

    void show(const QString& glyph, const QString& label, const QString& tooltip, ColorFn color);
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    QLabel* icon_;
    QLabel* label_;
    QString glyph_;
    ColorFn color_;
};

} // namespace tolvane

#pragma once

// The rounded pill both status indicators draw: tinted and outlined in the phase colour, holding
// the phase icon, optionally the label, and optionally one text button. As narrow as its content.

#include "core/widgets/text/elided_label.h"
#include "features/recovery/presentation/recovery_phase_look.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tolvane {

class StatusPill : public QWidget {
    Q_OBJECT
public:
    explicit StatusPill(QWidget* parent = nullptr);

    void setLook(const StatusPhaseLook& look, bool showLabel);
    // No button when `text` is empty.
    void setButton(const QString& key, const QString& text, bool enabled);

    // One line, cut with an ellipsis when the bar is short of room.
    ElidedLabel* label() const { return label_; }
    QPushButton* button() const { return button_; }

signals:
    void buttonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* icon_;
    ElidedLabel* label_;
    QPushButton* button_;
    QColor color_;
};

}  // namespace tolvane

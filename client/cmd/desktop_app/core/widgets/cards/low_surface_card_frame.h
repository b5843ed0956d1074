#pragma once

// A frame painted as a rounded card on the theme's low surface container with a 1-point
// outline-variant border, its contents inset by the same margin on every side. Pages whose cards
// share this look derive their own card class from it, keeping their names and constants.
//
//   class ConnectorCard : public LowSurfaceCardFrame { ... };
//   ConnectorCard::ConnectorCard(QWidget* parent) : LowSurfaceCardFrame(kRadius, kInset, parent) {}

#include <QFrame>

namespace tolvane {

class LowSurfaceCardFrame : public QFrame {
    Q_OBJECT
public:
    LowSurfaceCardFrame(double radius, int inset, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
};

} // namespace tolvane

#pragma once

// The rounded, outlined box each server, tool group or market entry sits in.

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class MCPCard : public QWidget {
    Q_OBJECT
public:
    explicit MCPCard(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
};

} // namespace tolvane

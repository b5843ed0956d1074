#pragma once

// A softly filled, rounded box for the dialog's read-only notices (agent mode, planning model).

#include <QWidget>

namespace tolvane {

class NoticeBox : public QWidget {
    Q_OBJECT
public:
    explicit NoticeBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane

#pragma once

// A scrollable page whose content column is centred and at most `maxWidth` wide, with the set-up
// page padding of the window width around it.
//
//   auto* page = new CentredScrollColumn(760, this);
//   page->column()->addWidget(title);

#include <QWidget>

class QVBoxLayout;
class QScrollArea;

namespace tolvane {

class CentredScrollColumn : public QWidget {
    Q_OBJECT
public:
    CentredScrollColumn(int maxWidth, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    QWidget* content() const { return content_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* scroll_;
    QWidget* holder_;
    QWidget* content_;
    QVBoxLayout* column_;
};

}  // namespace tolvane

#pragma once

// A scrollable page whose content column is centred and at most `maxWidth` wide, with the set-up
// page padding of the window width around it. The page is a Tab stop only while the keyboard
// needs it to scroll (its content overflows and holds no control); it then reads by its spoken name.
//
//   CentredScrollColumn* page = CentredScrollColumn::fill(this, 760);
//   page->column()->addWidget(title);
//   page->column()->addStretch();

#include <QWidget>

class QVBoxLayout;
class QScrollArea;

namespace tolvane {

class CentredScrollColumn : public QWidget {
    Q_OBJECT
public:
    CentredScrollColumn(int maxWidth, QWidget* parent = nullptr);
    // Makes a page that fills `owner` edge to edge and opens its column with the stretch that,
    // matched by one at the end, centres the content vertically.
    static CentredScrollColumn* fill(QWidget* owner, int maxWidth);

    QVBoxLayout* column() const { return column_; }
    // What a screen reader says of the page when the keyboard stops at it to scroll.
    void setSpokenName(const QString& name);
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

#pragma once

// The page's two tabs, each an icon and a label, the current one underlined in the primary colour.

#include <QWidget>

class QAbstractButton;

namespace tolvane {

class TaskMonitorTabBar : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QString glyph;
        QString label;
        QString key;
    };

    explicit TaskMonitorTabBar(QList<Tab> tabs, int current, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    QAbstractButton* tab(int index) const { return buttons_.value(index); }

signals:
    void currentChanged(int index);

private:
    QList<QAbstractButton*> buttons_;
    int current_;
};

} // namespace tolvane

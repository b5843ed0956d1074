#pragma once

// The settings side panel of a tool page: a heading with the tune badge, the title and an
// optional trailing view, over a scrolling list of sections with a divider between each two.
// Beside the content (horizontal axis) it has a border on its left; below it, on its top.

#include <QList>
#include <QString>
#include <QWidget>

namespace tolvane {

class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    SettingsPanel(const QString& title, QList<QWidget*> children, QWidget* headerTrailing = nullptr,
                  QWidget* parent = nullptr);

    Qt::Orientation axis() const;
    int separatorCount() const { return separators_; }
    QWidget* listBody() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body_;
    int separators_ = 0;
};

}  // namespace tolvane

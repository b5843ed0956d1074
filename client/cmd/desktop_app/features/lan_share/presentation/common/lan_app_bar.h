#pragma once

// The title band of the LAN console's pages: an optional leading button, a one-line title and
// icon actions on the right.
//
//   auto* bar = new LanAppBar(tr("lan.title", "LAN 通道"));
//   bar->addAction(appIconButton(IconButtonVariant::standard, "refresh", tr("lan.refresh", "刷新")));

#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace tolvane {

class ElidedLabel;

class LanAppBar : public QWidget {
    Q_OBJECT
public:
    explicit LanAppBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Replaces the leading button (none: no leading button).
    void setLeading(QToolButton* button);
    void addAction(QWidget* action);
    void clearActions();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_;
    QHBoxLayout* actions_;
    ElidedLabel* title_;
    QToolButton* leading_ = nullptr;
};

} // namespace tolvane

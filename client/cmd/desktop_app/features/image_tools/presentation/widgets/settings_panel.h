#pragma once

// The settings side panel of a tool page: a heading with the tune badge, the title and an
// optional trailing view, over a scrolling list of sections with a divider between each two.
// Beside the content (horizontal axis) it has a border on its left; below it, on its top.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace tolvane {

class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    SettingsPanel(const QString& title, QList<QWidget*> children, QWidget* headerTrailing = nullptr,
                  QWidget* parent = nullptr);

    Qt::Orientation axis() const;
    // The panel's own width for the width it is given; nothing means it fills that width. Only a
    // panel outside a side-panel scope on a wide, bounded width sizes itself (300..420).
    static std::optional<int> widthRuleFor(double availableWidth, bool insideScope);
    int separatorCount() const { return separators_; }
    QWidget* listBody() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double availableWidth() const;
    void watchParent();
    void applyWidthRule();

    QWidget* body_;
    int separators_ = 0;
    QPointer<QWidget> watchedParent_;
};

}  // namespace tolvane

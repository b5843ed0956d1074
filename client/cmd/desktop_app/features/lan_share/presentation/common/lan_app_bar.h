#pragma once

// The title band of the LAN console's pages: an optional leading button, a one-line title and
// icon actions on the right.
//
//   auto* bar = new LanAppBar(tr("lan.title", "LAN 通道"));
//   bar->addIconAction(QStringLiteral("refresh"), tr("lan.refresh", "刷新"), QStringLiteral("lan_refresh"), this,
//       [this] { reload(); });

#include <QWidget>

#include <functional>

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
    // One more leading button, before the title and kept with the others: a page shows the one
    // that holds (a way back, or the end of a selection).
    void addLeading(QToolButton* button);
    void addAction(QWidget* action);
    // A standard icon button as the next action; a click runs `onClick` while `context` lives.
    QToolButton* addIconAction(const QString& glyph, const QString& tooltip, const QString& key, const QObject* context,
        std::function<void()> onClick);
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

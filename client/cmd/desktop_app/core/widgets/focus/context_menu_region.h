#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace tolvane {

struct ContextMenuEntry {
    QString label;
    QVariant value;
    QString key;  // automation key of the entry, optional
};

// Gives a view a secondary-click menu, opened with its top-left corner at the pointer. Without
// entries the region adds no handling and secondary clicks pass on.
class ContextMenuRegion : public QWidget {
    Q_OBJECT

public:
    // Shows the menu at a global position and returns the chosen value (none when dismissed).
    using MenuRunner = std::function<std::optional<QVariant>(QMenu& menu, const QPoint& at)>;

    ContextMenuRegion(QWidget* child, QList<ContextMenuEntry> items,
                      std::function<void(const QVariant&)> onSelected, QWidget* parent = nullptr);

    // Tests replace the modal menu loop.
    void setMenuRunner(MenuRunner runner) { runner_ = std::move(runner); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<ContextMenuEntry> items_;
    std::function<void(const QVariant&)> onSelected_;
    MenuRunner runner_;
};

}  // namespace tolvane

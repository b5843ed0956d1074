#pragma once

// The files and folders this machine offers to LAN peers: add a folder with a name or several
// files at once, and stop sharing one after a confirmation (the local file stays). The page builds
// its views once and sets them to each answer in place; a share's tile is kept by the share's id.
//
//   LanPageStack::of(this)->push(new LocalSharesPage(scope));

#include "features/lan_share/state/local_share_paths_notifier.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

class QLayout;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class ProviderContainer;

class LocalSharesPage : public QWidget {
    Q_OBJECT
public:
    explicit LocalSharesPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~LocalSharesPage() override;

    QCoro::Task<void> showAddOptions();
    QCoro::Task<void> addDirectory();
    QCoro::Task<void> addFiles();
    QCoro::Task<void> confirmRemove(SharedPathInfo share);
    QPushButton* addButton() const { return add_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // The shares shown changed.
    void updated();

private:
    void render();
    QWidget* errorView();
    QWidget* emptyView();
    QWidget* listView();
    // The share of `shareId` as the page shows it now.
    std::optional<SharedPathInfo> shareOf(const QString& shareId) const;
    struct ShareTile {
        QWidget* card;
        QLayout* row;
        QWidget* compactIcon;
        QWidget* icon;
        ElidedLabel* name;
        QWidget* remove;
    };
    ShareTile tile(const SharedPathInfo& share);
    // The tiles in the columns and the compact or wide form of the page's width, in place.
    void layOutGrid();

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    QPushButton* add_;
    Subscription watching_;
    QWidget* loading_ = nullptr;
    QWidget* error_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QList<SharedPathInfo> shares_;
    QString errorText_;
    // Holds the tiles' grid, laid out anew for each form.
    QWidget* gridHost_ = nullptr;
    // The cards by share, and the parts of each card the grid sets for its form.
    std::unique_ptr<KeyedWidgets<SharedPathInfo>> cards_;
    QHash<const QWidget*, ShareTile> partsOf_;
    QList<ShareTile> tiles_;
};

} // namespace tolvane

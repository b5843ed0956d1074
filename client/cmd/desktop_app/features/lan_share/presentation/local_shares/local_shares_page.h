#pragma once

// The files and folders this machine offers to LAN peers: add a folder with a name or several
// files at once, and stop sharing one after a confirmation (the local file stays).
//
//   LanPageStack::of(this)->push(new LocalSharesPage(scope));

#include "features/lan_share/state/local_share_paths_notifier.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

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

private:
    void render();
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
    // Holds the tiles' grid, laid out anew for each form.
    QWidget* gridHost_ = nullptr;
    QList<ShareTile> tiles_;
};

} // namespace tolvane

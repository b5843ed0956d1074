#pragma once

// The files and folders this machine offers to LAN peers: add a folder with a name or several
// files at once, and stop sharing one after a confirmation (the local file stays).
//
//   LanPageStack::of(this)->push(new LocalSharesPage(scope));

#include "features/lan_share/state/local_share_paths_notifier.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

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
    QWidget* tile(const SharedPathInfo& share, bool compact);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    QPushButton* add_;
    Subscription watching_;
    int renderedColumns_ = -1;
};

} // namespace tolvane

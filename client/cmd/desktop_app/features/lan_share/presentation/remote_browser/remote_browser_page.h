#pragma once

// A peer's shares and the folders inside them: the breadcrumb trail, selection mode, single and
// batch downloads into a folder the user picks. The node agent transfers; the page only creates
// the jobs and points to the task monitor.
//
//   LanPageStack::of(this)->push(new RemoteBrowserPage(scope, peer.peerId, peer.displayNameWithAddress()));

#include "features/lan_share/domain/remote_entry.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class LanAppBar;
class ProviderContainer;

struct BreadcrumbItem {
    QString shareId;
    QString path;
    QString label;
    friend bool operator==(const BreadcrumbItem&, const BreadcrumbItem&) = default;
};

class RemoteBrowserPage : public QWidget {
    Q_OBJECT
public:
    RemoteBrowserPage(ProviderContainer& scope, QString peerId, QString title, QWidget* parent = nullptr);
    ~RemoteBrowserPage() override;

    const QList<BreadcrumbItem>& stack() const { return stack_; }
    bool selectionMode() const { return selectionMode_; }
    const QSet<QString>& selected() const { return selected_; }
    BrowseParams currentParams() const;
    LanAppBar* appBar() const { return appBar_; }

    void navigateInto(const RemoteEntry& entry);
    void navigateTo(int index);
    void navigateBack();
    void toggleSelection(const RemoteEntry& entry);
    void setSelectionMode(bool on);
    QString resolveShareId(const RemoteEntry& entry) const;
    QCoro::Task<void> startDownload(RemoteEntry entry);
    QCoro::Task<void> startBatchDownload();

private:
    void render();
    void renderBar();
    void renderBreadcrumbs();
    void renderListing();
    void watchListing();
    void clearSelection();
    const RemoteDirectoryResult* shownListing() const;

    ProviderContainer& scope_;
    QString peerId_;
    QString title_;
    QList<BreadcrumbItem> stack_;
    bool selectionMode_ = false;
    QSet<QString> selected_;

    LanAppBar* appBar_;
    QWidget* breadcrumbs_;
    QWidget* listing_;
    QVBoxLayout* listingLayout_;
    Subscription watchingListing_;
};

} // namespace tolvane

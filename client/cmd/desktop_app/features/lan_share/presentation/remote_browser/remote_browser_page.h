#pragma once

// A peer's shares and the folders inside them: the breadcrumb trail, selection mode, single and
// batch downloads into a folder the user picks. The node agent transfers; the page only creates
// the jobs and points to the task monitor. Built once: the bar's buttons of both modes, a chip a
// level of the trail and a tile an entry of the folder shown (kept by its path), each state of the
// listing, all bound where made to what the page shows (shownChanged()).
//
//   LanPageStack::of(this)->push(new RemoteBrowserPage(scope, peer.peerId, peer.displayNameWithAddress()));

#include "features/lan_share/domain/remote_entry.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class LanAppBar;
class ProviderContainer;
class RemoteBrowserEntryTile;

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

signals:
    // The page shows another folder, mode, selection or listing: its parts set what changed.
    void shownChanged();

private:
    // Follows the folder shown and shows it.
    void render();
    // Brings the trail's chips and the entries' tiles to what is shown and tells the bound parts.
    void showState();
    void buildBar();
    QWidget* breadcrumbs();
    QWidget* listing();
    void watchListing();
    void clearSelection();
    const RemoteDirectoryResult* shownListing() const;
    bool allSelected() const;

    ProviderContainer& scope_;
    QString peerId_;
    QString title_;
    QList<BreadcrumbItem> stack_;
    bool selectionMode_ = false;
    QSet<QString> selected_;

    LanAppBar* appBar_;
    QHBoxLayout* trail_ = nullptr;
    QVBoxLayout* entries_ = nullptr;
    std::unique_ptr<KeyedWidgets<BreadcrumbItem>> chips_;                          // by the level's place and folder
    std::unique_ptr<KeyedWidgets<RemoteEntry, RemoteBrowserEntryTile>> tiles_;     // by the entry's path and reading
    Subscription watchingListing_;
};

} // namespace tolvane

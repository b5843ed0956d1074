#pragma once

// The compute view of the peers page: whether compute sharing is on, this node and the online
// remote nodes with their load, a node search, and the model pool with the scheduler's
// explanation. While the status loads it shows a spinner, after a broken stream an offline
// notice (the holder reconnects by itself), with sharing off and no local node a disabled notice.
// Each is built once and shown while it holds; the nodes keep a tile a node, by the node's id.
//
//   auto* panel = new ComputeStatusPanel(scope);
//   connect(panel, &ComputeStatusPanel::auditRequested, ...);   // the header's receipt button

#include "features/lan_share/domain/compute_status.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ComputeNodeTile;
class ElidedLabel;
class ModelPoolSummary;
class ProviderContainer;
class PulsingDot;

class ComputeStatusPanel : public QWidget {
    Q_OBJECT
public:
    enum class Face { shimmer, offline, disabled, content };

    explicit ComputeStatusPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~ComputeStatusPanel() override;

    Face face() const { return face_; }
    const QString& query() const { return query_; }
    QLineEdit* searchField() const { return search_; }
    ModelPoolSummary* poolSummary() const { return pool_; }

signals:
    // The panel shows another state: its parts set what changed.
    void rendered();
    void auditRequested();
    // The panel's height may have changed.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render();
    void renderContent();
    void takeForm(bool compact);
    // The search beside the title, as wide as the panel allows, or under it in the compact form.
    void placeSearch();
    void fitScroll();
    QWidget* placeholder();
    QWidget* nodes();

    ProviderContainer& scope_;
    Face face_ = Face::shimmer;
    QString query_;
    // Below 600 the search goes under the title and the node tiles take their compact form, in place.
    bool compact_ = false;

    // The online remote nodes, and those the search lets through.
    QList<ComputeNodeInfo> online_;
    QList<ComputeNodeInfo> matching_;
    QWidget* placeholder_;
    QWidget* box_;
    QScrollArea* scroll_;
    PulsingDot* dot_;
    QLabel* statusText_;
    QWidget* titleBlock_;
    QWidget* searchRow_;
    QLineEdit* search_;
    QToolButton* searchClear_;
    QLabel* searchCount_;
    QWidget* syncIcon_;
    QVBoxLayout* headerColumn_;
    QVBoxLayout* nodes_;
    ComputeNodeTile* localTile_ = nullptr;
    std::unique_ptr<KeyedWidgets<ComputeNodeInfo, ComputeNodeTile>> remoteTiles_;   // by the node's id
    QWidget* poolCaption_;
    ModelPoolSummary* pool_;

    Subscription watchingStatus_;
    Subscription watchingPeers_;
    Subscription watchingConfig_;
    Subscription watchingNetwork_;
};

} // namespace tolvane

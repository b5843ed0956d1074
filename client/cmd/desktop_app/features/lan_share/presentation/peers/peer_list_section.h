#pragma once

// The peers page's list: the channel-off, loading, failure and empty views of the live list, or
// the local filter bar, the merged directory pages with load more, and the bottom summary.
//
//   section->render({.config = ..., .peers = ..., .merged = &merged, .view = view, .filterText = text});

#include "features/lan_share/domain/lan_global_config.h"
#include "features/lan_share/state/lan_peer_query.h"

#include "core/state/async_value.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class PeerListSection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        const AsyncValue<LanGlobalConfig>* config = nullptr;
        const AsyncValue<QList<LanPeerInfo>>* peers = nullptr;
        const PeerPagedResult* merged = nullptr;  // none: nothing is paged
        LanPeerView view = LanPeerView::all;
        QString filterText;
    };
    explicit PeerListSection(QWidget* parent = nullptr);

    void render(const Inputs& inputs);
    QLineEdit* filterField() const { return filter_; }
    void clearFilterField();

signals:
    void filterChanged(const QString& text);
    void refreshRequested();
    void retryPagesRequested();
    void retryLastPageRequested();
    void loadMoreRequested();
    void browseRequested(const LanPeerInfo& peer);
    void infoRequested(const LanPeerInfo& peer);
    void actionRequested(const LanPeerInfo& peer, const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearBody();
    void showNotice(const QString& glyph, const QString& title, const QString& message, const QString& buttonLabel,
        bool error);
    void layoutFilterBar();

    QVBoxLayout* column_;
    QWidget* filterBar_;
    QLabel* filterGlyph_;
    QLabel* filterTitle_;
    QLabel* filterCount_;
    QLineEdit* filter_;
    QToolButton* filterClear_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QWidget* summary_ = nullptr;
    bool settingFilter_ = false;
};

} // namespace tolvane

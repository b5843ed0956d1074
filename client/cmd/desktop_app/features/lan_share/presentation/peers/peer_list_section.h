#pragma once

// The peers page's list: the channel-off, loading, failure and empty views of the live list, or
// the local filter bar, the merged directory pages with load more, and the bottom summary. Each is
// built once and shown while it holds; the directory keeps a row a peer, by the peer's id, and
// every part is bound where it is made to what the section shows (rendered()).
//
//   section->render({.config = ..., .peers = ..., .merged = &merged, .view = view, .filterText = text});

#include "features/lan_share/domain/lan_global_config.h"
#include "features/lan_share/state/lan_peer_query.h"

#include "core/state/async_value.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class PeerDirectoryTile;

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
    ~PeerListSection() override;

    void render(const Inputs& inputs);
    QLineEdit* filterField() const { return filter_; }
    void clearFilterField();

signals:
    // The section shows another state of its inputs: its parts set what changed.
    void rendered();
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
    // What stands in the body.
    enum class Face { channelOff, loading, failed, empty, pagesLoading, pagesFailed, notFound, listed };
    struct Notice {
        QString glyph;
        QString title;
        QString message;
        QString button;  // none: no button
        bool error = false;
    };
    Face faceOf(const Inputs& inputs) const;
    // The notice of the face shown, worded in the language in force.
    Notice notice() const;
    bool paged() const { return face_ >= Face::pagesLoading; }
    QWidget* noticeView();
    QWidget* directory();
    QWidget* summary();
    void layoutFilterBar();

    Face face_ = Face::loading;
    std::optional<AsyncValue<QList<LanPeerInfo>>> peers_;
    PeerPagedResult merged_;
    int total_ = 0;
    QVBoxLayout* column_;
    QWidget* filterBar_;
    QLabel* filterGlyph_;
    QLabel* filterTitle_;
    QLabel* filterCount_;
    QLineEdit* filter_;
    QToolButton* filterClear_;
    QVBoxLayout* rows_ = nullptr;
    std::unique_ptr<KeyedWidgets<LanPeerListItem, PeerDirectoryTile>> tiles_;   // by the peer's id
    LanPeerView view_ = LanPeerView::all;
    bool settingFilter_ = false;
};

} // namespace tolvane

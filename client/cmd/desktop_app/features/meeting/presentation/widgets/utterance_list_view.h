#pragma once

// The transcript of the selected meeting: placeholders, the error with a retry, the empty state,
// or a toolbar (count, copy all, back to bottom) over the tiles. While the user is within 100 px
// of the end, every new utterance scrolls the end into view over 200 ms; scrolling to within 80
// px of the top loads the next page and keeps the visible utterance in place. Its parts are built
// once; the tiles are kept by utterance id, another meeting's utterances take the tiles of those
// that left, and another meeting shown starts the scrolling over.

#include "features/meeting/domain/models/utterance_item.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class UtteranceTile;

class UtteranceListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNearBottom = 100;
    static constexpr int kLoadMoreTop = 80;

    explicit UtteranceListView(ProviderContainer& scope, QWidget* parent = nullptr);

    bool isNearBottom() const { return nearBottom_; }
    const QList<UtteranceTile*>& tiles() const { return tiles_.widgets(); }

private:
    void buildMessages();
    void refresh();
    void showList();
    void syncTiles();
    void scrollToBottom();
    void followEnd(int maximum);
    void onScroll();
    static QCoro::Task<void> loadMoreKeepingAnchor(QPointer<UtteranceListView> self);
    void copyAll();
    void subscribeInsertions();

    ProviderContainer& scope_;
    QStackedLayout* stack_;
    QWidget* skeleton_;
    QWidget* failure_;
    QWidget* empty_;
    QWidget* listPage_;
    QLabel* count_;
    QPushButton* backToBottom_;
    QScrollArea* scroll_;
    QVBoxLayout* rows_;
    KeyedWidgets<UtteranceItem, UtteranceTile> tiles_;
    bool nearBottom_ = true;
    // The scroll to the end while it moves; its end follows the list as it grows.
    QPointer<QPropertyAnimation> toEnd_;
    bool loadingMore_ = false;
    Subscription watch_;
    QMetaObject::Connection insertions_;
    const void* subscribedNotifier_ = nullptr;
    // The meeting whose list or error is on screen; a reload of it keeps that on screen.
    std::optional<QString> shownMeeting_;
    // The meeting the list last followed: another one starts the scrolling over.
    std::optional<QString> followedMeeting_;
    bool showingContent_ = false;
};

} // namespace tolvane

#pragma once

// The status bar's rotating line of knowledge-base ingest and LAN transfer progress. Several
// lines, or a finished batch, rotate every 3 s; a finished batch is announced for three turns and
// then left out. Clicking it opens the task monitor.
//
// The swap of two lines is painted by the ticker itself: both rows, drawn once into pictures,
// slide and fade in its own paint, so that each frame repaints the ticker's box and nothing
// around it (an opacity effect on a moving row repaints the window behind it every frame). A frame
// is painted only when the rows have moved by a pixel. A row that left waits, hidden, with its
// picture, for its line to come back: lines taking turns build their rows once.
//
// The box is translucent: what lies behind it repaints inside the box on each frame, and nowhere
// else. A box marked opaque lets Qt keep stale pixels under its rows when it moves or a figure
// changes.

#include "core/async/timer.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "features/shell/presentation/widgets/status_bar_terminal_display_limiter.h"
#include "features/shell/presentation/widgets/transfer_status_lines.h"

#include <QAbstractButton>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace tolvane {

class TransferStatusRow;

class TransferTicker : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qint64 rotationIntervalMs = 3000;
    static constexpr int transitionMs = 400;

    TransferTicker(ProviderContainer& scope, std::function<void()> openTaskMonitor, QWidget* parent = nullptr);

    const QList<TransferStatusLine>& visibleLines() const { return visible_; }
    // The line shown now, if any.
    std::optional<TransferStatusLine> shownLine() const;
    bool isRotating() const { return timer_.isActive(); }
    // The swap of the shown line in progress, stopped between swaps.
    QVariantAnimation& slideAnimation() { return slide_; }
    const StatusBarTerminalDisplayLimiter& limiter() const { return limiter_; }
    // Whether the bar has room for the ticker. Without it the ticker rests: hidden, its rotation
    // stopped; it takes its lines up again when the room comes back.
    void setRoom(bool room);
    bool hasRoom() const { return room_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void ensureTimer(int lineCount, bool hasTerminal);
    void onTick();
    void markLineDisplayed(const TransferStatusLine& line);
    // Shows the line in the row for its place in the rotation; false when it shows just that already.
    bool showRow(const TransferStatusLine& line, int position);
    // The row for a line of another identity: its spare row if it has one, else a new one.
    TransferStatusRow* rowFor(const TransferStatusLine& line, int lineCount, const QString& identity);
    // Asks the bar for the width of the line shown, when it is another: true if it asked.
    bool askForTheShownLinesWidth();
    // Drops the spare rows of lines no longer visible.
    void dropSparesOutside(const QList<TransferStatusLine>& lines);
    // `row` laid out at the viewport's width and pictured there.
    QPixmap pictureAtViewportWidth(TransferStatusRow* row);
    // The bar takes the width the ticker asks for now, before anything is pictured at it.
    void layOutTheBar();
    void startSlide(TransferStatusRow* outgoing, TransferStatusRow* incoming);
    void stepSlide(double progress);
    void finishSlide();
    // Drops the spare rows and the pictures kept: after a change of theme they no longer draw what
    // a row would.
    void forgetPictures();

    ProviderContainer& scope_;
    bool room_ = true;
    int index_ = 0;
    int tick_ = 0;
    Timer timer_;
    std::optional<int> timerLineCount_;
    bool timerHasTerminal_ = false;
    StatusBarTerminalDisplayLimiter limiter_;
    QList<TransferStatusLine> visible_;
    QWidget* viewport_;
    TransferStatusRow* row_ = nullptr;
    // While a swap runs: the row leaving and both rows' pictures.
    QPointer<TransferStatusRow> leaving_;
    QString leavingIdentity_;
    QPixmap leavingPicture_;
    QPixmap arrivingPicture_;
    // The rows of the other visible lines, hidden, by identity, with their pictures; the picture
    // of the row shown. A picture is null once its row has changed.
    struct SpareRow {
        QPointer<TransferStatusRow> row;
        QPixmap picture;
    };
    QHash<QString, SpareRow> spares_;
    QPixmap shownPicture_;
    // A change of theme during a swap: its pictures are dropped when it ends.
    bool picturesOutdated_ = false;
    QVariantAnimation slide_;
    // The frame of the swap painted last: how far the rows have moved, in pixels, and the fade.
    int drawnOffset_ = -1;
    double drawnProgress_ = 0.0;
    QString rowIdentity_;
    QSize laidOutHint_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace tolvane

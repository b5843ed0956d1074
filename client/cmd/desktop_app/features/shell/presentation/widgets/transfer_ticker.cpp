#include "features/shell/presentation/widgets/transfer_ticker.h"

#include "core/async/clock.h"
#include "core/i18n/tr.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/shell/presentation/widgets/transfer_status_row.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace tolvane {

namespace {
constexpr int kHorizontalPadding = 8;
constexpr int kVerticalPadding = 3;
constexpr int kMaxWidth = 320;
constexpr int kRowHeight = 20;
constexpr int kRadius = 6;
constexpr double kTintOpacity = 0.08;

// A row as it draws itself over the box: a widget's own grab starts from the window colour, which
// would slide in as a pale block.
QPixmap pictureOf(QWidget* row)
{
    const qreal ratio = row->devicePixelRatioF();
    QPixmap picture(row->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    row->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// A row stands for a line at its place in the rotation.
QString identityOf(const TransferStatusLine& line, int position)
{
    return QString::number(position) + QLatin1Char('-') + line.label;
}

// A picture kept of a row still draws it at the row's size (the ticker takes the width of the
// line it shows, and a row that comes back may have been resized meanwhile).
bool fits(const QPixmap& picture, const QWidget* row)
{
    return !picture.isNull() && picture.deviceIndependentSize().toSize() == row->size();
}

}  // namespace

TransferTicker::TransferTicker(ProviderContainer& scope, std::function<void()> openTaskMonitor, QWidget* parent)
    : QAbstractButton(parent), scope_(scope), viewport_(new QWidget(this))
{
    setObjectName(QStringLiteral("status_bar_transfer_ticker"));
    setAccessibleName(tolvane::tr(QStringLiteral("task_monitor.status_bar.view_transfer_tasks")));
    setCursor(Qt::PointingHandCursor);
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kRowHeight + 2 * kVerticalPadding);
    connect(this, &QAbstractButton::clicked, this, [open = std::move(openTaskMonitor)] {
        if (open) {
            open();
        }
    });
    subscriptions_.push_back(scope_.listen(lanTransferGroupsProvider, this, [this] { rebuild(); }));
    subscriptions_.push_back(scope_.listen(kbIngestGroupsProvider, this, [this] { rebuild(); }));
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    slide_.setDuration(transitionMs);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { stepSlide(value.toDouble()); });
    connect(&slide_, &QVariantAnimation::finished, this, [this] { finishSlide(); });
    // A change of theme recolours the line shown in place: a swap would grab both rows and slide
    // for 400 ms on top of the restyle of the whole window.
    watchTheme(this, [this] {
        forgetPictures();
        rebuild();
        if (row_ != nullptr) {
            row_->restyle();
        }
    });
    rebuild();
}

std::optional<TransferStatusLine> TransferTicker::shownLine() const
{
    if (row_ == nullptr || visible_.isEmpty()) {
        return std::nullopt;
    }
    return row_->line();
}

QSize TransferTicker::sizeHint() const
{
    int content = row_ != nullptr ? row_->sizeHint().width() : 0;
    // While two lines swap, the box holds the wider: the one going out is drawn from its picture,
    // which a narrower box would cut at its edge in the middle of a word.
    if (leaving_ && slide_.state() == QAbstractAnimation::Running) {
        content = std::max(content, leaving_->sizeHint().width());
    }
    return {qMin(kMaxWidth, content + 2 * kHorizontalPadding), kRowHeight + 2 * kVerticalPadding};
}

void TransferTicker::setRoom(bool room)
{
    if (room == room_) {
        return;
    }
    room_ = room;
    rebuild();
}

void TransferTicker::rebuild()
{
    if (!room_) {
        if (slide_.state() == QAbstractAnimation::Running) {
            slide_.stop();
            finishSlide();
        }
        ensureTimer(0, false);
        setVisible(false);
        return;
    }
    const TransferLineColors colors{themeOf(this).colorScheme.primary, themeOf(this).colorScheme.tertiary,
                                    statusVisual(this).warning, statusVisual(this).success};
    QList<TransferStatusLine> lines = buildLanLines(scope_.read(lanTransferGroupsProvider).state(), colors);
    lines.append(buildKBLines(scope_.read(kbIngestGroupsProvider).state(), colors));
    visible_ = filterVisibleLines(lines, limiter_);
    dropSparesOutside(visible_);
    const int count = static_cast<int>(visible_.size());
    const bool hasTerminal = std::any_of(visible_.begin(), visible_.end(),
                                         [](const TransferStatusLine& line) { return line.isTerminal; });
    ensureTimer(count, hasTerminal);

    if (count == 0) {
        setVisible(false);
        return;
    }
    const int position = ((index_ % count) + count) % count;
    const TransferStatusLine& line = visible_.at(position);
    markLineDisplayed(line);
    const bool wasShown = isVisible();
    const bool changed = showRow(line, position);
    if (parentWidget() != nullptr) {  // never pop up as a window of its own
        setVisible(true);
    }
    askForTheShownLinesWidth();
    // The groups change far more often than what the line shows (a task's own progress): only a
    // change of the line paints the box again.
    if (changed || !wasShown) {
        update();
    }
}

void TransferTicker::ensureTimer(int lineCount, bool hasTerminal)
{
    if (lineCount > 1 || hasTerminal) {
        if (timer_.isActive() && timerLineCount_ == lineCount && timerHasTerminal_ == hasTerminal) {
            return;
        }
        timer_.cancel();
        timerLineCount_ = lineCount;
        timerHasTerminal_ = hasTerminal;
        timer_ = clock().periodic(rotationIntervalMs, this, [this] { onTick(); });
        return;
    }
    timer_.cancel();
    timerLineCount_.reset();
    timerHasTerminal_ = false;
    index_ = 0;
}

void TransferTicker::onTick()
{
    const int count = timerLineCount_.value_or(0);
    ++tick_;
    index_ = count < 2 ? 0 : (index_ + 1) % count;
    rebuild();
}

void TransferTicker::markLineDisplayed(const TransferStatusLine& line)
{
    if (line.isTerminal) {
        limiter_.markDisplayed(line.displayKey(), tick_);
    }
}

bool TransferTicker::showRow(const TransferStatusLine& line, int position)
{
    const int count = static_cast<int>(visible_.size());
    const QString identity = identityOf(line, position);
    if (row_ != nullptr && identity == rowIdentity_) {
        // The same line moved on (its progress, its detail): updated where it is, so that a row
        // still sliding in is not replaced by one drawn over the row sliding out.
        if (!row_->setLine(line, count)) {
            return false;
        }
        shownPicture_ = QPixmap();
        if (slide_.state() == QAbstractAnimation::Running) {
            arrivingPicture_ = pictureOf(row_);
            update();
        }
        return true;
    }
    if (slide_.state() == QAbstractAnimation::Running) {
        slide_.stop();
        finishSlide();
    }
    TransferStatusRow* previous = row_;
    leavingIdentity_ = rowIdentity_;
    row_ = rowFor(line, count, identity);
    rowIdentity_ = identity;
    if (previous != nullptr) {
        // The bar gives the ticker the incoming line's width before the rows are pictured: a row
        // pictured at the outgoing line's width would slide in cut or stretched.
        if (askForTheShownLinesWidth()) {
            layOutTheBar();
        }
        startSlide(previous, row_);
        if (askForTheShownLinesWidth()) {
            layOutTheBar();
        }
    } else {
        row_->setGeometry(0, 0, viewport_->width(), kRowHeight);
        row_->show();
    }
    return true;
}

TransferStatusRow* TransferTicker::rowFor(const TransferStatusLine& line, int lineCount, const QString& identity)
{
    const SpareRow spare = spares_.take(identity);
    if (spare.row) {
        arrivingPicture_ = spare.row->setLine(line, lineCount) ? QPixmap() : spare.picture;
        return spare.row;
    }
    arrivingPicture_ = QPixmap();
    auto* row = new TransferStatusRow(line, lineCount, viewport_);
    row->installEventFilter(this);
    row->setGeometry(0, 0, viewport_->width(), kRowHeight);
    row->ensurePolished();  // its size hint gives the ticker its width
    return row;
}

bool TransferTicker::askForTheShownLinesWidth()
{
    // A new size hint lays the status bar out again, and that reaches the whole window: only
    // when the hint has changed, not on every progress step.
    const QSize hint = sizeHint();
    if (hint == laidOutHint_) {
        return false;
    }
    laidOutHint_ = hint;
    updateGeometry();
    return true;
}

// The incoming row slides up from one row-height below while fading in, the outgoing one plays
// the same in reverse; both stay hidden and placed where they are drawn.
void TransferTicker::startSlide(TransferStatusRow* outgoing, TransferStatusRow* incoming)
{
    leavingPicture_ = fits(shownPicture_, outgoing) ? shownPicture_ : pictureOf(outgoing);
    shownPicture_ = QPixmap();
    outgoing->hide();
    leaving_ = outgoing;
    if (incoming->width() != viewport_->width()) {
        incoming->resize(viewport_->width(), kRowHeight);
    }
    if (!fits(arrivingPicture_, incoming)) {
        // Never shown yet: its layout places the parts before the picture is taken.
        incoming->ensurePolished();
        if (incoming->layout() != nullptr) {
            incoming->layout()->activate();
        }
        arrivingPicture_ = pictureOf(incoming);
    }
    incoming->hide();
    drawnOffset_ = -1;
    slide_.start();
    stepSlide(0.0);
}

// The rows move in whole pixels: a step of the curve that leaves them where they were paints
// nothing (the fade that goes with it is under 3 % by the time the rows stop moving).
void TransferTicker::stepSlide(double progress)
{
    const int offset = int(std::lround(kRowHeight * progress));
    if (offset == drawnOffset_ && progress < 1.0) {
        return;
    }
    drawnOffset_ = offset;
    drawnProgress_ = progress;
    if (leaving_) {
        leaving_->move(0, -offset);
    }
    if (row_ != nullptr) {
        row_->move(0, kRowHeight - offset);
    }
    update();
}

void TransferTicker::finishSlide()
{
    if (leaving_) {
        const SpareRow replaced = spares_.take(leavingIdentity_);
        if (replaced.row) {
            replaced.row->deleteLater();
        }
        spares_.insert(leavingIdentity_, {leaving_, leavingPicture_});
        leaving_ = nullptr;
    }
    shownPicture_ = arrivingPicture_;
    if (picturesOutdated_) {
        picturesOutdated_ = false;
        forgetPictures();
    }
    leavingPicture_ = QPixmap();
    arrivingPicture_ = QPixmap();
    // The box gives up the width it held for the line that went.
    if (askForTheShownLinesWidth()) {
        layOutTheBar();
    }
    if (row_ != nullptr) {
        row_->setGeometry(0, 0, viewport_->width(), kRowHeight);
        row_->show();
    }
    update();
}

void TransferTicker::forgetPictures()
{
    // A swap in progress keeps its pictures to its end, and forgets them then.
    picturesOutdated_ = slide_.state() == QAbstractAnimation::Running;
    for (const SpareRow& spare : std::as_const(spares_)) {
        if (spare.row) {
            spare.row->deleteLater();
        }
    }
    spares_.clear();
    shownPicture_ = QPixmap();
}

void TransferTicker::dropSparesOutside(const QList<TransferStatusLine>& lines)
{
    QSet<QString> identities;
    for (int position = 0; position < lines.size(); ++position) {
        identities.insert(identityOf(lines.at(position), position));
    }
    for (auto spare = spares_.begin(); spare != spares_.end();) {
        if (identities.contains(spare.key())) {
            ++spare;
            continue;
        }
        if (spare->row) {
            spare->row->deleteLater();
        }
        spare = spares_.erase(spare);
    }
}

bool TransferTicker::eventFilter(QObject* watched, QEvent* event)
{
    // The shown row laid out again (its parts took the window's style once it was shown, after the
    // ticker had asked for its width): the width it asks for may have changed with it.
    if (watched == row_ && event->type() == QEvent::LayoutRequest) {
        askForTheShownLinesWidth();
    }
    return QAbstractButton::eventFilter(watched, event);
}

void TransferTicker::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    viewport_->setGeometry(kHorizontalPadding, kVerticalPadding, width() - 2 * kHorizontalPadding, kRowHeight);
    viewport_->setFixedHeight(kRowHeight);
    if (slide_.state() == QAbstractAnimation::Running) {
        // The rows keep the widths they are pictured at, unless the box became narrower than one
        // (the window made narrower while they slide): that one is drawn again at the box's width.
        if (leaving_ && leavingPicture_.deviceIndependentSize().width() > viewport_->width()) {
            leavingPicture_ = pictureAtViewportWidth(leaving_);
        }
        if (row_ != nullptr && arrivingPicture_.deviceIndependentSize().width() > viewport_->width()) {
            arrivingPicture_ = pictureAtViewportWidth(row_);
        }
        return;
    }
    if (row_ != nullptr) {
        row_->resize(viewport_->width(), kRowHeight);
    }
}

QPixmap TransferTicker::pictureAtViewportWidth(TransferStatusRow* row)
{
    row->resize(viewport_->width(), kRowHeight);
    row->ensurePolished();
    if (row->layout() != nullptr) {
        row->layout()->activate();
    }
    return pictureOf(row);
}

void TransferTicker::layOutTheBar()
{
    if (parentWidget() != nullptr && parentWidget()->layout() != nullptr) {
        parentWidget()->layout()->activate();
    }
}

void TransferTicker::paintEvent(QPaintEvent*)
{
    if (row_ == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = row_->line().color;
    tint.setAlphaF(kTintOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(rect(), kRadius, kRadius);
    if (slide_.state() != QAbstractAnimation::Running) {
        return;
    }
    const double progress = drawnProgress_;
    const QRect inside = viewport_->geometry();
    painter.setClipRect(inside);
    painter.setOpacity(1.0 - progress);
    painter.drawPixmap(inside.topLeft() + QPoint(0, -drawnOffset_), leavingPicture_);
    painter.setOpacity(progress);
    painter.drawPixmap(inside.topLeft() + QPoint(0, kRowHeight - drawnOffset_), arrivingPicture_);
}

}  // namespace tolvane

/*
 * Draws the collapsible cards that group task tiles, plus the section header and the notice label
 * used around them. Both cards work alike: the constructor builds all child widgets once, and
 * setSpec or setTasks later changes texts, visibility and tile order in place, leaving the
 * expanded state alone. A click on the header reaches the card through an event filter, flips that
 * state and then reports it through the callback. The card backgrounds are painted by hand and the
 * arrows are pixmaps, so both are redone when the theme changes.
 */
#include "features/task_monitor/presentation/screens/task_group_card.h"

#include "features/task_monitor/presentation/screens/task_progress_bar.h"
#include "features/task_monitor/presentation/screens/tint_box.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <tuple>

namespace tolvane {

namespace {

// The margins are used twice, for the layout in the constructor and for the painted rectangle in
// paintEvent; the two must agree or the content slips off the card.
constexpr int kCardMarginH = 16;
constexpr int kCardMarginV = 4;
constexpr double kCardRadius = 12;
// Alpha values laid on the tertiary colour of SubAgentGroupCard, for its fill, its border and the
// badge behind the count.
constexpr double kTertiaryTint = 0.04;
constexpr double kTertiaryBorder = 0.20;
constexpr double kTertiaryBadge = 0.12;
constexpr double kPillOpacity = 0.12;

QColor faded(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QString arrowGlyph(bool expanded)
{
    return expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down");
}

// The colour and the pixel ratio are baked into the pixmap, so this has to be called again
// whenever the glyph or the theme colour changes.
void setGlyph(QLabel* label, const QString& glyph, double size, const QColor& color)
{
    label->setPixmap(glyphPixmap(glyph, size, color, label->devicePixelRatioF()));
}

} // namespace

// The key, glyph and colour of the spec are applied here only. A later setSpec does not change
// them, so a card that needs another colour or key has to be built anew.
TaskGroupCard::TaskGroupCard(TaskGroupCardSpec spec, bool expanded, std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), expanded_(expanded), onToggle_(std::move(onToggle))
{
    setObjectName(spec.key);
    auto* outer = columnLayout(this, {kCardMarginH, kCardMarginV, kCardMarginH, kCardMarginV}, 0);
    // One pixel on each side keeps the children off the border that paintEvent draws.
    auto* frame = columnLayout({1, 1, 1, 1}, 0);
    outer->addLayout(frame);

    header_ = new QWidget(this);
    header_->setObjectName(spec.key + QStringLiteral("_header"));
    header_->setCursor(Qt::PointingHandCursor);
    // The header is a plain QWidget without a click signal, so the card watches its mouse events
    // in eventFilter.
    header_->installEventFilter(this);
    auto* head = rowLayout(header_, {12, 10, 12, 6}, 8);
    head->addWidget(glyphLabel(spec.glyph, 20, spec.color), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    title_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700));
    summary_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    texts->addWidget(title_);
    texts->addWidget(summary_);
    head->addLayout(texts, 1);
    trailing_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, spec.color, 1.0, 600));
    trailing_->setWordWrap(false);
    head->addWidget(trailing_, 0, Qt::AlignVCenter);
    arrow_ = new QLabel(header_);
    arrow_->setFixedSize(20, 20);
    head->addWidget(arrow_, 0, Qt::AlignVCenter);
    frame->addWidget(header_);

    progressRow_ = new QWidget(this);
    auto* row = rowLayout(progressRow_, {12, 0, 12, 0}, 8);
    bar_ = new TaskProgressBar(4, 3, spec.color, [](const ThemeData& theme) {
        return statusVisualOf(theme).neutralSurface;
    });
    row->addWidget(bar_, 1, Qt::AlignVCenter);
    percent_ = themedLabel(QString(), sizeLook(11, 700, spec.color));
    percent_->setWordWrap(false);
    row->addWidget(percent_);
    frame->addWidget(progressRow_);
    frame->addSpacing(4);
    body_ = new QWidget(this);
    tiles_ = columnLayout(body_, {0, 0, 0, 0}, 0);
    notice_ = taskWindowNotice(QString());
    tiles_->addWidget(notice_);
    frame->addWidget(body_);
    // Stands in for the hidden body, leaving a little room under the progress row or header when
    // the card is collapsed.
    collapsedGap_ = new QWidget(this);
    collapsedGap_->setFixedHeight(4);
    frame->addWidget(collapsedGap_);

    watchTheme(this, [this] {
        // The arrow is a finished pixmap and would keep the old colour; update() covers only what
        // paintEvent draws.
        setGlyph(arrow_, arrowGlyph(expanded_), 20, themeOf(this).colorScheme.onSurfaceVariant);
        update();
    });
    // Both calls write to the children, so they must come after all of them are created.
    // applyExpanded does not call onToggle_, so the initial state is not reported back to the
    // caller.
    setSpec(spec);
    applyExpanded();
}

// Safe to call repeatedly with new data: optional parts are hidden when absent and shown again
// when they return, rather than being created or removed.
void TaskGroupCard::setSpec(const TaskGroupCardSpec& spec)
{
    title_->setText(spec.title);
    summary_->setText(spec.summary);
    trailing_->setText(spec.trailing);
    trailing_->setVisible(!spec.trailing.isEmpty());
    progressRow_->setVisible(spec.progress.has_value());
    // Progress comes on a scale of 0 to 100 and the bar takes a fraction, so 45 becomes 0.45.
    // Without progress the row is hidden and the old values stay in it unseen.
    if (spec.progress) {
        bar_->setValue(*spec.progress / 100.0);
        percent_->setText(formatPercent(*spec.progress / 100));
    }
    placeInOrder(tiles_, spec.tiles);
    notice_->setText(spec.notice);
    notice_->setVisible(!spec.notice.isEmpty());
}

QString TaskGroupCard::summaryText() const
{
    return summary_->text();
}

QString TaskGroupCard::trailingText() const
{
    // isVisibleTo asks whether the label would show if the card did. Plain isVisible would be
    // false for a card that is not on screen yet, and its text would be lost.
    return trailing_->isVisibleTo(this) ? trailing_->text() : QString();
}

QString TaskGroupCard::titleText() const
{
    return title_->text();
}

// The callback runs last, when the flag and the widgets already agree, so it may read the card. It
// may also be empty.
void TaskGroupCard::toggle()
{
    expanded_ = !expanded_;
    applyExpanded();
    if (onToggle_)
        onToggle_(expanded_);
}

// The body and the gap are never shown together. The arrow is redrawn here because its glyph
// depends on the state.
void TaskGroupCard::applyExpanded()
{
    body_->setVisible(expanded_);
    collapsedGap_->setVisible(!expanded_);
    setGlyph(arrow_, arrowGlyph(expanded_), 20, themeOf(this).colorScheme.onSurfaceVariant);
}

bool TaskGroupCard::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button and consumes that event; everything else goes on to
    // the base class.
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TaskGroupCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shrinks the widget's rectangle by the margins: a widget of 300 by 100 paints a card of 268
    // by 92 with its corner at (16, 4).
    const QRectF card = QRectF(rect()).adjusted(kCardMarginH, kCardMarginV, -kCardMarginH, -kCardMarginV);
    paintRoundedBox(painter, card, kCardRadius, theme.colorScheme.surfaceContainerLow,
                    BorderSide{theme.colorScheme.outlineVariant, 1});
}

// Builds both sections, running and waiting, up front and hides them through the empty setTasks
// call at the end. Tiles only come in with later calls.
SubAgentGroupCard::SubAgentGroupCard(bool expanded, std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), expanded_(expanded), onToggle_(std::move(onToggle))
{
    setObjectName(QStringLiteral("task_monitor_sub_agent_card"));
    // Kept as a function of the theme rather than a colour, so the labels given it can follow a
    // theme change.
    const ColorFn tertiary = [](const ThemeData& theme) { return theme.colorScheme.tertiary; };
    auto* outer = columnLayout(this, {1, 1, 1, 1}, 0);
    header_ = new QWidget(this);
    header_->setCursor(Qt::PointingHandCursor);
    header_->installEventFilter(this);
    auto* head = rowLayout(header_, {12, 12, 12, 12}, 8);
    head->addWidget(glyphLabel(QStringLiteral("auto_awesome"), 18, tertiary));
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("task_monitor.llm_chat_tasks")),
                                styleLook(&TextTheme::titleSmall, tertiary, 1.0, 600)),
                    1);
    badge_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, tertiary, 1.0, 600));
    badge_->setWordWrap(false);
    head->addWidget(new TintBox([](const ThemeData& theme) { return faded(theme.colorScheme.tertiary, kTertiaryBadge); },
                                10, badge_, QMargins(8, 2, 8, 2)));
    head->addSpacing(4);
    arrow_ = new QLabel(header_);
    arrow_->setFixedSize(18, 18);
    head->addWidget(arrow_);
    outer->addWidget(header_);

    body_ = new QWidget(this);
    auto* tiles = columnLayout(body_, {0, 0, 0, 8}, 0);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setObjectName(QStringLiteral("task_monitor_sub_agent_divider"));
    tiles->addWidget(divider);
    const auto label = [](const QString& text, ColorFn color) {
        auto* widget = themedLabel(text, styleLook(&TextTheme::bodySmall, std::move(color), 1.0, 600));
        widget->setContentsMargins(12, 8, 0, 4);
        return widget;
    };
    // Adds an empty part to the body and returns its layout. Only the layout is stored; setTasks
    // reaches the widget through parentWidget(). The order of these calls fixes the order on
    // screen, so each column is made right after its title.
    const auto column = [tiles] {
        auto* part = new QWidget;
        tiles->addWidget(part);
        return columnLayout(part, {0, 0, 0, 0}, 0);
    };
    runningTitle_ = label(tolvane::tr(QStringLiteral("task_monitor.status.processing")),
                          [](const ThemeData& theme) { return theme.colorScheme.primary; });
    tiles->addWidget(runningTitle_);
    running_ = column();
    waitingTitle_ = label(tolvane::tr(QStringLiteral("task_monitor.section.waiting")),
                          [](const ThemeData& theme) { return statusVisualOf(theme).warning; });
    tiles->addWidget(waitingTitle_);
    waiting_ = column();
    notice_ = taskWindowNotice(QString());
    tiles->addWidget(notice_);
    outer->addWidget(body_);
    body_->setVisible(expanded_);
    watchTheme(this, [this] {
        const QColor tertiaryColor = themeOf(this).colorScheme.tertiary;
        setGlyph(arrow_, expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18, tertiaryColor);
        update();
    });
    // Puts the card in its empty state: badge "0/0", with both sections and the notice hidden.
    setTasks(0, 0, {}, {}, {});
}

// The badge shows finished over total, so 3 of 5 reads "3/5". The counts come from the caller and
// are not derived from the tile lists, which hold only running and waiting tasks.
void SubAgentGroupCard::setTasks(int terminalCount, int totalCount, const QList<QWidget*>& running,
                                 const QList<QWidget*>& waiting, const QString& notice)
{
    badge_->setText(QString::number(terminalCount) + QLatin1Char('/') + QString::number(totalCount));
    // Treats both sections the same way. Title and column are hidden together, so an empty section
    // leaves neither a heading nor a gap. The tuples hold pointers to the lists, which avoids
    // copying them.
    for (const auto& [title, column, tiles] : {std::tuple{runningTitle_, running_, &running}, std::tuple{waitingTitle_, waiting_, &waiting}}) {
        title->setVisible(!tiles->isEmpty());
        column->parentWidget()->setVisible(!tiles->isEmpty());
        placeInOrder(column, *tiles);
    }
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
}

QString SubAgentGroupCard::badgeText() const
{
    return badge_->text();
}

bool SubAgentGroupCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease) {
        expanded_ = !expanded_;
        body_->setVisible(expanded_);
        setGlyph(arrow_, expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18,
                 themeOf(this).colorScheme.tertiary);
        // Called after the body and arrow have changed, so the callback sees the new state.
        if (onToggle_)
            onToggle_(expanded_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SubAgentGroupCard::paintEvent(QPaintEvent*)
{
    const QColor tertiary = themeOf(this).colorScheme.tertiary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fills the whole widget, as this card has no outer margin, unlike TaskGroupCard. The tint is
    // translucent, so what lies behind the card shows through.
    paintRoundedBox(painter, QRectF(rect()), kCardRadius, faded(tertiary, kTertiaryTint),
                    BorderSide{faded(tertiary, kTertiaryBorder), 1});
}

// A colour bar, a title and a count pill. The count is passed as a function, so that bindText can
// work out the text again as follow reports changes; a plain number would stay at its first value.
QWidget* taskSectionHeader(const QString& title, const Follow& follow, std::function<int()> count,
                           std::function<QColor(const ThemeData&)> color, const QString& key)
{
    auto* header = new QWidget;
    header->setObjectName(key);
    auto* row = rowLayout(header, {16, 4, 16, 4}, 8);
    auto* bar = new TintBox(color, 2);
    bar->setFixedSize(4, 18);
    row->addWidget(bar);
    row->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    auto* pill = themedLabel(QString(), sizeLook(12, 700, color));
    pill->setObjectName(key + QStringLiteral("_count"));
    pill->setWordWrap(false);
    bindText(pill, follow, [count = std::move(count)] { return QString::number(count()); });
    // The same colour serves the digits at full strength and the pill behind them at low alpha, so
    // one colour function sets the look of the whole header.
    row->addWidget(new TintBox([color](const ThemeData& theme) { return faded(color(theme), kPillOpacity); }, 12, pill,
                               QMargins(8, 2, 8, 2)));
    row->addStretch(1);
    return header;
}

// Both cards create this label with empty text and keep it hidden until a notice arrives. It has
// no parent until it is added to a layout.
QLabel* taskWindowNotice(const QString& text)
{
    auto* notice = themedLabel(text, styleLook(&TextTheme::bodySmall, semanticColorOf(&SemanticColors::textSecondary)),
                               QStringLiteral("task_monitor_window_notice"));
    notice->setContentsMargins(16, 4, 16, 4);
    return notice;
}

} // namespace tolvane

/*
 * Draws a snack bar and keeps at most one of them on show over a window. Showing a bar first
 * removes the one before, then creates the view in the top-level window, places it along the
 * bottom of the host's window and starts the hide timer unless the bar persists. The timer and the
 * bar's action button both end in the same hiding routine. A resize of the window places the bar
 * again, and a change of the modal layers raises it again.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/feedback/snack_bar_view.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace tolvane {

namespace {

constexpr double snackBarIconSize = 20;
constexpr int iconGap = 12;
constexpr int snackBarPadding = 14;
constexpr double titleSize = 14;
constexpr double messageSize = 13;
constexpr double detailSize = 11;
constexpr double messageOpacityUnderTitle = 0.78;
constexpr double guidanceOpacity = 0.8;
constexpr double diagnosticOpacity = 0.72;

QLabel* textLine(const QString& text, const QString& key, const QColor& color, double opacity,
                 double size, int weight = 400, double letterSpacing = 0)
{
    auto* label = new QLabel(text);
    label->setObjectName(key);
    // Messages are shown letter for letter; without this a label could take text that looks like
    // markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(int(size));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    label->setFont(font);
    // The opacity multiplies the colour's own alpha instead of replacing it: a colour at 0.5 with
    // guidance opacity 0.8 ends at 0.4.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(cssColor(withAlpha(color, opacity * color.alphaF()))));
    return label;
}

}  // namespace

SnackBarView::SnackBarView(SnackBarDescription bar, QWidget* parent)
    : QWidget(parent), bar_(std::move(bar))
{
    setObjectName(QStringLiteral("snack_bar"));
    setAttribute(Qt::WA_StyledBackground, false);
    // The left padding is 2 more than the others, 16 against 14.
    auto* row = rowLayout(this, {snackBarPadding + 2, snackBarPadding, snackBarPadding, snackBarPadding}, iconGap);
    row->addWidget(new IconLabel(bar_.icon, snackBarIconSize, bar_.iconColor), 0, Qt::AlignTop);

    auto* column = columnLayout(0);
    const QColor& text = bar_.textColor;
    if (bar_.title) {
        column->addWidget(textLine(*bar_.title, QStringLiteral("snack_bar_title"), text, 1, titleSize, 600));
        column->addSpacing(2);
    }
    // The message is dimmed only when a title stands over it; alone it carries the full text
    // colour.
    column->addWidget(textLine(bar_.message, QStringLiteral("snack_bar_message"), text,
                               bar_.title ? messageOpacityUnderTitle : 1.0, messageSize));
    // Guidance and the diagnostic id are left out for the other kinds even when the description
    // holds them.
    if (bar_.kind == SnackBarKind::error) {
        if (!bar_.guidanceLines.isEmpty()) {
            // Together with the 2 added before each line, the first guidance line stands 8 below
            // the message and the later ones 2 below each other.
            column->addSpacing(6);
            for (int i = 0; i < bar_.guidanceLines.size(); ++i) {
                column->addSpacing(2);
                column->addWidget(textLine(bar_.guidanceLines.at(i),
                                           QStringLiteral("snack_bar_guidance_%1").arg(i), text,
                                           guidanceOpacity, detailSize));
            }
        }
        if (bar_.diagnosticId) {
            column->addSpacing(2);
            column->addWidget(textLine(*bar_.diagnosticId, QStringLiteral("snack_bar_diagnostic_id"),
                                       text, diagnosticOpacity, detailSize, 600, 0.3));
        }
    }
    row->addLayout(column, 1);
    if (bar_.action) {
        auto* button = new QPushButton(bar_.action->label);
        button->setObjectName(QStringLiteral("snack_bar_action"));
        setButtonVariant(button, ButtonVariant::text);
        connect(button, &QPushButton::clicked, this, [this] {
            // The callback may be empty: such a button still emits the signal, on which the host
            // hides the bar.
            if (bar_.action->onPressed) {
                bar_.action->onPressed();
            }
            emit actionPressed();
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
}

void SnackBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedBox(painter, rect(), AppSnackBar::radius, bar_.background);
}

SnackBarHost::SnackBarHost(QWidget* window) : QObject(window), window_(window)
{
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &SnackBarHost::hideCurrent);
    window_->installEventFilter(this);
    // A layer opened over the window raises itself as it shows: the bar goes back on top.
    connect(&ModalLayers::instance(), &ModalLayers::changed, this, [this] {
        // No bar may be showing when the layers change.
        if (current_) {
            current_->raise();
        }
    });
}

// The bar stands in the top-level window, which outlives the host's own.
SnackBarHost::~SnackBarHost()
{
    // The bar's parent is the top-level window, not this host, so it would stay behind if not
    // deleted here. The pointer is null if the window has already destroyed it, and deleting null
    // does nothing.
    delete current_.data();
}

void SnackBarHost::show(const SnackBarDescription& bar)
{
    // Also stops the timer, so time left from the previous bar cannot cut the new one short.
    hideCurrent();
    current_ = new SnackBarView(bar, window_->window());
    // Above a dialog the bar may lie over its buttons: one with nothing to press takes no click.
    current_->setAttribute(Qt::WA_TransparentForMouseEvents, !bar.action.has_value());
    connect(current_, &SnackBarView::actionPressed, this, &SnackBarHost::hideCurrent);
    // Placed before it is shown, so it does not appear first at a default position. Placing needs
    // current_ to be set already.
    place();
    current_->show();
    current_->raise();
    if (!bar.persist) {
        hideTimer_->start(bar.displayMs);
    }
}

void SnackBarHost::hideCurrent()
{
    hideTimer_->stop();
    if (current_) {
        current_->hide();
        // Deletion waits for the event loop because this can run from the click of a button inside
        // the bar, which must outlive its own signal. Clearing the pointer at once makes a second
        // call harmless.
        current_->deleteLater();
        current_ = nullptr;
    }
}

void SnackBarHost::place()
{
    if (!current_) {
        return;
    }
    const QMarginsF margin = current_->bar().margin.value_or(QMarginsF(16, 0, 16, 48));
    const int width = qMax(0, int(window_->width() - margin.left() - margin.right()));
    // A layout with wrapped text gives a height for the width; a value of 0 or less means there is
    // none, and the size hint serves instead.
    const int height = current_->heightForWidth(width) > 0 ? current_->heightForWidth(width)
                                                           : current_->sizeHint().height();
    // Above a docked start button when it would cover it.
    const double bottom = snackBarBottomClearing(window_, margin.bottom(), height);
    const QPoint origin = window_->mapTo(window_->window(), QPoint(0, 0));
    // Positions are worked out in the host's window and moved by its origin in the top-level one.
    // With a height of 800, a bar 48 high and a bottom margin of 48, the top is at 704 below that
    // origin.
    current_->setGeometry(origin.x() + int(margin.left()), origin.y() + int(window_->height() - bottom - height), width,
                          height);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        place();
    }
    // The event is only observed; the window still gets its resize.
    return QObject::eventFilter(watched, event);
}

}  // namespace tolvane

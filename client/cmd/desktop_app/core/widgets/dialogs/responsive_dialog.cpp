#include "core/widgets/dialogs/responsive_dialog.h"

#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/theme_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

namespace tolvane {

ResponsiveDialog::ResponsiveDialog(QWidget* parent, ResponsiveDialogSettings settings)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      settings_(std::move(settings)),
      window_(parent ? parent->window() : nullptr)
{
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // A dialog is a window of its own: it takes the palette and font of the window it belongs
    // to, now and on every theme change.
    if (window_) {
        const auto follow = [this] {
            setPalette(window_->palette());
            setFont(window_->font());
        };
        follow();
        if (auto* host = ThemeHost::hostOf(window_)) {
            connect(host, &ThemeHost::themeChanged, this, follow);
        }
    }
    setAccessibleName(settings_.semanticLabel);
    buildSurface();
    if (window_) {
        window_->installEventFilter(this);
    }
    fitToWindow();
}

void ResponsiveDialog::buildSurface()
{
    surface_ = new DialogSurface(settings_.shapeRadius, this);
    auto* column = new QVBoxLayout(surface_);
    const int pad = int(DialogMetrics::padding);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(int(DialogMetrics::titleGap));
    if (settings_.icon) {
        headerColumn->addWidget(settings_.icon, 0, Qt::AlignHCenter);
    }
    if (settings_.title) {
        headerColumn->addWidget(settings_.title);
    }

    // The content box is always exactly the dialog width wide, even without content.
    contentBox_ = new QWidget;
    contentBox_->setObjectName(QStringLiteral("dialog_content_box"));
    auto* contentLayout = new QVBoxLayout(contentBox_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    if (settings_.content) {
        contentLayout->addWidget(settings_.content);
    }

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(int(DialogMetrics::titleGap));
    if (settings_.icon || settings_.title) {
        bodyColumn->addWidget(header);
    } else {
        delete header;
    }
    bodyColumn->addWidget(contentBox_);

    if (settings_.scrollable) {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(body);
        column->addWidget(scroll, 1);
    } else {
        column->addWidget(body, 1);
    }

    if (!settings_.actions.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, pad, 0, 0);
        row->setSpacing(int(settings_.actionsOverflowButtonSpacing.value_or(DialogMetrics::actionSpacing)));
        row->addStretch(1);
        for (auto* action : settings_.actions) {
            row->addWidget(action);
        }
        column->addLayout(row);
    }
}

void ResponsiveDialog::fitToWindow()
{
    const QSize area = window_ ? window_->size() : QSize(800, 600);
    if (window_) {
        setGeometry(QRect(window_->mapToGlobal(QPoint(0, 0)), area));
    } else {
        resize(area);
    }
    const int width = int(dialogWidthForContext(window_ ? window_.data() : this));
    contentBox_->setFixedWidth(width);
    const int pad = int(DialogMetrics::padding);
    const int maxWidth = area.width() - int(2 * DialogMetrics::insetHorizontal);
    const int maxHeight = area.height() - int(2 * DialogMetrics::insetVertical);
    surface_->setMaximumSize(qMax(0, maxWidth), qMax(0, maxHeight));
    // The content may have changed since the layouts last asked (a detail that loaded).
    if (settings_.content) {
        settings_.content->updateGeometry();
    }
    surface_->adjustSize();
    const QSize hint = surface_->sizeHint().boundedTo(surface_->maximumSize());
    const QSize surfaceSize(qMin(width + 2 * pad, qMax(0, maxWidth)), hint.height());
    surface_->setGeometry(QRect(QPoint((area.width() - surfaceSize.width()) / 2,
                                       (area.height() - surfaceSize.height()) / 2),
                                surfaceSize));
}

void ResponsiveDialog::finishWith(std::optional<bool> answer)
{
    if (finished_) {
        return;
    }
    finished_ = true;
    answer_ = answer;
    emit answered(answer);
    done(answer.value_or(false) ? QDialog::Accepted : QDialog::Rejected);
}

void ResponsiveDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor barrier = Qt::black;
    barrier.setAlphaF(DialogMetrics::barrierOpacity);
    painter.fillRect(rect(), barrier);
}

void ResponsiveDialog::mousePressEvent(QMouseEvent* event)
{
    // A click on the barrier, outside the surface.
    if (!surface_->geometry().contains(event->position().toPoint()) &&
        settings_.barrierDismissible) {
        finishWith(std::nullopt);
        return;
    }
    QDialog::mousePressEvent(event);
}

void ResponsiveDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (settings_.barrierDismissible) {
            finishWith(std::nullopt);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void ResponsiveDialog::showEvent(QShowEvent* event)
{
    fitToWindow();
    QDialog::showEvent(event);
}

void ResponsiveDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!window_) {
        fitToWindow();
    }
}

bool ResponsiveDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        fitToWindow();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvane

#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/feature_views/merge_processing_card.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ProcessingCard::ProcessingCard(QColor color, QString message, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), color_(color), message_(std::move(message)), onCancel_(std::move(onCancel))
{
    setObjectName(QStringLiteral("video_processing_card"));
    build();
    layoutFor(std::numeric_limits<double>::infinity());
}

// The compact or wide sizes, taken by the parts the card has: a width arrives from the overlay's
// resize, which can come while one of them is inside its own show.
void ProcessingCard::layoutFor(double availableWidth)
{
    const MergeCardMetrics metrics = MergeCardMetrics::forWidth(availableWidth);
    compact_ = availableWidth < 600;
    maxWidth_ = metrics.maxWidth;
    const MergeCardMetrics form = MergeCardMetrics::forWidth(compact_ ? 599 : 10000);
    setMaximumWidth(int(maxWidth_));
    layout()->setContentsMargins(form.padding, form.padding, form.padding, form.padding);
    spinner_->setDiameter(form.spinner, form.stroke);
}

void ProcessingCard::build()
{
    auto* column = columnLayout(this, {}, 0);
    spinner_ = new CircularProgress(0, 0, color_);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* title = themedElidedLabel(message_, 2, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title->setAlignment(Qt::AlignHCenter);
    title->setAccessibleName(QString());
    column->addWidget(title);
    column->addSpacing(8);
    auto* note = themedLabel(tolvane::tr(QStringLiteral("video_tools.progress_unavailable"),
                                         QStringLiteral("Real-time progress is not available from the backend")),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    note->setAlignment(Qt::AlignHCenter);
    note->setWordWrap(true);
    column->addWidget(note);
    if (onCancel_) {
        column->addSpacing(16);
        auto* cancel = appButton(ButtonVariant::outlined,
                                 tolvane::tr(QStringLiteral("video_tools.cancel_waiting"), QStringLiteral("Cancel waiting")),
                                 QStringLiteral("video_full_cancel_processing"));
        setButtonGlyph(cancel, QStringLiteral("close"));
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (onCancel_) {
                onCancel_();
            }
        });
        column->addWidget(cancel, 0, Qt::AlignHCenter);
    }
}

void ProcessingCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedBox(painter, rect(), 20, themeOf(this).colorScheme.surface);
}

StatusIndicator::StatusIndicator(const QString& label, bool isActive, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("video_status_indicator"));
    setMaximumWidth(300);
    auto* row = rowLayout(this, {0, 0, 0, 0}, 6);
    const ColorFn color = isActive ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).success; })
                                   : onSurfaceVariant();
    row->addWidget(glyphLabel(isActive ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 18,
                              color));
    row->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, color, 1.0, isActive ? 600 : 400)), 1);
}

VideoSettingsSection::VideoSettingsSection(const QString& title, const QString& glyph, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("video_settings_section"));
    auto* column = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* header = rowLayout(10);
    header->addWidget(glyphLabel(glyph, 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(header);
    auto* divider = new TintedBox([](const ThemeData& t) { return t.colorScheme.outlineVariant; }, 0);
    divider->setFixedHeight(1);
    divider->setObjectName(QStringLiteral("video_settings_divider"));
    column->addWidget(divider);
    body_ = columnLayout(12);
    column->addLayout(body_);
}

void VideoSettingsSection::add(QWidget* child)
{
    body_->addWidget(child);
}

void VideoSettingsSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ThemeData& theme = themeOf(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colorScheme.outlineVariant, 1));
    painter.setBrush(theme.colorScheme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QWidget* selectVideoFirstPlaceholder(const QString& glyph, const QString& text)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("video_select_first"));
    auto* column = columnLayout(box, {16, 32, 16, 32}, 12);
    column->addWidget(glyphLabel(glyph, 64, [](const ThemeData& t) { return scaledAlpha(t.colorScheme.onSurfaceVariant, 0.35); }),
                      0, Qt::AlignHCenter);
    auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    return box;
}

}  // namespace tolvane

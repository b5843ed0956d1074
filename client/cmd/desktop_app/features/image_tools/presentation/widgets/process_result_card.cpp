/*
 * Builds the whole card once, in the constructor, from the totals passed in; nothing refreshes the
 * texts later, so a new result needs a new card. The two static helpers turn the byte totals into
 * the figures shown. Labels and tinted boxes get their colours as functions of the theme, while
 * the card and its badge look theirs up when painting.
 */
#include "features/image_tools/presentation/widgets/process_result_card.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

// Hands out a function rather than a colour, so the colour is looked up in whichever theme it is
// called with.
ColorFn success()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

// The check mark on a left-to-right gradient from the success tint to half of it.
class SuccessBadge : public QWidget {
public:
    SuccessBadge()
    {
        // The 48 glyph with 16 on each side fills the 80 exactly.
        setFixedSize(80, 80);
        auto* box = rowLayout(this, {16, 16, 16, 16});
        box->addWidget(glyphLabel(QStringLiteral("check_circle_outline"), 48, success()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Read at each paint, so a theme change shows with the next repaint.
        const QColor tint = statusVisualOf(themeOf(this)).successSurface;
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, tint);
        // Scales the tint's own alpha: an opaque tint ends at 0.5, one at 0.4 ends at 0.2.
        fill.setColorAt(1, withAlpha(tint, tint.alphaF() * 0.5));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
    }
};

// The item has no parent until the caller adds it to a layout. An empty valueColor falls back to
// onSurface(), as for the original size; the processed size passes success().
QWidget* statItem(const QString& label, const QString& value, ColorFn valueColor, const QString& key)
{
    auto* item = new QWidget;
    auto* column = columnLayout(item, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(value, styleLook(&TextTheme::titleMedium, valueColor ? valueColor : onSurface(), 1.0, 700), key));
    return item;
}

}  // namespace

// Cuts toward zero, so the figure doesn't overstate a saving: 1000 bytes down to 333 is 66.7 and
// returns 66, and 1000 down to 1 is 99.9 and returns 99.
int ProcessResultCard::savingPercent(qint64 originalSize, qint64 processedSize)
{
    // Dividing by zero in double would give infinity or NaN, and converting either to int is
    // undefined.
    if (originalSize == 0) {
        return 0;
    }
    // Both operands become double first; integer division would give 0 for any saving short of the
    // whole.
    return int(std::trunc(double(originalSize - processedSize) / double(originalSize) * 100.0));
}

// 1024 is the first count shown in KB. 1048575 is one byte short of the MB limit, so it stays in
// KB and rounds to "1024.0 KB".
QString ProcessResultCard::formatBytes(qint64 bytes)
{
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        return formatRatio(bytes, 1024, 1) + QStringLiteral(" KB");
    }
    return formatRatio(bytes, 1048576, 2) + QStringLiteral(" MB");
}

ProcessResultCard::ProcessResultCard(Params params, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("process_result_card"));
    // The layout's own spacing is 0, so each gap between the parts is the addSpacing written
    // there.
    auto* column = columnLayout(this, {24, 24, 24, 24}, 0);
    column->addWidget(new SuccessBadge, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* title = themedLabel(tolvane::tr(QStringLiteral("image_tools.layout.process_complete"), QStringLiteral("Processing complete")),
                              styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* count = themedLabel(tolvane::tr(QStringLiteral("image_tools.layout.success_count"),
                                          QStringLiteral("{success}/{total} files succeeded"),
                                          {{QStringLiteral("success"), QString::number(params.successCount)},
                                           {QStringLiteral("total"), QString::number(params.totalCount)}}),
                              styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("process_result_count"));
    count->setAlignment(Qt::AlignCenter);
    column->addWidget(count);
    column->addSpacing(24);

    auto* stats = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 12);
    auto* flow = new FlowLayout(16, 12, stats);
    flow->setContentsMargins(16, 16, 16, 16);
    flow->addWidget(statItem(tolvane::tr(QStringLiteral("image_tools.common.original_size"), QStringLiteral("Original size")),
                             formatBytes(params.originalSize), {}, QStringLiteral("process_result_original")));
    flow->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 20, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; }));
    flow->addWidget(statItem(tolvane::tr(QStringLiteral("image_tools.common.processed_size"), QStringLiteral("Processed")),
                             formatBytes(params.processedSize), success(), QStringLiteral("process_result_processed")));
    auto* badge = new TintedBox([](const ThemeData& theme) { return statusVisualOf(theme).successSurface; }, 8);
    auto* badgeBox = rowLayout(badge, {12, 6, 12, 6});
    // arg() replaces only the %1; the last percent sign has no digit after it and stays, so 66
    // gives "-66%".
    badgeBox->addWidget(themedLabel(QStringLiteral("-%1%").arg(savingPercent(params.originalSize, params.processedSize)),
                                    sizeLook(16, 700, success()), QStringLiteral("process_result_saving")));
    flow->addWidget(badge);
    column->addWidget(stats);
    column->addSpacing(24);

    auto* buttons = new QWidget;
    auto* row = new FlowLayout(12, 8, buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Without a callback open_ stays null, so users of openFolderButton() have to check its
    // result.
    if (params.onOpenFolder) {
        open_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("image_tools.common.open_folder"), QStringLiteral("Open folder")),
                          QStringLiteral("process_result_open_folder"));
        setButtonGlyph(open_, QStringLiteral("folder_open"));
        // The callback is copied into the connection because params ends with the constructor.
        connect(open_, &QPushButton::clicked, this, [run = params.onOpenFolder] { run(); });
        row->addWidget(open_);
    }
    column->addWidget(buttons, 0, Qt::AlignHCenter);
}

void ProcessResultCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), 16, themeOf(this).colorScheme.surfaceContainerLow);
}

}  // namespace tolvane

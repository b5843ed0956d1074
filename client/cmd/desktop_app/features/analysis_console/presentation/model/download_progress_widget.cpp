/*
 * Turns one snapshot of a download into a tinted panel. The panel keeps no link to the download,
 * so newer figures need a newly built one. The error flag picks the colours and outranks the
 * completed flag when the message's mark is chosen.
 */
#include "features/analysis_console/presentation/model/download_progress_widget.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tolvane {

QWidget* downloadProgressWidget(const ModelDownloadProgress& progress)
{
    const bool failed = progress.hasError;
    // The tone colours the percentage and the error mark, the frame the panel and its border. They
    // differ only while there is no error: primary for the tone, info for the frame.
    const ColorFn tone = failed ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).error; })
                                : ColorFn([](const ThemeData& t) { return t.colorScheme.primary; });
    const ColorFn frame = failed ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).error; })
                                 : ColorFn([](const ThemeData& t) { return statusVisualOf(t).info; });
    auto* box = new TintedPanel(frame, 0.1, 8, frame);
    box->setObjectName(QStringLiteral("analysis_download_progress"));
    auto* column = columnLayout(box, {12, 12, 12, 12}, 8);
    auto* top = new QHBoxLayout;
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("analysis_download_bar"));
    bar->setRange(0, 1000);
    // The progress counts from 0 to 100 and the bar has 1000 steps, so 42.5 becomes 425. The
    // bounds keep a value such as 100.3, which gives 1003, inside the bar's range.
    bar->setValue(qBound(0, qRound(progress.progress * 10), 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    top->addWidget(bar, 1);
    // The formatter gets a fraction, so 42.5 is passed as 0.425. This value is not bounded as the
    // bar's is.
    top->addWidget(themedLabel(formatPercent(progress.progress / 100, 1), sizeLook(13, 700, tone),
        QStringLiteral("analysis_download_percent")));
    column->addLayout(top);
    auto* bytes = new QHBoxLayout;
    bytes->addWidget(themedLabel(formatBytes(progress.downloadedBytes) + QStringLiteral(" / ") + formatBytes(progress.totalBytes),
        sizeLook(12, 400, hintColor())));
    bytes->addStretch(1);
    // Without a positive speed the label is left out rather than showing a rate of zero.
    if (progress.speed > 0)
        bytes->addWidget(themedLabel(formatBytes(progress.speed) + QStringLiteral("/s"), sizeLook(12, 400, hintColor())));
    column->addLayout(bytes);
    // The mark belongs to the message: with an empty message neither spinner, check nor error mark
    // appears.
    if (!progress.message.isEmpty()) {
        auto* line = new QHBoxLayout;
        if (failed)
            line->addWidget(glyphLabel(QStringLiteral("error"), 14, tone));
        else if (progress.completed)
            line->addWidget(glyphLabel(QStringLiteral("check_circle"), 14, [](const ThemeData& t) { return statusVisualOf(t).success; }));
        else
            line->addWidget(new CircularProgress(12, 2, QColor()));
        auto* text = themedElidedLabel(progress.message, 2, sizeLook(12, 400, failed ? tone : hintColor()),
            QStringLiteral("analysis_download_message"));
        line->addWidget(text, 1);
        column->addLayout(line);
    }
    return box;
}

} // namespace tolvane

/*
 * Builds the quality badges of a file and the summary of its OCR quality from values already
 * assessed; no threshold is applied here. Both builders return a widget in every case, an empty
 * one of no size when there is nothing to show, so a caller can add the result without a null
 * check. The tone is picked from the theme in force at the time of building, then handed down to
 * tints, glyphs and texts. Neither result can be updated, so a changed value needs a new widget.
 */
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "features/knowledge/presentation/files/diagnostic_tones.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/composed_text.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Stands in for a part with nothing to show. It bears the same object name as the full part, so a
// lookup by name finds a widget either way.
QWidget* emptyBox(const QString& key)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    // A fixed size of zero keeps it from taking room of its own, though a layout's spacing around
    // it may remain.
    box->setFixedSize(0, 0);
    return box;
}

// The tone is used at three strengths: full for the glyph and text, 24 percent for the border and
// 10 percent for the fill. The key becomes a style sheet id, so it must be a plain identifier.
QWidget* qualityBadge(const QString& glyph, const QString& text, const QColor& tone, const QString& key)
{
    auto* badge = new QWidget;
    badge->setObjectName(key);
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }")
                             .arg(key, diagnosticTint(tone, 0.1), diagnosticTint(tone, 0.24)));
    auto* row = rowLayout(badge, {7, 3, 7, 3}, 4);
    row->addWidget(glyphLabel(glyph, 13, diagnosticFixedTone(tone)));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::labelSmall, diagnosticFixedTone(tone), 1.0, 600), key + QStringLiteral("_text")));
    return badge;
}

// One label holds both the muted name and the bold value, so the two stay together when the
// metrics wrap.
QWidget* metric(const QString& label, const QString& value, const QString& key)
{
    auto* text = new QLabel;
    text->setObjectName(key);
    text->setTextFormat(Qt::RichText);
    const QColor muted = themeOf(text).colorScheme.onSurfaceVariant;
    // Captured by value because the function may run after this one has returned. The label is
    // looked up anew on each run, while the value stays as formatted at the start.
    setComposedText(text, [muted = muted.name(), label, value] {
        return QStringLiteral("<span style=\"color:%1\">%2 </span><b>%3</b>")
            .arg(muted, textInForce(label).toHtmlEscaped(), value.toHtmlEscaped());
    });
    return text;
}

} // namespace

// The average, the minimum and the threshold all pass through here, so they are written alike and
// can be compared at a glance.
QString formatConfidencePercent(double ratio)
{
    return formatPercent(ratio, 1);
}

QWidget* fileQualityBadges(const FileQualityDiagnostic& diagnostic)
{
    // hasIssue() decides first: when it is false no badge is made, whatever the fields below hold.
    if (!diagnostic.hasIssue())
        return emptyBox(QStringLiteral("kb_file_quality_badges"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("kb_file_quality_badges"));
    auto* flow = new FlowLayout(8, 4, holder);
    const StatusVisualTheme& visual = statusVisualOf(themeOf(holder));
    // The tests are independent, so a file can carry several badges at once. A group of 0 or 1
    // adds none here; a group of 3 adds one badge with the count 3.
    if (diagnostic.duplicateGroupSize > 1) {
        flow->addWidget(qualityBadge(QStringLiteral("copy_all"),
            t("kb.quality.duplicate_content", nullptr, {{QStringLiteral("count"), diagnostic.duplicateGroupSize}}), visual.warning,
            QStringLiteral("kb_quality_badge_duplicate")));
    }
    if (diagnostic.emptyContent) {
        flow->addWidget(qualityBadge(QStringLiteral("notes"), t("kb.quality.empty_content"), visual.error,
            QStringLiteral("kb_quality_badge_empty")));
    }
    // Only lowConfidence brings this badge; its count is of pages, not of files.
    if (diagnostic.ocrQualityState == OCRQualityState::lowConfidence) {
        flow->addWidget(qualityBadge(QStringLiteral("document_scanner"),
            t("kb.quality.low_confidence_ocr", nullptr, {{QStringLiteral("count"), diagnostic.ocrLowConfidencePageCount}}),
            visual.warning, QStringLiteral("kb_quality_badge_low_ocr")));
    }
    return holder;
}

// The state picks the form: unspecified gives the empty box, unassessed a title and an
// explanation, passed and lowConfidence a title and the figures.
QWidget* ocrQualitySummary(const OCRProcessingDetail& detail)
{
    if (detail.qualityState == OCRQualityState::unspecified)
        return emptyBox(QStringLiteral("kb_ocr_quality_summary"));
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("kb_ocr_quality_summary"));
    box->setAttribute(Qt::WA_StyledBackground);
    const ThemeData& theme = themeOf(box);
    const StatusVisualTheme& visual = statusVisualOf(theme);
    // Tone and title start as those of unassessed, and the two assessed states replace both
    // together.
    QColor tone = theme.colorScheme.secondary;
    QString title = t("kb.ocr_quality.unassessed");
    if (detail.qualityState == OCRQualityState::passed) {
        tone = visual.success;
        title = t("kb.ocr_quality.passed");
    } else if (detail.qualityState == OCRQualityState::lowConfidence) {
        tone = visual.warning;
        title = t("kb.ocr_quality.low_confidence");
    }
    box->setStyleSheet(QStringLiteral("#kb_ocr_quality_summary { background: %1; border: 1px solid %2; border-radius: 8px; }")
                           .arg(diagnosticTint(tone, 0.08), diagnosticTint(tone, 0.22)));
    auto* column = columnLayout(box, {12, 12, 12, 12}, 8);
    auto* head = rowLayout(8);
    head->addWidget(glyphLabel(QStringLiteral("fact_check"), 16, diagnosticFixedTone(tone)));
    head->addWidget(themedLabel(title, styleLook(&TextTheme::labelLarge, diagnosticFixedTone(tone), 1.0, 700),
        QStringLiteral("kb_ocr_quality_title")), 1);
    column->addLayout(head);
    // Returns before the metrics, so the page counts and confidences of an unassessed detail are
    // never shown as if they had been measured.
    if (detail.qualityState == OCRQualityState::unassessed) {
        auto* body = themedLabel(t("kb.ocr_quality.unassessed_description"), styleLook(&TextTheme::bodySmall, onSurface()),
            QStringLiteral("kb_ocr_quality_description"));
        body->setWordWrap(true);
        column->addWidget(body);
        return box;
    }
    auto* metrics = new QWidget;
    metrics->setObjectName(QStringLiteral("kb_ocr_quality_metrics"));
    auto* flow = new FlowLayout(16, 8, metrics);
    flow->addWidget(metric(t("kb.ocr_quality.assessed_pages"), QString::number(detail.assessedPageCount),
        QStringLiteral("kb_ocr_quality_assessed")));
    flow->addWidget(metric(t("kb.ocr_quality.low_pages"), QString::number(detail.lowConfidencePageCount),
        QStringLiteral("kb_ocr_quality_low")));
    flow->addWidget(metric(t("kb.ocr_quality.average"), formatConfidencePercent(detail.averageConfidence),
        QStringLiteral("kb_ocr_quality_average")));
    flow->addWidget(metric(t("kb.ocr_quality.minimum"), formatConfidencePercent(detail.minimumConfidence),
        QStringLiteral("kb_ocr_quality_minimum")));
    // Placed last, so the reader can hold the average and the minimum against the limit. With a
    // threshold of 0.8, an average of 0.9 and a minimum of 0.6, the title still follows
    // qualityState alone.
    flow->addWidget(metric(t("kb.ocr_quality.threshold"), formatConfidencePercent(detail.confidenceThreshold),
        QStringLiteral("kb_ocr_quality_threshold")));
    column->addWidget(metrics);
    return box;
}

} // namespace tolvane

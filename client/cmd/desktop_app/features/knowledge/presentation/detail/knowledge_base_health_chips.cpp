/*
 * Turns the statistics of a file list into a row of small coloured chips. healthChipsFor() makes a
 * plain list of specs, in display order and each with a unique key; setStats() matches that list
 * against the existing chip widgets by key, so a chip with a new figure is updated in place and
 * not rebuilt. Tones are turned into colours only when a theme is at hand, both for the labels and
 * in painting. The flow layout is refilled only if the order of chips differs.
 */
#include "features/knowledge/presentation/detail/knowledge_base_health_chips.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

namespace {

constexpr double kChipRadius = 12;
constexpr int kChipGap = 8;

// An invalid QColor means "no tone", and callers must test isValid() and choose their own neutral
// colour: onSurface for text, surfaceContainerHighest for the fill.
QColor toneColor(HealthChipTone tone, const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    const ColorScheme& scheme = theme.colorScheme;
    switch (tone) {
    case HealthChipTone::none: return {};
    case HealthChipTone::secondary: return scheme.secondary;
    case HealthChipTone::info: return status.info;
    case HealthChipTone::success: return status.success;
    case HealthChipTone::statusError: return status.error;
    case HealthChipTone::schemeError: return scheme.error;
    case HealthChipTone::tertiary: return tertiaryOrSecondary(theme);
    case HealthChipTone::primary: return scheme.primary;
    case HealthChipTone::warning: return status.warning;
    }
    return {};
}

// Plain digits without grouping or locale, so 12345 becomes "12345".
QString count(qint64 value)
{
    return QString::number(value);
}

QString auditStatusText(IndexOrphanAuditStatus status)
{
    switch (status) {
    case IndexOrphanAuditStatus::unspecified: return t("kb.health.orphan_audit.unspecified");
    case IndexOrphanAuditStatus::healthy: return t("kb.health.orphan_audit.healthy");
    case IndexOrphanAuditStatus::repaired: return t("kb.health.orphan_audit.repaired");
    case IndexOrphanAuditStatus::failed: return t("kb.health.orphan_audit.failed");
    case IndexOrphanAuditStatus::unavailable: return t("kb.health.orphan_audit.unavailable");
    }
    return {};
}

// Gives a chip only if the audit has something to report. Repaired with 3 deleted gives a warning
// chip "3"; repaired with 0 deleted and 0 remaining gives none; healthy with 2 remaining gives an
// error chip "2"; failed with 0 remaining gives "!".
std::optional<HealthChipSpec> auditChip(const KnowledgeBaseQualityHealth& quality)
{
    const IndexOrphanAuditStatus status = quality.indexOrphanAuditStatus;
    const bool repaired = status == IndexOrphanAuditStatus::repaired && quality.orphanedIndexDocumentDeletedCount > 0;
    if (!repaired && quality.orphanedIndexDocumentRemainingCount <= 0 && status != IndexOrphanAuditStatus::failed
        && status != IndexOrphanAuditStatus::unavailable)
        return std::nullopt;
    // The tooltip carries all the audit's counts, since the chip has room for one. An audit
    // without a time shows a dash, and an error text follows on a line of its own.
    QString tooltip = t("kb.health.orphan_audit.tooltip", nullptr,
        {{QStringLiteral("status"), auditStatusText(status)},
            {QStringLiteral("expected"), quality.expectedIndexDocumentCount},
            {QStringLiteral("actual"), quality.actualIndexDocumentCount},
            {QStringLiteral("detected"), quality.orphanedIndexDocumentDetectedCount},
            {QStringLiteral("deleted"), quality.orphanedIndexDocumentDeletedCount},
            {QStringLiteral("remaining"), quality.orphanedIndexDocumentRemainingCount},
            {QStringLiteral("audited_at"),
                quality.indexOrphanAuditedAt ? quality.indexOrphanAuditedAt->toLocalTime().toString(Qt::ISODate)
                                             : QStringLiteral("—")}});
    if (!quality.indexOrphanAuditError.isEmpty())
        tooltip += QLatin1Char('\n') + quality.indexOrphanAuditError;
    // A repair takes precedence over what is left: with 3 deleted and 2 remaining the chip says 3,
    // and the 2 appears only in the tooltip.
    if (repaired) {
        return HealthChipSpec{QStringLiteral("kb.health.orphan_index_repaired"), t("kb.health.orphan_index_repaired"),
            count(quality.orphanedIndexDocumentDeletedCount), HealthChipTone::warning, tooltip};
    }
    const qint64 remaining = quality.orphanedIndexDocumentRemainingCount;
    // A failed or unavailable audit can come without any remaining documents; "!" then stands in,
    // as a 0 would read like good news.
    return HealthChipSpec{QStringLiteral("kb.health.orphan_index"), t("kb.health.orphan_index"),
        remaining >= 1 ? count(remaining) : QStringLiteral("!"), HealthChipTone::schemeError, tooltip};
}

} // namespace

// One chip, bound for life to the key it was built with, because the object names derive from that
// key. Everything else about it can change through setSpec().
class HealthChip : public QWidget {
public:
    explicit HealthChip(const HealthChipSpec& spec)
    {
        // Takes the part after the last dot: "kb.health.text_index" gives
        // "knowledge_health_text_index". The name must be set before the labels are made, as
        // theirs extend it with "_label" and "_value".
        setObjectName(QStringLiteral("knowledge_health_") + spec.key.section(QLatin1Char('.'), -1));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = rowLayout(this, {10, 4, 10, 4}, 4);
        label_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurface()), objectName() + QStringLiteral("_label"));
        row->addWidget(label_);
        value_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurface(), 1.0, QFont::Bold), objectName() + QStringLiteral("_value"));
        row->addWidget(value_);
        setSpec(spec);
    }

    // The chip of the same key with another figure, tone or tooltip.
    void setSpec(const HealthChipSpec& spec)
    {
        if (label_->text() != spec.label)
            label_->setText(spec.label);
        if (value_->text() != spec.value)
            value_->setText(spec.value);
        setToolTip(spec.tooltip.value_or(QString()));
        // tone_ starts as none, which is also a real tone, so looked_ tells the first call from a
        // repeat. Later calls with the same tone stop here and leave the label styles alone.
        if (looked_ && tone_ == spec.tone)
            return;
        looked_ = true;
        tone_ = spec.tone;
        const HealthChipTone tone = spec.tone;
        // Captures the tone by value and not the chip, and works out the colour from whichever
        // theme it is given.
        const ColorFn color = [tone](const ThemeData& theme) {
            const QColor toned = toneColor(tone, theme);
            return toned.isValid() ? toned : theme.colorScheme.onSurface;
        };
        setThemedLook(label_, styleLook(&TextTheme::labelSmall, color));
        setThemedLook(value_, styleLook(&TextTheme::labelMedium, color, 1.0, QFont::Bold));
        // The background is painted from tone_, so the chip itself needs a repaint besides its
        // labels.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        // Worked out on each paint from the current theme. A toned chip gets its colour at a tenth
        // of full opacity, which keeps the label in the same colour readable on it.
        QColor fill = toneColor(tone_, theme);
        if (fill.isValid())
            fill.setAlphaF(0.1F);
        else
            fill = theme.colorScheme.surfaceContainerHighest;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), kChipRadius, kChipRadius);
    }

private:
    HealthChipTone tone_ = HealthChipTone::none;
    bool looked_ = false;
    QLabel* label_;
    QLabel* value_;
};

// Eight chips are always present, even at zero; the others appear only above zero or on an audit
// finding. The order of the calls is the order on screen.
std::vector<HealthChipSpec> healthChipsFor(const FileListStats& stats)
{
    std::vector<HealthChipSpec> chips;
    auto add = [&chips](const char* key, QString value, HealthChipTone tone, std::optional<QString> tooltip = std::nullopt) {
        chips.push_back({QString::fromLatin1(key), t(key), std::move(value), tone, std::move(tooltip)});
    };
    const KnowledgeBaseIndexHealth& index = stats.indexHealth;
    const KnowledgeBaseQualityHealth& quality = stats.qualityHealth;
    add("kb.health.total", count(stats.totalCount), HealthChipTone::none);
    add("kb.health.pending", count(stats.pendingCount), HealthChipTone::secondary);
    add("kb.health.processing", count(stats.processingCount), HealthChipTone::info);
    add("kb.health.completed", count(stats.completedCount), HealthChipTone::success);
    // Without task status the failed count is not known, so a dash with an explaining tooltip
    // replaces a number that could pass for a real 0.
    add("kb.health.failed", stats.taskStatusAvailable ? count(stats.failedCount) : QStringLiteral("—"),
        HealthChipTone::statusError,
        stats.taskStatusAvailable ? std::nullopt : std::optional<QString>(t("kb.health.task_status_unavailable")));
    add("kb.health.repair_required", count(stats.repairRequiredCount), HealthChipTone::schemeError);
    if (stats.cancelledCount > 0)
        add("kb.health.cancelled", count(stats.cancelledCount), HealthChipTone::tertiary);
    // The two ratios have different bases: text counts against all files, vectors only against
    // those that need them. With 10 files, 7 text-ready, 4 needing vectors and 3 of them ready,
    // the chips read "7/10" and "3/4".
    add("kb.health.text_index", count(index.textReadyCount) + QLatin1Char('/') + count(stats.totalCount),
        HealthChipTone::primary);
    add("kb.health.vector_index", count(index.vectorReadyCount) + QLatin1Char('/') + count(index.vectorRequiredCount()),
        HealthChipTone::primary);
    if (quality.duplicateFileCount > 0) {
        add("kb.health.duplicate_files", count(quality.duplicateFileCount), HealthChipTone::warning,
            t("kb.health.duplicate_groups_tooltip", nullptr, {{QStringLiteral("count"), quality.duplicateGroupCount}}));
    }
    if (quality.emptyContentFileCount > 0)
        add("kb.health.empty_content", count(quality.emptyContentFileCount), HealthChipTone::statusError);
    if (quality.lowConfidenceOcrFileCount > 0)
        add("kb.health.low_confidence_ocr", count(quality.lowConfidenceOcrFileCount), HealthChipTone::warning);
    if (quality.orphanedIndexStateCount > 0)
        add("kb.health.orphan_index_state", count(quality.orphanedIndexStateCount), HealthChipTone::schemeError);
    if (std::optional<HealthChipSpec> audit = auditChip(quality))
        chips.push_back(std::move(*audit));
    return chips;
}

KnowledgeBaseHealthChips::KnowledgeBaseHealthChips(QWidget* parent)
    : QWidget(parent)
    , chipsShown_({.keyOf = [](const HealthChipSpec& spec) { return spec.key; },
          .make = [](const HealthChipSpec& spec) { return new HealthChip(spec); },
          .update = [](HealthChip* chip, const HealthChipSpec& spec) { chip->setSpec(spec); }})
{
    setObjectName(QStringLiteral("knowledge_health_chips"));
    new FlowLayout(kChipGap, kChipGap, this);   // the chips' layout, which the chip list places into
}

KnowledgeBaseHealthChips::KnowledgeBaseHealthChips(const FileListStats& stats, QWidget* parent)
    : KnowledgeBaseHealthChips(parent)
{
    setStats(stats);
}

// Defined here, after HealthChip, where that type is complete.
KnowledgeBaseHealthChips::~KnowledgeBaseHealthChips() = default;

void KnowledgeBaseHealthChips::setStats(const FileListStats& stats)
{
    chips_ = healthChipsFor(stats);
    const QList<HealthChipSpec> specs(chips_.begin(), chips_.end());
    const QList<HealthChip*>& chips = chipsShown_.sync(specs);
    // The flow holds the chips in the figures' order; it is laid out again only when that order changed.
    auto* flow = static_cast<FlowLayout*>(layout());
    // When the cancelled count goes from 0 to 2, a chip comes in at index 6 and the text index
    // moves to 7; a flow still in the old order fails this test and is refilled.
    bool inOrder = flow->count() == chips.size();
    for (int i = 0; inOrder && i < chips.size(); ++i)
        inOrder = flow->itemAt(i)->widget() == chips.at(i);
    if (inOrder)
        return;
    // takeAt() hands over the layout item, which must be deleted here; the chip widget inside it
    // is not deleted with it and is added again below.
    while (QLayoutItem* item = flow->takeAt(0))
        delete item;
    for (HealthChip* chip : chips)
        flow->addWidget(chip);
}

} // namespace tolvane

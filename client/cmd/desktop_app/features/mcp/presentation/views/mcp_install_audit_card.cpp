/*
 * Builds the card in one pass from a state snapshot: a header with a spinner or the total, then a
 * divider and a row for each of the first few records. The state is not kept, so a changed state
 * needs a new card. Colours are passed as functions of the theme, while the joined detail line has
 * its own event filter to follow the language. Wording, tone and glyph of an outcome come from the
 * market label functions.
 */
#include "features/mcp/presentation/views/mcp_install_audit_card.h"

#include "features/mcp/presentation/views/mcp_market_labels.h"
#include "features/mcp/state/mcp_install_audits_notifier.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Returns a function rather than a colour, so the tone is resolved against whichever theme it is
// called with. The tone is captured by value because the function outlives this call.
ColorFn toneColor(AuditTone tone)
{
    return [tone](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        switch (tone) {
        case AuditTone::success: return status.success;
        case AuditTone::warning: return status.warning;
        case AuditTone::error: return status.error;
        case AuditTone::neutral: break;
        }
        return status.neutral;
    };
}

QWidget* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return line;
}

// Joins outcome, reason and tool count. A successful install with reason none and 3 tools reads
// "安装成功 · 校验通过 · 3 个工具"; with 0 tools the last part is left out.
QString auditDetail(const MCPInstallAuditRecord& record)
{
    QStringList parts{auditOutcomeLabel(record), auditReasonLabel(record.reason)};
    if (record.toolsDiscovered >= 1) {
        parts << tolvane::tr(QStringLiteral("settings.mcp.audit.tools"), QStringLiteral("{count} 个工具"),
                             {{QStringLiteral("count"), record.toolsDiscovered}});
    }
    return joinedParts(parts, QStringLiteral(" · "));
}

// Writes a label's joined text again when the language changes: no lookup of the whole text
// could find its words.
class DetailOnLanguageChange final : public QObject {
public:
    // The label is the parent, so this object is deleted with it and needs no other owner. The
    // record is held by value because the caller's reference may be gone by the time the language
    // changes.
    DetailOnLanguageChange(QLabel* label, MCPInstallAuditRecord record) : QObject(label), record_(std::move(record))
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because the filter is installed on the label alone.
        if (event->type() == QEvent::LanguageChange)
            static_cast<QLabel*>(watched)->setText(auditDetail(record_));
        // False lets the event go on to the label, which still does its own handling.
        return false;
    }

private:
    MCPInstallAuditRecord record_;
};

QWidget* auditRow(const MCPInstallAuditRecord& record)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("mcp_market_install_audit_") + MCPDebugKeys::_slug(record.auditId));
    auto* line = rowLayout(row, {0, 4, 0, 4}, 10);
    line->addWidget(glyphLabel(auditOutcomeGlyph(record.outcome), 18, toneColor(auditOutcomeTone(record.outcome))), 0,
        Qt::AlignTop);
    auto* text = columnLayout(2);
    text->addWidget(themedElidedLabel(record.marketId, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::DemiBold)));
    QLabel* detail = themedLabel(auditDetail(record), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    new DetailOnLanguageChange(detail, record);
    text->addWidget(detail);
    line->addLayout(text, 1);
    // A record without a creation time gets no time label; the text column has the stretch and
    // takes the free width.
    if (record.createdAt)
        line->addWidget(themedLabel(auditTimeLabel(*record.createdAt), styleLook(&TextTheme::labelSmall, onSurfaceVariant())),
            0, Qt::AlignTop);
    return row;
}

} // namespace

MCPInstallAuditCard::MCPInstallAuditCard(const MCPInstallAuditsState& state, QWidget* parent) : MCPCard(parent)
{
    setObjectName(QStringLiteral("mcp_market_install_audits"));
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("receipt_long"), 20, onSurfaceVariant()));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.mcp.audit.title"), QStringLiteral("最近安装记录")),
                          styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold)),
        1);
    // Loading replaces only the total. Records already in the state are still listed below.
    if (state.isLoading) {
        header->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)));
    } else {
        // This is the state's total, not the number of rows: with a total of 27 the header says 27
        // above three rows.
        header->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.mcp.audit.total"), QStringLiteral("共 {count} 条"),
                                          {{QStringLiteral("count"), state.total}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("mcp_market_install_audits_total")));
    }
    column()->addLayout(header);
    // The explicit template argument is needed because size() and kShownRecords differ in type.
    // Five records give 3 rows, two give 2, and none leaves just the header.
    const std::size_t shown = std::min<std::size_t>(state.records.size(), kShownRecords);
    for (std::size_t i = 0; i < shown; ++i) {
        column()->addWidget(divider());
        column()->addWidget(auditRow(state.records[i]));
    }
}

} // namespace tolvane

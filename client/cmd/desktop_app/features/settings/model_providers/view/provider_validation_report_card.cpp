#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using StatusColor = QColor StatusVisualTheme::*;

struct Look {
    StatusColor color;
    const char* glyph;
    QString labelKey;
};

Look statusLook(ProviderValidationStatus status)
{
    const QString prefix = QStringLiteral("settings.provider.validation.status.");
    switch (status) {
    case ProviderValidationStatus::passed: return {&StatusVisualTheme::success, "verified", prefix + "passed"};
    case ProviderValidationStatus::failed: return {&StatusVisualTheme::error, "error", prefix + "failed"};
    case ProviderValidationStatus::stale: return {&StatusVisualTheme::warning, "history", prefix + "stale"};
    case ProviderValidationStatus::notValidated: return {&StatusVisualTheme::neutral, "help_outline", prefix + "not_validated"};
    case ProviderValidationStatus::unspecified: break;
    }
    return {&StatusVisualTheme::neutral, "help_outline", prefix + "unspecified"};
}

Look checkLook(ProviderValidationCheckStatus status)
{
    const QString prefix = QStringLiteral("settings.provider.validation.check_status.");
    switch (status) {
    case ProviderValidationCheckStatus::passed: return {&StatusVisualTheme::success, "check_circle", prefix + "passed"};
    case ProviderValidationCheckStatus::failed: return {&StatusVisualTheme::error, "cancel", prefix + "failed"};
    case ProviderValidationCheckStatus::skipped: return {&StatusVisualTheme::neutral, "remove_circle_outline", prefix + "skipped"};
    case ProviderValidationCheckStatus::notApplicable:
        return {&StatusVisualTheme::neutral, "remove_circle_outline", prefix + "not_applicable"};
    case ProviderValidationCheckStatus::unspecified: break;
    }
    return {&StatusVisualTheme::neutral, "help_outline", prefix + "unspecified"};
}

QString checkKindKey(ProviderValidationCheckKind kind)
{
    static const char* const names[] = {"unspecified", "configuration", "endpoint", "credential", "model", "capability"};
    return QStringLiteral("settings.provider.validation.check.") + QLatin1String(names[static_cast<int>(kind)]);
}

ColorFn statusColor(StatusColor member)
{
    return [member](const ThemeData& theme) { return statusVisualOf(theme).*member; };
}

} // namespace

QString providerToolCapabilitySourceKey(ModelToolCapabilitySource source)
{
    static const char* const names[] = {"unspecified", "trusted_catalog", "verified_provider", "conservative_fallback",
        "live_validation", "manual_override"};
    const int index = static_cast<int>(source);
    return QStringLiteral("settings.provider.validation.capability_source.")
        + QLatin1String(index >= 0 && index < 6 ? names[index] : names[0]);
}

QString providerValidationIssueKey(ProviderValidationIssueCode code)
{
    static const char* const names[] = {"unspecified", "none", "invalid_configuration", "provider_not_found",
        "endpoint_invalid", "network_unreachable", "connection_refused", "tls_failed", "timeout", "credential_missing",
        "credential_rejected", "permission_denied", "rate_limited", "quota_exhausted", "model_not_found",
        "model_access_denied", "capability_unsupported", "response_invalid", "service_unavailable", "cancelled",
        "internal", "model_catalog_unsupported", "credential_scope_changed", "credential_insecure_transport"};
    const int index = static_cast<int>(code);
    return QStringLiteral("settings.provider.validation.issue.") + QLatin1String(index >= 0 && index < 24 ? names[index] : names[0]);
}

QString formatValidationTime(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

ProviderValidationReportCard::ProviderValidationReportCard(const QString& providerId,
    const ProviderValidationReport& report, bool compact, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(MCPDebugKeys::providerValidationReport(providerId));
    const Look status = statusLook(report.status);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    const StatusColor member = status.color;
    auto* box = new TintedBox([member](const ThemeData& theme) {
        QColor fill = statusVisualOf(theme).*member;
        fill.setAlphaF(0.08);
        QColor border = statusVisualOf(theme).*member;
        border.setAlphaF(0.35);
        return TintedBox::Look{fill, {border, 1}, 8};
    });
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    const int pad = compact ? 8 : 12;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(compact ? 4 : 6);

    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QString::fromLatin1(status.glyph), 18, statusColor(status.color)));
    QLabel* title = themedLabel(tolvane::tr(status.labelKey), sizeLook(13, QFont::DemiBold, statusColor(status.color)));
    head->addWidget(title, 1);
    if (report.totalLatencyMs > 0)
        head->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.provider.validation.latency"), std::nullopt,
                                        {{QStringLiteral("latency"), report.totalLatencyMs}}),
            styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    column->addLayout(head);

    if (report.checkedAt)
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.provider.validation.checked_at"), std::nullopt,
                                          {{QStringLiteral("time"), formatValidationTime(*report.checkedAt)}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    const QString slug = MCPDebugKeys::_slug(providerId);
    for (int i = 0; i < report.checks.size(); ++i) {
        const ProviderValidationCheck& check = report.checks[i];
        const Look look = checkLook(check.status);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("provider_validation_check_%1_%2").arg(slug).arg(i));
        auto* line = rowLayout(row, {0, 0, 0, 0});
        line->addWidget(glyphLabel(QString::fromLatin1(look.glyph), 16, statusColor(look.color)));
        QLabel* kind = themedLabel(tolvane::tr(checkKindKey(check.kind)), sizeLook(12, QFont::DemiBold, onSurface()));
        kind->setFixedWidth(88);
        line->addWidget(kind);
        const QString detail = check.issueCode == ProviderValidationIssueCode::none ? tolvane::tr(look.labelKey)
                                                                                     : tolvane::tr(providerValidationIssueKey(check.issueCode));
        QLabel* text = themedLabel(detail, sizeLook(12, QFont::Normal, statusColor(look.color)));
        text->setObjectName(row->objectName() + QStringLiteral("_text"));
        text->setWordWrap(true);
        line->addWidget(text, 1);
        if (check.latencyMs > 0)
            line->addWidget(themedLabel(QString::number(check.latencyMs) + QStringLiteral(" ms"),
                styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
        column->addWidget(row);
    }

    if (report.toolCapabilitySource != ModelToolCapabilitySource::unspecified) {
        auto* tools = new QHBoxLayout;
        const bool parallel = report.supportsParallelToolCalls;
        tools->addWidget(glyphLabel(parallel ? QStringLiteral("account_tree") : QStringLiteral("horizontal_rule"), 16,
            parallel ? statusColor(&StatusVisualTheme::success) : onSurfaceVariant()));
        tools->addWidget(themedLabel(tolvane::tr(parallel ? QStringLiteral("settings.provider.validation.parallel_tools.enabled")
                                                 : QStringLiteral("settings.provider.validation.parallel_tools.disabled")),
                             styleLook(&TextTheme::bodySmall, onSurface())),
            1);
        tools->addWidget(themedLabel(tolvane::tr(providerToolCapabilitySourceKey(report.toolCapabilitySource)),
            styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
        column->addLayout(tools);
    }
    if (report.mayIncurCost)
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.provider.validation.may_incur_cost")),
            styleLook(&TextTheme::bodySmall, statusColor(&StatusVisualTheme::warning))));
}

} // namespace tolvane

/*
 * Shows one validation report and replaces it in place when a newer one arrives. The constructor
 * builds the fixed parts once and ties them to the reportShown signal with functions that read
 * report_; the check rows are handled apart, through a keyed set that reuses a row by its
 * position. setReport() stores the report, syncs the rows and then emits the signal, and the
 * constructor ends with the same call to fill the card. Status values become a colour, a glyph and
 * a translation key through small lookup functions, with colours taken from the theme at the time
 * they are needed.
 */
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace tolvane {

namespace {

using StatusColor = QColor StatusVisualTheme::*;

// What a status looks like. The colour is a pointer to a member of the theme's status colours and
// not a fixed colour, so it can be resolved against whichever theme is current; labelKey is a
// translation key that still has to go through tr().
struct Look {
    StatusColor color;
    const char* glyph;
    QString labelKey;
};

// The switch has no default, so compilers that check enum switches can point out a new status.
// Unspecified, and a value outside the enum, end at the neutral look after the switch.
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

// Works as statusLook() does, for a single check. Skipped and not applicable share colour and
// glyph, and only their label tells them apart.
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

// Captures the member and not a colour, so the returned function gives the right colour for each
// theme it is called with.
ColorFn statusColor(StatusColor member)
{
    return [member](const ThemeData& theme) { return statusVisualOf(theme).*member; };
}

} // namespace

QString providerToolCapabilitySourceKey(ModelToolCapabilitySource source)
{
    static const char* const names[] = {"unspecified", "trusted_catalog", "verified_provider", "conservative_fallback",
        "live_validation", "manual_override"};
    // The number of the source picks the name, so the table must keep the order of the enum. Value
    // 2 gives the key ending in "verified_provider"; a value such as 9 falls back to
    // "unspecified". A name added to the table needs the limit of 6 raised as well, or it is never
    // reached.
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
    // Same scheme as the capability source, with 24 names: code 8 gives "timeout", and 24 or more,
    // or a negative value, gives "unspecified". The table order and the limit must change together
    // with the enum.
    const int index = static_cast<int>(code);
    return QStringLiteral("settings.provider.validation.issue.") + QLatin1String(index >= 0 && index < 24 ? names[index] : names[0]);
}

// Converts to the local zone before formatting, so the date can differ from the stored one: 23:30
// UTC shows as 01:30 of the next day in a zone two hours ahead. An invalid time gives an empty
// string.
QString formatValidationTime(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// One check of the report: its status, kind, what it found and its latency, set to the check in
// that place of each later report.
class ValidationCheckRow : public QWidget {
public:
    // Builds the labels empty or with stand-by looks; the row has nothing to show until setCheck()
    // is called. The key names the row, and with "_text" added it names the detail label.
    explicit ValidationCheckRow(const QString& key)
    {
        setObjectName(key);
        auto* line = rowLayout(this, {0, 0, 0, 0});
        glyph_ = glyphLabel(QStringLiteral("help_outline"), 16, onSurfaceVariant());
        line->addWidget(glyph_);
        kind_ = themedLabel(QString(), sizeLook(12, QFont::DemiBold, onSurface()));
        // A fixed width makes the detail texts of all rows start at the same place, whatever the
        // length of the kind.
        kind_->setFixedWidth(88);
        line->addWidget(kind_);
        detail_ = themedLabel(QString(), sizeLook(12, QFont::Normal, onSurfaceVariant()));
        detail_->setObjectName(key + QStringLiteral("_text"));
        detail_->setWordWrap(true);
        line->addWidget(detail_, 1);
        latency_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
        line->addWidget(latency_);
    }

    void setCheck(const ProviderValidationCheck& check)
    {
        // An equal check leaves the row untouched. On the first call shown_ is empty, so the row
        // is always filled once.
        if (shown_ && *shown_ == check)
            return;
        const Look look = checkLook(check.status);
        // Glyph and text colour depend on the status alone, so a report that changes just the
        // latency or the issue does not set them again.
        if (!shown_ || shown_->status != check.status) {
            setLabelGlyph(glyph_, QString::fromLatin1(look.glyph), statusColor(look.color));
            setThemedLook(detail_, sizeLook(12, QFont::Normal, statusColor(look.color)));
        }
        kind_->setText(tolvane::tr(checkKindKey(check.kind)));
        // A specific issue replaces the status label: a failed check with a timeout shows the
        // timeout text, and one whose code is none shows the plain label for failed.
        detail_->setText(check.issueCode == ProviderValidationIssueCode::none ? tolvane::tr(look.labelKey)
                                                                              : tolvane::tr(providerValidationIssueKey(check.issueCode)));
        latency_->setText(QString::number(check.latencyMs) + QStringLiteral(" ms"));
        // Zero means there is no time worth showing, so "0 ms" does not appear.
        latency_->setVisible(check.latencyMs > 0);
        // Stored last, because the comparisons above need the check that was shown before.
        shown_ = check;
    }

private:
    QLabel* glyph_;
    QLabel* kind_;
    QLabel* detail_;
    QLabel* latency_;
    std::optional<ProviderValidationCheck> shown_;
};

// Pairs a check with its place in the report, since the key function receives only the item and
// the place serves as the key.
struct PlacedCheck {
    int index;
    ProviderValidationCheck check;
};

} // namespace

// Held behind a pointer so the header can do with a forward declaration. It remembers the column
// and the layout index at which the check rows begin.
struct ProviderValidationReportCard::Checks {
    QVBoxLayout* column;
    int first;
    KeyedWidgets<PlacedCheck, ValidationCheckRow> rows;
};

ProviderValidationReportCard::ProviderValidationReportCard(const QString& providerId,
    const ProviderValidationReport& report, bool compact, QWidget* parent)
    : QWidget(parent), report_(report)
{
    setObjectName(MCPDebugKeys::providerValidationReport(providerId));
    // The parts bound below follow this signal. Their functions capture this and read report_ when
    // called, so setReport() must store the report before it emits.
    const Follow shown(this, &ProviderValidationReportCard::reportShown);
    const auto status = [this] { return statusLook(report_.status); };
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* box = new TintedBox(TintedBox::LookFn{});
    bindValue(box, shown, [this] { return report_.status; }, [](TintedBox* tinted, ProviderValidationStatus now) {
        const StatusColor member = statusLook(now).color;
        // The member pointer is captured and the tints are worked out from the theme inside the
        // function: the same status colour at 8 percent opacity for the fill and 35 percent for
        // the border.
        tinted->setLook([member](const ThemeData& theme) {
            QColor fill = statusVisualOf(theme).*member;
            fill.setAlphaF(0.08);
            QColor border = statusVisualOf(theme).*member;
            border.setAlphaF(0.35);
            return TintedBox::Look{fill, {border, 1}, 8};
        });
    });
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    // Compact narrows the padding from 12 to 8 pixels and the spacing from 6 to 4; the parts shown
    // are the same in both forms.
    const int pad = compact ? 8 : 12;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(compact ? 4 : 6);

    auto* head = new QHBoxLayout;
    QLabel* glyph = glyphLabel(QStringLiteral("help_outline"), 18, onSurfaceVariant());
    bindValue(glyph, shown, [this] { return report_.status; }, [](QLabel* label, ProviderValidationStatus now) {
        const Look look = statusLook(now);
        setLabelGlyph(label, QString::fromLatin1(look.glyph), statusColor(look.color));
    });
    head->addWidget(glyph);
    QLabel* title = themedLabel(QString(), sizeLook(13, QFont::DemiBold, onSurface()));
    bindText(title, shown, [status] { return tolvane::tr(status().labelKey); });
    bindValue(title, shown, [this] { return report_.status; }, [](QLabel* label, ProviderValidationStatus now) {
        setThemedLook(label, sizeLook(13, QFont::DemiBold, statusColor(statusLook(now).color)));
    });
    head->addWidget(title, 1);
    QLabel* latency = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    // A total of zero hides the label in the same way a check row hides its latency.
    bindShown(latency, shown, [this] { return report_.totalLatencyMs > 0; });
    bindText(latency, shown, [this] {
        return tolvane::tr(QStringLiteral("settings.provider.validation.latency"), std::nullopt,
            {{QStringLiteral("latency"), report_.totalLatencyMs}});
    });
    head->addWidget(latency);
    column->addLayout(head);

    QLabel* checkedAt = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindShown(checkedAt, shown, [this] { return report_.checkedAt.has_value(); });
    bindText(checkedAt, shown, [this] {
        // The text function tests the time itself and does not rely on the label being hidden,
        // because reading an empty optional is undefined.
        return report_.checkedAt ? tolvane::tr(QStringLiteral("settings.provider.validation.checked_at"), std::nullopt,
                                       {{QStringLiteral("time"), formatValidationTime(*report_.checkedAt)}})
                                 : QString();
    });
    column->addWidget(checkedAt);

    // Joined with the place of a check, this names its row, so the first row's key ends in "_0".
    // The provider id is put through the slug function first.
    const QString rowKey = QStringLiteral("provider_validation_check_%1_").arg(MCPDebugKeys::_slug(providerId));
    // Must run at this point of the build: the column holds the head and the time line, so count()
    // is 2 and check rows go in from index 2. The tools and cost lines are added later and stay
    // below them. Because the key is the place, a report that goes from five checks to three
    // reuses rows 0 to 2 with their new contents.
    checks_.reset(new Checks{column, int(column->count()),
        KeyedWidgets<PlacedCheck, ValidationCheckRow>({.keyOf = [](const PlacedCheck& placed) { return QString::number(placed.index); },
            .make = [rowKey](const PlacedCheck& placed) {
                auto* row = new ValidationCheckRow(rowKey + QString::number(placed.index));
                row->setCheck(placed.check);
                return row;
            },
            .update = [](ValidationCheckRow* row, const PlacedCheck& placed) { row->setCheck(placed.check); }})});

    auto* tools = new QWidget;
    // With an unspecified source the whole line is hidden, whatever the parallel-calls flag says,
    // so no claim about tool calling is shown without its origin.
    bindShown(tools, shown, [this] { return report_.toolCapabilitySource != ModelToolCapabilitySource::unspecified; });
    auto* toolsLine = rowLayout(tools, {0, 0, 0, 0});
    QLabel* toolsGlyph = glyphLabel(QStringLiteral("horizontal_rule"), 16, onSurfaceVariant());
    // The glyph depends only on the flag: a success-coloured tree when parallel calls are
    // supported, otherwise a subdued rule.
    bindValue(toolsGlyph, shown, [this] { return report_.supportsParallelToolCalls; }, [](QLabel* label, bool parallel) {
        setLabelGlyph(label, parallel ? QStringLiteral("account_tree") : QStringLiteral("horizontal_rule"),
            parallel ? statusColor(&StatusVisualTheme::success) : onSurfaceVariant());
    });
    toolsLine->addWidget(toolsGlyph);
    QLabel* parallel = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()));
    bindText(parallel, shown, [this] {
        return tolvane::tr(report_.supportsParallelToolCalls ? QStringLiteral("settings.provider.validation.parallel_tools.enabled")
                                                             : QStringLiteral("settings.provider.validation.parallel_tools.disabled"));
    });
    toolsLine->addWidget(parallel, 1);
    QLabel* source = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    bindText(source, shown, [this] { return tolvane::tr(providerToolCapabilitySourceKey(report_.toolCapabilitySource)); });
    toolsLine->addWidget(source);
    column->addWidget(tools);

    // The wording is fixed and set once; only the visibility follows the report.
    QLabel* cost = themedLabel(tolvane::tr(QStringLiteral("settings.provider.validation.may_incur_cost")),
        styleLook(&TextTheme::bodySmall, statusColor(&StatusVisualTheme::warning)));
    bindShown(cost, shown, [this] { return report_.mayIncurCost; });
    column->addWidget(cost);

    // report_ already holds this report, but the rows do not exist yet and the bound parts wait
    // for the signal. This call has to come after checks_ is made and the bindings are in place.
    setReport(report);
}

// Defined here, where Checks is complete, because unique_ptr has to delete it; a destructor
// defaulted in the header would not compile.
ProviderValidationReportCard::~ProviderValidationReportCard() = default;

void ProviderValidationReportCard::setReport(const ProviderValidationReport& report)
{
    // The order matters: report_ first, as the bound parts read it, then the rows, then the
    // signal, so a listener finds the card's rows already matching the new report.
    report_ = report;
    QList<PlacedCheck> placed;
    placed.reserve(report.checks.size());
    for (int i = 0; i < report.checks.size(); ++i)
        placed.append({i, report.checks[i]});
    placeInOrder(checks_->column, checks_->rows.sync(placed), checks_->first);
    emit reportShown();
}

} // namespace tolvane

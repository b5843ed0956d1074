#include "features/settings/diagnostics/view/diagnostic_snapshot_card.h"

#include "features/settings/diagnostics/state/diagnostic_texts.h"
#include "features/settings/diagnostics/state/node_agent_diagnostics_gateway.h"
#include "features/settings/page_parts/settings_page_parts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/services/diagnostic_id.h"
#include "core/services/public_error_message.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace tolvane {

namespace {

constexpr double kIconSize = 22;
constexpr double kGuidanceIconSize = 18;
constexpr int kLabelStretch = 2;
constexpr int kValueStretch = 3;

QColor primaryOf(const ThemeData& theme)
{
    return theme.colorScheme.primary;
}

QColor errorOf(const ThemeData& theme)
{
    return theme.colorScheme.error;
}

QWidget* headline(bool healthy)
{
    auto* line = new QWidget;
    auto* row = rowLayout(line, {0, 0, 0, 0}, 8);
    row->addWidget(healthy ? new IconLabel(AppIcon::checkCircle, kIconSize, primaryOf)
                           : new IconLabel(AppIcon::error, kIconSize, errorOf));
    row->addWidget(settingsCardTitle(
        healthy ? t("settings.diagnostics.status.healthy") : t("settings.diagnostics.status.unavailable")), 1);
    return line;
}

void addRow(QGridLayout* grid, const QString& label, const QString& value)
{
    const int row = grid->rowCount();
    grid->addWidget(settingsMutedText(label), row, 0, Qt::AlignTop);
    QLabel* text = settingsBodyText(value);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(text, row, 1, Qt::AlignTop);
}

QString orUnavailable(const QString& value)
{
    return value.isEmpty() ? t("settings.diagnostics.value.unavailable") : value;
}

// The node agent's word for the profile runtime, in the chosen language when it is a known one.
QString runtimeStateText(const QString& state)
{
    static const QStringList known = {QStringLiteral("ready"), QStringLiteral("switching"), QStringLiteral("logged_out")};
    return known.contains(state) ? tr(QStringLiteral("settings.diagnostics.runtime.") + state) : orUnavailable(state);
}

QString profileText(const NodeAgentDiagnosticSnapshot& snapshot, const DiagnosticNames& names)
{
    const QString name = names.profileName.trimmed();
    if (!snapshot.activeProfileId.isEmpty() && snapshot.activeProfileId == names.profileId && !name.isEmpty()) {
        return name;
    }
    return orUnavailable(snapshot.activeProfileId);
}

QWidget* codeRow(const QString& diagnosticId, std::function<void()> copyCode)
{
    auto* line = new QWidget;
    auto* row = rowLayout(line, {0, 0, 0, 0}, 8);
    QLabel* label = settingsMutedText(t("settings.diagnostics.code"));
    row->addWidget(label, kLabelStretch);
    QLabel* code = settingsBodyText(diagnosticId);
    code->setObjectName(QStringLiteral("diagnostics_code"));
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(code, kValueStretch);
    if (copyCode) {
        auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
            t("settings.diagnostics.copy_code"), QStringLiteral("diagnostics_copy_code"));
        QObject::connect(copy, &QToolButton::clicked, line, [copyCode] { copyCode(); });
        row->addWidget(copy);
    }
    return line;
}

QWidget* guidance(AppIcon icon, const QString& title, const QString& body)
{
    auto* block = new QWidget;
    auto* row = rowLayout(block, {0, 0, 0, 0}, 10);
    row->addWidget(new IconLabel(icon, kGuidanceIconSize, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    texts->addWidget(settingsMutedText(body));
    row->addLayout(texts, 1);
    return block;
}

} // namespace

QString diagnosticFailureMessage(brivanta::client::common::ErrorCode code)
{
    const auto translate = [](const QString& key, const QString& fallback) { return tr(key, fallback); };
    if (std::optional<QString> specific = specificErrorMessage(code, translate)) {
        return *specific;
    }
    return tr(diagnosticFailureMessageKey(code));
}

QFrame* diagnosticSnapshotCard(const NodeAgentDiagnosticSnapshot& snapshot, std::function<void()> copyCode,
    const DiagnosticNames& names)
{
    const bool healthy = isHealthy(snapshot);
    QFrame* card = settingsCard(QStringLiteral("diagnostics_status_card"));
    QVBoxLayout* body = cardLayout(card);
    body->addWidget(headline(healthy));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, kLabelStretch);
    grid->setColumnStretch(1, kValueStretch);
    const auto number = [](qint64 value) { return QString::number(value); };
    const qint64 roundTripMs = std::chrono::duration_cast<std::chrono::milliseconds>(snapshot.roundTrip).count();
    addRow(grid, t("settings.diagnostics.version"), orUnavailable(snapshot.version));
    addRow(grid, t("settings.diagnostics.machine_id"), t("settings.diagnostics.value.unavailable"));
    addRow(grid, t("settings.diagnostics.uptime"), formatDiagnosticDuration(snapshot.uptime));
    addRow(grid, t("settings.diagnostics.round_trip"),
        tr(QStringLiteral("settings.diagnostics.milliseconds"), std::nullopt, {{QStringLiteral("value"), roundTripMs}}));
    addRow(grid, t("settings.diagnostics.retry_count"), number(snapshot.attempt));
    addRow(grid, t("settings.diagnostics.plugins"),
        tr(QStringLiteral("settings.diagnostics.plugins.value"), std::nullopt,
            {{QStringLiteral("connected"), snapshot.pluginsConnected}, {QStringLiteral("total"), snapshot.pluginsTotal}}));
    addRow(grid, t("settings.diagnostics.profile"), profileText(snapshot, names));
    addRow(grid, t("settings.diagnostics.profile_runtime"), runtimeStateText(snapshot.profileRuntimeState));
    addRow(grid, t("settings.diagnostics.active_space"),
        orUnavailable(snapshot.activeSpaceId.isEmpty() ? QString() : spaceNameOf(names.spaces, snapshot.activeSpaceId)));
    addRow(grid, t("settings.diagnostics.certificates"),
        tr(QStringLiteral("settings.diagnostics.certificates.value"), std::nullopt,
            {{QStringLiteral("expired"), snapshot.certificatesExpired},
                {QStringLiteral("total"), snapshot.certificatesTotal}}));
    addRow(grid, t("settings.diagnostics.checked_at"),
        formatLocalDateTime(snapshot.checkedAt));
    body->addLayout(grid);

    body->addWidget(settingsDivider());
    body->addWidget(codeRow(snapshot.diagnosticId(), std::move(copyCode)));

    if (!healthy) {
        body->addWidget(guidance(AppIcon::info, t("settings.diagnostics.failure.what.title"),
            diagnosticFailureMessage(snapshot.errorCode)));
        body->addWidget(guidance(AppIcon::badge, t("settings.diagnostics.failure.data.title"),
            t("settings.diagnostics.failure.data.body")));
        body->addWidget(guidance(AppIcon::arrowForward, t("settings.diagnostics.failure.next.title"),
            t("settings.diagnostics.failure.next.body")));
    }
    return card;
}

QFrame* unexpectedDiagnosticCard()
{
    QFrame* card = settingsCard(QStringLiteral("diagnostics_status_card"));
    QVBoxLayout* body = cardLayout(card);
    body->addWidget(headline(false));
    body->addWidget(codeRow(stableDiagnosticId(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR), nullptr));
    body->addWidget(settingsMutedText(t("settings.diagnostics.failure.internal")));
    return card;
}

} // namespace tolvane

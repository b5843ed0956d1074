#include "features/run_workspace/agents/connector_action_record_card.h"

#include "features/run_workspace/agents/collapsible_section.h"
#include "features/run_workspace/agents/connector_action_view_rules.h"
#include "features/run_workspace/agents/sequence_badge.h"

#include "core/i18n/joined_text.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/thread_tools/common/thread_tool_divider.h"

#include "features/chat/operations/connector_action_labels.h"
#include "features/chat/presentation/markdown/text_chip.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;
using namespace ConnectorActionViewRules;

namespace {

ColorFn stateColor(llm::ConnectorActionState state)
{
    switch (state) {
    case llm::CONNECTOR_ACTION_STATE_SUCCEEDED:
        return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
    case llm::CONNECTOR_ACTION_STATE_FAILED:
    case llm::CONNECTOR_ACTION_STATE_ORPHANED:
        return [](const ThemeData& theme) { return theme.colorScheme.error; };
    case llm::CONNECTOR_ACTION_STATE_CANCELLED:
        return [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; };
    default:
        return [](const ThemeData& theme) { return theme.colorScheme.primary; };
    }
}

} // namespace

ConnectorActionRecordCard::ConnectorActionRecordCard(const llm::ConnectorActionAuditRecord& record, QWidget* parent)
    : ThreadToolCard(parent)
{
    const llm::ConnectorAction& action = record.action();
    const QString actionId = QString::fromStdString(action.action_id());
    setObjectName(QStringLiteral("connector-action-") + actionId);
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSmallGap);

    auto* heading = rowLayout(kGap);
    heading->addWidget(glyphLabel(ConnectorActionLabels::stateIcon(action.state()), kStateIconSize,
        stateColor(action.state()), QStringLiteral("connector-action-state-icon")), 0, Qt::AlignVCenter);
    const QString title = joinedParts({QString::fromStdString(action.integration_id()),
                                       tolvane::tr(QStringLiteral("connector.operation.") + QString::number(int(action.operation())))},
                                      QStringLiteral(" · "));
    heading->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold),
        QStringLiteral("connector-action-heading")), 1);
    auto* chip = new TextChip(ConnectorActionLabels::state(action.state()), stateColor(action.state()),
        [](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHigh; });
    chip->setObjectName(QStringLiteral("connector-action-state"));
    heading->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(heading);

    const auto small = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    column->addWidget(themedLabel(ConnectorActionLabels::target(action), small, QStringLiteral("connector-action-target")));
    QLabel* binding = themedLabel(t("connector.actions.run_binding", nullptr,
        {{QStringLiteral("run"), QString::fromStdString(action.run_id())}, {QStringLiteral("action"), actionId}}),
        small, QStringLiteral("connector-action-binding"));
    binding->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(binding);
    if (const auto note = approvalNoteKey(record)) {
        column->addWidget(themedLabel(tolvane::tr(*note), styleLook(&TextTheme::bodySmall,
            [](const ThemeData& theme) { return statusVisualOf(theme).warning; }), QStringLiteral("connector-action-note")));
    }

    if (canStart(record) || canCancel(record)) {
        auto* buttons = rowLayout(kGap);
        buttons->addStretch(1);
        if (canCancel(record)) {
            cancel_ = appButton(ButtonVariant::text, t("connector.actions.cancel"),
                QStringLiteral("connector-action-cancel-") + actionId);
            setButtonGlyph(cancel_, QStringLiteral("cancel"));
            connect(cancel_, &QPushButton::clicked, this, &ConnectorActionRecordCard::cancelRequested);
            buttons->addWidget(cancel_);
        }
        if (canStart(record)) {
            start_ = appButton(ButtonVariant::tonal, t("connector.actions.start"),
                QStringLiteral("connector-action-start-") + actionId);
            setButtonGlyph(start_, QStringLiteral("play_arrow"));
            connect(start_, &QPushButton::clicked, this, &ConnectorActionRecordCard::startRequested);
            buttons->addWidget(start_);
        }
        for (QPushButton* button : {cancel_, start_}) {
            if (button)
                button->setAutoDefault(false);
        }
        column->addSpacing(kSmallGap);
        column->addLayout(buttons);
    }

    column->addSpacing(kSmallGap);
    column->addWidget(threadToolDivider());
    audit_ = new CollapsibleSection(QStringLiteral("history"), t("connector.actions.audit"),
        t("connector.actions.digest", nullptr, {{QStringLiteral("digest"), ConnectorActionLabels::hex(action.action_sha256())}}),
        false, QStringLiteral("connector-action-events-") + actionId);
    for (const auto& event : record.events())
        audit_->bodyLayout()->addWidget(eventRow(event));
    column->addWidget(audit_);
}

QWidget* ConnectorActionRecordCard::eventRow(const llm::ConnectorActionAuditEvent& event) const
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("connector-action-event"));
    auto* layout = rowLayout(row, {0, 0, 0, 0}, kGap);
    layout->addWidget(new SequenceBadge(QString::number(event.sequence())), 0, Qt::AlignTop);
    auto* texts = columnLayout(0);
    texts->addWidget(themedLabel(ConnectorActionLabels::state(event.state()),
        styleLook(&TextTheme::labelMedium, onSurface()), QStringLiteral("connector-action-event-state")));
    texts->addWidget(themedLabel(t("connector.actions.audit_event", nullptr,
        {{QStringLiteral("time"), auditTime(event)}, {QStringLiteral("request"), auditRequestId(event)}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("connector-action-event-detail")));
    layout->addLayout(texts, 1);
    return row;
}

void ConnectorActionRecordCard::setBusy(bool busy)
{
    for (QPushButton* button : {start_, cancel_}) {
        if (button)
            button->setEnabled(!busy);
    }
}

} // namespace tolvane

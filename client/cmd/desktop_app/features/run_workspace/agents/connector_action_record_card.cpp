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
#include "core/widgets/text/elided_label.h"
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
    , events_({.keyOf = [](const llm::ConnectorActionAuditEvent& event) { return QString::number(event.sequence()); },
               .make = [](const llm::ConnectorActionAuditEvent& event) { return eventRow(event); }})
{
    const QString actionId = QString::fromStdString(record.action().action_id());
    setObjectName(QStringLiteral("connector-action-") + actionId);
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSmallGap);

    auto* heading = rowLayout(kGap);
    stateIcon_ = glyphLabel(QString(), kStateIconSize, onSurface(), QStringLiteral("connector-action-state-icon"));
    heading->addWidget(stateIcon_, 0, Qt::AlignVCenter);
    heading_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold),
        QStringLiteral("connector-action-heading"));
    heading->addWidget(heading_, 1);
    state_ = new TextChip(QString(), onSurface(), [](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHigh; });
    state_->setObjectName(QStringLiteral("connector-action-state"));
    heading->addWidget(state_, 0, Qt::AlignVCenter);
    column->addLayout(heading);

    const auto small = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    target_ = themedLabel(QString(), small, QStringLiteral("connector-action-target"));
    column->addWidget(target_);
    binding_ = themedLabel(QString(), small, QStringLiteral("connector-action-binding"));
    binding_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(binding_);
    note_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall,
        [](const ThemeData& theme) { return statusVisualOf(theme).warning; }), QStringLiteral("connector-action-note"));
    column->addWidget(note_);

    // The gap above the buttons goes with them: without buttons the divider follows the texts.
    actions_ = new QWidget;
    auto* actionsColumn = columnLayout(actions_, {0, 0, 0, 0}, 0);
    actionsColumn->addSpacing(kSmallGap);
    auto* buttons = rowLayout(kGap);
    buttons->addStretch(1);
    cancel_ = appButton(ButtonVariant::text, t("connector.actions.cancel"), QStringLiteral("connector-action-cancel-") + actionId);
    setButtonGlyph(cancel_, QStringLiteral("cancel"));
    connect(cancel_, &QPushButton::clicked, this, &ConnectorActionRecordCard::cancelRequested);
    start_ = appButton(ButtonVariant::tonal, t("connector.actions.start"), QStringLiteral("connector-action-start-") + actionId);
    setButtonGlyph(start_, QStringLiteral("play_arrow"));
    connect(start_, &QPushButton::clicked, this, &ConnectorActionRecordCard::startRequested);
    for (QPushButton* button : {cancel_, start_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    actionsColumn->addLayout(buttons);
    column->addWidget(actions_);

    column->addSpacing(kSmallGap);
    column->addWidget(threadToolDivider());
    // The digest is the action's own: a later read of the action keeps it.
    audit_ = new CollapsibleSection(QStringLiteral("history"), t("connector.actions.audit"),
        t("connector.actions.digest", nullptr, {{QStringLiteral("digest"), ConnectorActionLabels::hex(record.action().action_sha256())}}),
        false, QStringLiteral("connector-action-events-") + actionId);
    column->addWidget(audit_);
    setRecord(record);
}

void ConnectorActionRecordCard::setRecord(const llm::ConnectorActionAuditRecord& record)
{
    action_ = record.action();
    const QString actionId = QString::fromStdString(action_.action_id());
    setLabelGlyph(stateIcon_, ConnectorActionLabels::stateIcon(action_.state()), stateColor(action_.state()));
    heading_->setText(joinedParts({QString::fromStdString(action_.integration_id()),
                                   tolvane::tr(QStringLiteral("connector.operation.") + QString::number(int(action_.operation())))},
                                  QStringLiteral(" · ")));
    state_->setText(ConnectorActionLabels::state(action_.state()), stateColor(action_.state()));
    target_->setText(ConnectorActionLabels::target(action_));
    binding_->setText(t("connector.actions.run_binding", nullptr,
        {{QStringLiteral("run"), QString::fromStdString(action_.run_id())}, {QStringLiteral("action"), actionId}}));
    const auto note = approvalNoteKey(record);
    note_->setText(note ? tolvane::tr(*note) : QString());
    note_->setVisible(note.has_value());
    cancel_->setVisible(canCancel(record));
    start_->setVisible(canStart(record));
    actions_->setVisible(canStart(record) || canCancel(record));
    placeInOrder(audit_->bodyLayout(), events_.sync(QList<llm::ConnectorActionAuditEvent>(record.events().begin(),
                                                                                          record.events().end())));
}

QWidget* ConnectorActionRecordCard::eventRow(const llm::ConnectorActionAuditEvent& event)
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
    for (QPushButton* button : {start_, cancel_})
        button->setEnabled(!busy);
}

} // namespace tolvane

/*
 * Builds the display strings and icon names for a connector action. Labels go through tr with a
 * key chosen from the action's data, while hex digests and icon names are not translated.
 */
#include "features/chat/operations/connector_action_labels.h"

#include "features/llm/data/connectors/connector_action_rules.h"

#include "core/i18n/tr.h"

#include <QByteArray>

namespace tolvane::ConnectorActionLabels {

QString hex(const std::string& bytes)
{
    // The bytes 0x0a 0xff become "0aff"; an empty input gives an empty string.
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toHex());
}

QString target(const llm::ConnectorAction& action)
{
    const QString value = ConnectorActionRules::targetLabel(action.target());
    // Only the translation key depends on the target's kind; the value is the same targetLabel
    // result either way.
    if (action.target().has_browser_origin())
        return tr(QStringLiteral("connector.actions.origin"), std::nullopt, {{QStringLiteral("value"), value}});
    return tr(QStringLiteral("connector.actions.resource"), std::nullopt, {{QStringLiteral("value"), value}});
}

QString state(llm::ConnectorActionState state)
{
    // A state numbered 3 looks up "connector.action_state.3", so each new state needs a
    // translation under its number.
    return tr(QStringLiteral("connector.action_state.") + QString::number(static_cast<int>(state)));
}

QString stateIcon(llm::ConnectorActionState state)
{
    switch (state) {
    case llm::CONNECTOR_ACTION_STATE_SUCCEEDED:
        return QStringLiteral("check_circle_outline");
    case llm::CONNECTOR_ACTION_STATE_RUNNING:
        return QStringLiteral("sync");
    case llm::CONNECTOR_ACTION_STATE_CANCELLED:
        return QStringLiteral("cancel");
    case llm::CONNECTOR_ACTION_STATE_ORPHANED:
        return QStringLiteral("link_off");
    case llm::CONNECTOR_ACTION_STATE_FAILED:
        return QStringLiteral("error_outline");
    // States without a case of their own, including unknown numbers, show as pending.
    default:
        return QStringLiteral("pending");
    }
}

} // namespace tolvane::ConnectorActionLabels

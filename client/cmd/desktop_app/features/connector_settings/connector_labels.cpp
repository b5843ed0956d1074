/*
 * Maps the enumeration numbers of connector accounts to translated words and icon names. The words
 * all go through one helper that builds a table key from a prefix and the number, while the icons
 * come from a switch. Nothing is stored, so each call looks its text up again.
 */
#include "features/connector_settings/connector_labels.h"

#include "core/i18n/tr.h"

namespace tolvane::ConnectorLabels {

namespace llm = brivanta::facade::llm;

namespace {
// The number is appended as it is, so the prefix must end with the dot: "connector.kind." and 3
// give "connector.kind.3".
QString numbered(const char* prefix, int value)
{
    return tolvane::tr(QString::fromLatin1(prefix) + QString::number(value));
}
} // namespace

QString stateLabel(int state)
{
    return numbered("connector.state.", state);
}

QString kindLabel(int kind)
{
    return numbered("connector.kind.", kind);
}

QString operationLabel(int operation)
{
    return numbered("connector.operation.", operation);
}

QString decisionLabel(int decision)
{
    return numbered("connector.decision.", decision);
}

QString kindIcon(int kind)
{
    switch (kind) {
    case llm::AGENT_INTEGRATION_KIND_EMAIL:
        return QStringLiteral("email");
    case llm::AGENT_INTEGRATION_KIND_CALENDAR:
        return QStringLiteral("calendar_month");
    case llm::AGENT_INTEGRATION_KIND_CLOUD_STORAGE:
        return QStringLiteral("cloud");
    case llm::AGENT_INTEGRATION_KIND_MESSAGING:
        return QStringLiteral("forum");
    case llm::AGENT_INTEGRATION_KIND_BROWSER:
        return QStringLiteral("language");
    default:
        return QStringLiteral("extension");
    }
}

} // namespace tolvane::ConnectorLabels

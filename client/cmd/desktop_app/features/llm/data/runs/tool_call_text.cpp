/*
 * Renders tool arguments and results as display text by recursion. toolArgumentValueText() chooses
 * by kind; an object goes back through toolArgumentsText() and a list through listText(), which
 * both call it again for their members. Strings are inserted without quotes or escapes, so the
 * text is meant for reading and cannot be parsed back reliably.
 */
#include "features/llm/data/runs/tool_call_text.h"

#include "core/services/wire_record_list.h"

#include <QStringList>

namespace tolvane {

namespace {

QString listText(const llm::RunToolArgumentList& list)
{
    // Each element goes through the value renderer, so lists nest as "[[1], [2]]", and an empty
    // list gives "[]".
    const QStringList values = wireRecordList<QList>(list.values(), toolArgumentValueText);
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString toolArgumentsText(const llm::RunToolArguments& arguments)
{
    QStringList members;
    members.reserve(arguments.fields_size());
    // Fields keep the order of the message; one whose value has no kind appears as "name=".
    for (const auto& field : arguments.fields())
        members.append(QString::fromStdString(field.name()) + QLatin1Char('=')
            + toolArgumentValueText(field.value()));
    return members.join(QStringLiteral(", "));
}

QString toolArgumentValueText(const llm::RunToolArgumentValue& value)
{
    switch (value.kind_case()) {
    case llm::RunToolArgumentValue::kStringValue:
        return QString::fromStdString(value.string_value());
    case llm::RunToolArgumentValue::kIntegerValue:
        return QString::number(value.integer_value());
    case llm::RunToolArgumentValue::kDoubleValue:
        return formatShortest(value.double_value());
    case llm::RunToolArgumentValue::kBoolValue:
        return value.bool_value() ? QStringLiteral("true") : QStringLiteral("false");
    case llm::RunToolArgumentValue::kNullValue:
        return QStringLiteral("null");
    case llm::RunToolArgumentValue::kObjectValue:
        // The braces are added here because toolArgumentsText() returns the bare members, as
        // wanted at the top level. An empty object gives "{}".
        return QLatin1Char('{') + toolArgumentsText(value.object_value()) + QLatin1Char('}');
    case llm::RunToolArgumentValue::kListValue:
        return listText(value.list_value());
    case llm::RunToolArgumentValue::KIND_NOT_SET:
        break;
    }
    return QString();
}

QString toolResultText(const llm::ToolResultPayload& result)
{
    switch (result.kind_case()) {
    case llm::ToolResultPayload::kText:
        return QString::fromStdString(result.text());
    case llm::ToolResultPayload::kStructuredValue:
        return toolArgumentValueText(result.structured_value());
    case llm::ToolResultPayload::kTerminal: {
        QStringList parts;
        const auto& terminal = result.terminal();
        // Empty streams are skipped, so no stray line break is added: "ok" with an empty stderr
        // stays "ok". The break between two streams is added even if stdout already ends with one.
        if (!terminal.stdout().text().empty())
            parts.append(QString::fromStdString(terminal.stdout().text()));
        if (!terminal.stderr().text().empty())
            parts.append(QString::fromStdString(terminal.stderr().text()));
        return parts.join(QLatin1Char('\n'));
    }
    case llm::ToolResultPayload::KIND_NOT_SET:
        break;
    }
    return QString();
}

} // namespace tolvane

#include "features/llm/data/runs/tool_call_text.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace tolvane {

namespace {

QString listText(const llm::RunToolArgumentList& list)
{
    QStringList values;
    values.reserve(list.values_size());
    for (const auto& value : list.values())
        values.append(toolArgumentValueText(value));
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString shortestDoubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const bool negative = std::signbit(value);
    // "d.ddde±x": the shortest round-trip digits and their decimal exponent.
    const QString scientific = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const int ePos = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(ePos + 1).toInt();

    QString text;
    if (exponent >= 21 || (exponent < -6 && value != 0)) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += QLatin1Char('e') + (exponent >= 0 ? QStringLiteral("+") : QString())
            + QString::number(exponent);
    } else if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0')) + QStringLiteral(".0");
    } else {
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString toolArgumentsText(const llm::RunToolArguments& arguments)
{
    QStringList members;
    members.reserve(arguments.fields_size());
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
        return shortestDoubleText(value.double_value());
    case llm::RunToolArgumentValue::kBoolValue:
        return value.bool_value() ? QStringLiteral("true") : QStringLiteral("false");
    case llm::RunToolArgumentValue::kNullValue:
        return QStringLiteral("null");
    case llm::RunToolArgumentValue::kObjectValue:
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

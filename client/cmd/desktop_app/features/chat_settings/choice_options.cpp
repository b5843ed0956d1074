/*
 * Turns lists of numbers into labelled drop-down entries. Both builders end in withCustom(), so
 * the current number can be found among the entries even when the list lacks it.
 */
#include "features/chat_settings/choice_options.h"

#include "core/i18n/tr.h"

#include <cmath>

namespace tolvane {
namespace {

constexpr std::int64_t kKilo = 1024;
constexpr std::int64_t kMega = 1048576;

QList<ChoiceOption> withCustom(QList<ChoiceOption> options, const QList<std::int64_t>& values, std::int64_t current,
    const QString& key)
{
    if (!values.contains(current)) {
        // Shows the exact number: 5000 reads as 5000 here, while tokenSizeLabel() would shorten it
        // to "4K".
        options.append({current, tr(key, QStringLiteral("自定义 ({value})"), {{QStringLiteral("value"), QVariant::fromValue<qlonglong>(current)}})});
    }
    return options;
}

} // namespace

QString tokenSizeLabel(std::int64_t value)
{
    if (value < kKilo)
        return QString::number(value);
    if (value < kMega)
        return QStringLiteral("%1K").arg(value / kKilo);
    // Tested before the decimal form so that 2097152 reads "2M" and not "2.0M"; 1572864 falls
    // through and becomes "1.5M".
    if (value % kMega == 0)
        return QStringLiteral("%1M").arg(value / kMega);
    return QStringLiteral("%1M").arg(static_cast<double>(value) / static_cast<double>(kMega), 0, 'f', 1);
}

QList<ChoiceOption> tokenChoiceOptions(const QList<std::int64_t>& values, std::int64_t current)
{
    QList<ChoiceOption> options;
    for (std::int64_t value : values)
        options.append({value, tokenSizeLabel(value)});
    return withCustom(options, values, current, QStringLiteral("llm.settings.custom_token_value"));
}

QList<ChoiceOption> stepChoiceOptions(std::int64_t current)
{
    QList<ChoiceOption> options;
    for (std::int64_t value : kMaxStepChoices)
        options.append({value, QString::number(value)});
    return withCustom(options, kMaxStepChoices, current, QStringLiteral("llm.settings.custom_step_value"));
}

} // namespace tolvane

#pragma once

// The entries of the dialog's number drop-downs: token sizes, retention days and agent steps.
// A current value off the list is added at the end as a "custom" entry, so it is shown and kept.
//
//   for (const ChoiceOption& option : tokenChoiceOptions(kMaxTokenChoices, draft.maxTokens)) ...

#include <QList>
#include <QString>

#include <cstdint>

namespace tolvane {

struct ChoiceOption {
    std::int64_t value = 0;
    QString label;

    friend bool operator==(const ChoiceOption&, const ChoiceOption&) = default;
};

inline const QList<std::int64_t> kMaxTokenChoices{4096, 8192, 16384, 32768, 65536, 131072, 204800, 524288, 1048576};
inline const QList<std::int64_t> kMemoryRetentionChoices{7, 30, 90, 180, 365};
inline const QList<std::int64_t> kMaxStepChoices{1, 3, 5, 8, 10, 15, 20, 30, 40, 50};

// Below 1024 the number; below 1048576 whole K (204800 → "200K"); from there M with one decimal
// unless it is a whole number of M (1048576 → "1M").
QString tokenSizeLabel(std::int64_t value);

QList<ChoiceOption> tokenChoiceOptions(const QList<std::int64_t>& values, std::int64_t current);
QList<ChoiceOption> stepChoiceOptions(std::int64_t current);

} // namespace tolvane

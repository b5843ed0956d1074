#pragma once

// What the rerank debug tab makes of its fields and of the worker's answer: integers read
// leniently (blanks, a sign, "0x" hex), the documents one per non-empty line, the results sorted
// by score with the texts taken back from the request where the worker left them out, and the
// colour band of a score.
//
//   const auto maxLength = rerankInteger(field->text(), 8192);   // throws outside int32

#include "brivanta/client/plugins/rerank/rerank.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace tolvane {

// Thrown for a number outside the signed 32-bit range and for a result index outside the sent
// documents; the run then fails.
class RerankInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text as a signed 64-bit number, or none.
std::optional<std::int64_t> parseRerankInteger(const QString& text);
// The number, `fallback` when the text is not one; throws RerankInputError beyond int32.
int rerankInteger(const QString& text, int fallback);

QStringList rerankDocuments(const QString& text);

struct RerankResultItem {
    QString document;
    double score = 0;
    bool operator==(const RerankResultItem&) const = default;
};

// In the reply's order, then sorted by score, highest first (ties keep their order).
QList<RerankResultItem> rerankResultItems(const brivanta::client::plugins::rerank::RerankResponse& reply,
    const QStringList& documents);

enum class RerankBand { high, medium, low };
// 0.7 and above high, 0.4 and above medium, else (NaN included) low.
RerankBand rerankBand(double score);

} // namespace tolvane

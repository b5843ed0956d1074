/*
 * Pure helpers between typed text, a Rerank request and its reply, with no state shared between
 * calls. The list from rerankDocuments is what result indexes are resolved against, so the same
 * list, in the same order, has to be sent and later handed to rerankResultItems. Text that is no
 * number becomes an absent value or a fallback, while unusable numbers and indexes raise
 * RerankInputError.
 */
#include "features/plugin_settings/rerank/rerank_inputs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

std::optional<std::int64_t> parseRerankInteger(const QString& text)
{
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits = digits.mid(1);
    }
    int base = 10;
    // The sign is taken off before the prefix, so "-0x10" reads as -16. The prefix match is
    // case-sensitive: "0X10" stays decimal and fails at the X.
    if (digits.startsWith(QLatin1String("0x"))) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    // Magnitudes are gathered as unsigned so that the lowest int64 reads too.
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (const QChar c : digits) {
        // Decimal digits are the ASCII ones only: QChar::isDigit also takes "٣" or "３".
        const char16_t u = c.unicode();
        const int digit = (u >= u'0' && u <= u'9') ? int(u - u'0')
            : (base == 16 && u >= u'a' && u <= u'f') ? int(u - u'a') + 10
            : (base == 16 && u >= u'A' && u <= u'F') ? int(u - u'A') + 10
                                                      : -1;
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        // Tests for overflow before multiplying. With the positive limit 9223372036854775807, a
        // magnitude of 922337203685477580 followed by digit 8 is refused, since (limit - 8) / 10
        // is one less; the negative limit lets it through.
        if (magnitude > (limit - std::uint64_t(digit)) / std::uint64_t(base)) {
            return std::nullopt;
        }
        magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
    }
    if (negative) {
        // The lowest int64 has no positive counterpart to negate, so it is returned directly.
        return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(magnitude);
    }
    return std::int64_t(magnitude);
}

int rerankInteger(const QString& text, int fallback)
{
    const std::optional<std::int64_t> value = parseRerankInteger(text);
    if (!value) {
        return fallback;
    }
    if (*value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
        throw RerankInputError("Rerank number out of range");
    }
    return int(*value);
}

QStringList rerankDocuments(const QString& text)
{
    QStringList documents;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return of a CRLF line; "a\r\n\n b " gives "a" and "b".
        // Repeated documents are kept.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            documents << trimmed;
        }
    }
    return documents;
}

QList<RerankResultItem> rerankResultItems(const brivanta::client::plugins::rerank::RerankResponse& reply,
    const QStringList& documents)
{
    QList<RerankResultItem> items;
    for (const auto& result : reply.results()) {
        // Checked even when the reply carries the text, so one bad index rejects the whole reply.
        if (result.index() < 0 || result.index() >= documents.size()) {
            throw RerankInputError("Rerank result index out of range");
        }
        QString document = QString::fromStdString(result.document());
        if (document.isEmpty()) {
            document = documents.at(result.index());
        }
        items.append({document, double(result.score())});
    }
    std::stable_sort(items.begin(), items.end(),
        [](const RerankResultItem& a, const RerankResultItem& b) { return a.score > b.score; });
    return items;
}

RerankBand rerankBand(double score)
{
    // NaN fails every comparison, so without its own test it would fall through to medium.
    if (std::isnan(score) || score < 0.4) {
        return RerankBand::low;
    }
    return score >= 0.7 ? RerankBand::high : RerankBand::medium;
}

} // namespace tolvane

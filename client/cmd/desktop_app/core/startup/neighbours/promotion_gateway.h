#pragma once

// The port to sponsored promotions: at most one offer for a page, already checked. Anything
// unexpected in an answer is no promotion, never an error; only the call itself can fail.

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

enum class PromotionPage { search, pdf };

struct SearchPromotion {
    QString title;        // exactly as received
    QString price;        // "CNY 123.45"
    QString source;       // always "JD"
    QUrl destination;     // passed safePromotionUri
    QDateTime expiresAt;  // not shown from this instant on
    bool operator==(const SearchPromotion&) const = default;
};

// How one request ended: an offer or none, or the call's own failure (transport, the deadline).
struct PromotionResult {
    std::optional<SearchPromotion> promotion;
    QString failure;  // empty unless the call failed
    bool failed() const { return !failure.isEmpty(); }
};

// One request in flight; after cancel its result is never delivered.
class PromotionCall {
public:
    virtual ~PromotionCall() = default;
    virtual void cancel() = 0;
};

class PromotionGateway {
public:
    virtual ~PromotionGateway() = default;
    // Throws at once without a node-agent connection; `done` runs once on the UI thread.
    virtual std::unique_ptr<PromotionCall> select(const QString& locale, PromotionPage page,
        std::function<void(PromotionResult)> done) = 0;
};

}  // namespace tolvane

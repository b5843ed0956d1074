#pragma once

// A referral call the node agent refused (its message, possibly empty), or a bind whose outcome
// is not known (`binding` true): that one may have taken effect, so it is never shown as a
// refusal.
//
//   catch (const ReferralFailure& failure) { if (!failure.binding) showRefusal(failure.message); }

#include <QString>

#include <exception>

namespace tolvane {

class ReferralFailure : public std::exception {
public:
    ReferralFailure(QString message, bool binding) : message(std::move(message)), binding(binding) {}

    // The bind that may or may not have taken effect.
    static const ReferralFailure& unknownOutcome();

    const char* what() const noexcept override { return "ReferralFailure"; }

    QString message;
    bool binding = false;
};

}  // namespace tolvane

#include "core/services/public_error_message.h"

#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/services/common_public_failure.h"
#include "core/services/failure_texts.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/local_transport_failure.h"
#include "core/services/public_failure.h"
#include "core/utils/app_errors.h"

namespace tolvane {

QString publicErrorMessage(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const AppError*>(&error)) {
        if (const std::optional<ErrorShownText>& shown = own->shownText()) {
            return tr(shown->key, shown->fallback, shown->args);
        }
        // A message worded by tr() where it was raised is a text of the tables too: shown in the
        // language in force now. A message written any other way is for the log only.
        if (std::optional<QString> worded = TranslatedTexts::retranslate(own->message())) {
            return *worded;
        }
    }
    if (const auto* timeout = dynamic_cast<const LocalReadinessTimeout*>(&error)) {
        return grpcPublicFailureFromError(
            LocalTransportFailure(grpc::StatusCode::UNAVAILABLE, timeout->lastCode))
            .safeFallbackMessage();
    }
    if (const auto* local = dynamic_cast<const LocalTransportFailure*>(&error))
        return grpcPublicFailureFromError(*local).safeFallbackMessage();
    if (const auto* failure = dynamic_cast<const PublicFailure*>(&error))
        return failure->safeFallbackMessage();
    if (const auto* call = dynamic_cast<const GrpcError*>(&error))
        return publicErrorMessage(call->status);
    return commonPublicFailureFromError(nullptr).safeFallbackMessage();
}

QString publicErrorMessage(std::exception_ptr error)
{
    if (!error)
        return commonPublicFailureFromError(nullptr).safeFallbackMessage();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return publicErrorMessage(e);
    } catch (const brivanta::client::common::Error& record) {
        return publicErrorMessage(record);
    } catch (const grpc::Status& status) {
        return publicErrorMessage(status);
    } catch (...) {
    }
    return commonPublicFailureFromError(nullptr).safeFallbackMessage();
}

QString publicErrorMessage(const grpc::Status& status)
{
    return grpcPublicFailureFromError(status).safeFallbackMessage();
}

QString publicErrorMessage(const brivanta::client::common::Error& error)
{
    return commonPublicFailureFromError(&error).safeFallbackMessage();
}

std::optional<QString> specificErrorMessage(brivanta::client::common::ErrorCode code,
    const TranslateFunction& translate)
{
    const auto text = specificErrorText(code);
    if (!text)
        return std::nullopt;
    const int number = static_cast<int>(code);
    // The headline's own key: the tables hold no other for it, and a text asked under a key they
    // lack stays in the language it was first worded in.
    const QString translated = translate ? translate(QStringLiteral("common.failure.code.%1").arg(number), *text) : *text;
    // Joined rather than appended, so that a screen showing it words it again on a language switch.
    return TranslatedTexts::join({translated, QStringLiteral(" (BV-%1)").arg(number)}, QString());
}

} // namespace tolvane

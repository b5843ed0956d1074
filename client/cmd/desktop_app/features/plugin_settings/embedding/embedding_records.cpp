/*
 * Formats embedding vectors and timings for display, and puts the two embedding services' info and
 * update calls behind one pair of function objects. textEmbeddingKind and imageEmbeddingKind bind
 * their own client provider to the shared coroutines loadInfoWith and updateWith, so code holding
 * an EmbeddingKind needs no client or message type. The client is read from the container when a
 * call is made, so each call uses the one current at that moment. With no client both coroutines
 * answer at once with hasClient false; otherwise they hand the call's status back for the caller
 * to judge.
 */
#include "features/plugin_settings/embedding/embedding_records.h"

#include "core/state/provider_container.h"

#include <QLocale>

#include <cmath>

namespace tolvane {

namespace te = brivanta::client::plugins::text_embedding;
namespace ie = brivanta::client::plugins::image_embedding;

QString vectorPreview(const QList<double>& vector)
{
    QStringList parts;
    // The bound is the smaller of 10 and the size, so a short vector is read no further than its
    // end: a single 0.5 gives "[0.500000, ...]".
    for (qsizetype i = 0; i < std::min<qsizetype>(10, vector.size()); ++i) {
        parts << QString::number(vector[i], 'f', 6);
    }
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral(", ...]");
}

QString vectorCopyText(const QList<double>& vector)
{
    QStringList parts;
    for (double value : vector) {
        const double magnitude = std::abs(value);
        // Whole values get ".0" so they still read as floating point: 3 becomes "3.0". Zero has to
        // be caught here, or the small-magnitude test below would put it in exponent form.
        if (value == std::trunc(value) && magnitude < 1e21) {
            parts << QString::number(value, 'f', 0) + QStringLiteral(".0");
        } else if (magnitude < 1e-6 || magnitude >= 1e21) {
            // Exponent form avoids long runs of zeros. Values from 1e21 up land here even when
            // whole, because the first test leaves them out.
            parts << QString::number(value, 'e', QLocale::FloatingPointShortest);
        } else {
            parts << QString::number(value, 'f', QLocale::FloatingPointShortest);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString processingTimeText(std::int64_t microseconds)
{
    // Converting to double before dividing keeps the fraction: 1234 gives 1.234 and so "1.23 ms".
    return QString::number(double(microseconds) / 1000.0, 'f', 2) + QStringLiteral(" ms");
}

namespace {

// Accepts either service's provider message, as both offer the same accessors. The error text is
// reduced to a flag here and goes no further.
template <class Info>
EmbeddingProviderInfo infoOf(const Info& info)
{
    return {QString::fromStdString(info.provider()), QString::fromStdString(info.model_name()), info.dimension(),
        QString::fromStdString(info.api_endpoint()), info.available(), !info.last_error().empty()};
}

// The client is taken by value so that the coroutine itself keeps it alive across the await. An
// empty info can mean no client, a failed call or a reply without a provider; hasClient and status
// tell these apart.
template <class Client>
QCoro::Task<EmbeddingInfoAnswer> loadInfoWith(std::shared_ptr<const Client> client, QObject* owner)
{
    EmbeddingInfoAnswer answer;
    if (!client) {
        co_return answer;
    }
    answer.hasClient = true;
    const auto reply = co_await client->getProviderInfo(owner);
    answer.status = reply.status;
    if (reply.ok() && reply.response.has_provider()) {
        answer.info = infoOf(reply.response.provider());
    }
    co_return answer;
}

template <class Client, class Request>
QCoro::Task<EmbeddingUpdateAnswer> updateWith(std::shared_ptr<const Client> client, EmbeddingProviderFields fields,
    QObject* owner)
{
    EmbeddingUpdateAnswer answer;
    if (!client) {
        co_return answer;
    }
    answer.hasClient = true;
    // The config type is derived from the request's own accessor, which lets one body fill either
    // service's message.
    Request request;
    *request.mutable_config() = providerConfigOf<std::decay_t<decltype(request.config())>>(fields);
    const auto reply = co_await client->updateProvider(std::move(request), owner);
    answer.status = reply.status;
    // success and message are copied whatever the status is, so a caller has to look at status as
    // well as success.
    answer.success = reply.response.success();
    answer.message = QString::fromStdString(reply.response.message());
    co_return answer;
}

} // namespace

const EmbeddingKind& textEmbeddingKind()
{
    // A function-local static is built on the first call, and later calls return the same object,
    // so the reference may be kept.
    static const EmbeddingKind kind{QStringLiteral("TextEmbedding"), QStringLiteral("text_embedding"),
        &textEmbeddingOperationProvider, &textEmbeddingHardwareMonitoringClientProvider,
        [](ProviderContainer& scope, QObject* owner) {
            return loadInfoWith(scope.read(textEmbeddingClientProvider), owner);
        },
        [](ProviderContainer& scope, EmbeddingProviderFields fields, QObject* owner) {
            // Request appears in no parameter and cannot be deduced, so both template arguments
            // are spelled out; loadInfoWith can deduce its client type.
            return updateWith<TextEmbeddingServiceClient, te::UpdateProviderRequest>(
                scope.read(textEmbeddingClientProvider), std::move(fields), owner);
        }};
    return kind;
}

const EmbeddingKind& imageEmbeddingKind()
{
    // Same shape as the text kind, with the image service's providers and request type; a new
    // EmbeddingKind field has to be filled in both.
    static const EmbeddingKind kind{QStringLiteral("ImageEmbedding"), QStringLiteral("image_embedding"),
        &imageEmbeddingOperationProvider, &imageEmbeddingHardwareMonitoringClientProvider,
        [](ProviderContainer& scope, QObject* owner) {
            return loadInfoWith(scope.read(imageEmbeddingClientProvider), owner);
        },
        [](ProviderContainer& scope, EmbeddingProviderFields fields, QObject* owner) {
            return updateWith<ImageEmbeddingServiceClient, ie::UpdateProviderRequest>(
                scope.read(imageEmbeddingClientProvider), std::move(fields), owner);
        }};
    return kind;
}

} // namespace tolvane

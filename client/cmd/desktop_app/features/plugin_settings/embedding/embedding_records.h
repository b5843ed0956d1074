#pragma once

// What the text- and image-embedding tabs share: the provider's status, the fields a save sends,
// the answer of one embedding, the texts the result card shows, and the two kinds' calls behind
// one face so the Config tab and the result card are written once.
//
//   const EmbeddingKind& kind = textEmbeddingKind();
//   const EmbeddingInfoAnswer info = co_await kind.loadInfo(scope, this);

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"

#include "core/utils/typed_secret.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

class ProviderContainer;

struct EmbeddingProviderInfo {
    QString provider;
    QString modelName;
    int dimension = 0;
    QString apiEndpoint;
    bool available = false;
    bool hasLastError = false; // the worker's own words are never shown
};

struct EmbeddingProviderFields {
    QString provider;
    QString modelName;
    QString apiEndpoint;
    QString apiKey; // sent only when not blank
};

struct EmbeddingResult {
    int dimension = 0;
    QString provider;
    QString modelName;
    std::int64_t processingTimeUs = 0;
    bool cached = false;
    QList<double> vector;
};

// "[0.100000, 0.200000, ...]": the first ten components, the closing ", ...]" always written.
QString vectorPreview(const QList<double>& vector);
// Every component in its shortest form that reads back the same, joined by ", ".
QString vectorCopyText(const QList<double>& vector);
// Microseconds as milliseconds with two decimals: 1500 gives "1.50 ms".
QString processingTimeText(std::int64_t microseconds);

struct EmbeddingInfoAnswer {
    bool hasClient = false;
    grpc::Status status;
    std::optional<EmbeddingProviderInfo> info;
};

struct EmbeddingUpdateAnswer {
    bool hasClient = false;
    grpc::Status status;
    bool success = false;
    QString message;
};

struct EmbeddingKind {
    QString name; // "TextEmbedding", "ImageEmbedding": the log names' stem
    QString objectPrefix;
    const NotifierProvider<PluginKindOperationNotifier>* operations;
    const Provider<HardwareClient>* hardware;
    std::function<QCoro::Task<EmbeddingInfoAnswer>(ProviderContainer&, QObject*)> loadInfo;
    std::function<QCoro::Task<EmbeddingUpdateAnswer>(ProviderContainer&, EmbeddingProviderFields, QObject*)> update;
};

const EmbeddingKind& textEmbeddingKind();
const EmbeddingKind& imageEmbeddingKind();

// The provider config a save sends: the three fields trimmed and always written, the key only
// when typed.
template <class ProviderConfig>
ProviderConfig providerConfigOf(const EmbeddingProviderFields& fields)
{
    ProviderConfig config;
    config.set_provider(fields.provider.trimmed().toStdString());
    config.set_model_name(fields.modelName.trimmed().toStdString());
    config.set_api_endpoint(fields.apiEndpoint.trimmed().toStdString());
    if (const std::optional<QString> key = typedSecret(fields.apiKey)) {
        config.set_api_key(key->toStdString());
    }
    return config;
}

} // namespace tolvane

#include "features/plugin_settings/embedding/embedding_instance_kind.h"

#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

namespace tolvane {

QString ratioText(double ratio)
{
    return QString::number(ratio * 100, 'f', 1) + QLatin1Char('%');
}

namespace {

QString ms(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" ms");
}

InstanceSnapshot emptySnapshot()
{
    return {{{QStringLiteral("总请求数"), QStringLiteral("-")}}, {}};
}

template <class Client>
QCoro::Task<InstanceOutcome> refreshWith(std::shared_ptr<const Client> client, QObject* owner)
{
    InstanceOutcome outcome;
    if (!client) {
        co_return outcome;
    }
    const auto metrics = co_await client->getMetrics(owner);
    if (!metrics.ok()) {
        outcome.failure = metrics.status;
        co_return outcome;
    }
    const auto info = co_await client->getProviderInfo(owner);
    // Either failing leaves both of this refresh's answers unused.
    if (!info.ok()) {
        outcome.failure = info.status;
        co_return outcome;
    }
    InstanceSnapshot snapshot;
    if (info.response.has_provider()) {
        const auto& p = info.response.provider();
        snapshot.overview.emplace_back(QStringLiteral("Provider"), QString::fromStdString(p.provider()));
        snapshot.overview.emplace_back(QStringLiteral("Model"), QString::fromStdString(p.model_name()));
        snapshot.overview.emplace_back(QStringLiteral("Dimensions"), QString::number(p.dimension()));
        snapshot.overview.emplace_back(QStringLiteral("状态"), p.available() ? QStringLiteral("Available") : QStringLiteral("不可用"));
        if (!p.last_error().empty()) {
            snapshot.overview.emplace_back(QStringLiteral("最后错误"), publicErrorMessage(brivanta::client::common::Error()));
        }
    }
    const auto& m = metrics.response;
    snapshot.overview.emplace_back(QStringLiteral("总请求数"), QString::number(m.total_requests()));
    snapshot.overview.emplace_back(QStringLiteral("成功率"), ratioText(m.success_rate()));
    snapshot.overview.emplace_back(QStringLiteral("缓存命中率"), ratioText(m.cache_hit_rate()));
    snapshot.overview.emplace_back(QStringLiteral("平均延迟"), ms(m.average_latency_ms()));
    for (const auto& [name, figures] : m.provider_metrics()) {
        QString line = QStringLiteral("总请求 %1 | 成功请求 %2 | 平均延迟 %3")
                           .arg(figures.total_requests())
                           .arg(figures.success_requests())
                           .arg(ms(figures.average_latency_ms()));
        if (!figures.last_error().empty()) {
            line += QStringLiteral("\n最后错误: ") + publicErrorMessage(brivanta::client::common::Error());
        }
        snapshot.models.push_back({QString::fromStdString(name), line});
    }
    outcome.snapshot = std::move(snapshot);
    co_return outcome;
}

} // namespace

PolledInstanceKind textEmbeddingInstanceKind()
{
    return {QStringLiteral("TextEmbeddingInstance"), QStringLiteral("bar_chart"),
        [](ProviderContainer& scope, QObject* owner) { return refreshWith(scope.read(textEmbeddingClientProvider), owner); },
        emptySnapshot, &textEmbeddingHardwareMonitoringClientProvider};
}

PolledInstanceKind imageEmbeddingInstanceKind()
{
    return {QStringLiteral("ImageEmbeddingInstance"), QStringLiteral("bar_chart"),
        [](ProviderContainer& scope, QObject* owner) { return refreshWith(scope.read(imageEmbeddingClientProvider), owner); },
        emptySnapshot, &imageEmbeddingHardwareMonitoringClientProvider};
}

} // namespace tolvane

#include "features/plugin_settings/embedding/embedding_instance_kind.h"

#include "core/services/public_error_message.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/labels/format_utils.h"

#include <optional>

namespace tolvane {

QString ratioText(double ratio)
{
    return formatPercent(ratio, 1);
}

namespace {

const QList<int> kEmbeddingIntervals{2, 5, 10, 30};

QString ms(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" ms");
}

QString lastErrorText()
{
    // Never the worker's own words: they may hold paths and stack traces.
    return publicErrorMessage(brivanta::client::common::Error());
}

template <class Provider>
InstanceCard providerCard(const Provider& p)
{
    InstanceCard card{QStringLiteral("embedding_instance_provider"), QStringLiteral("dns"),
        t("plugin_manager.provider_status", "Provider 状态"), {}, {}};
    card.rows.emplace_back(QStringLiteral("Provider"), QString::fromStdString(p.provider()));
    card.rows.emplace_back(QStringLiteral("Model"), QString::fromStdString(p.model_name()));
    card.rows.emplace_back(QStringLiteral("Dimensions"), QString::number(p.dimension()));
    card.rows.emplace_back(t("plugin_manager.status", "状态"),
        p.available() ? t("plugin_manager.available", "Available") : t("plugin_manager.unavailable", "不可用"));
    if (!p.last_error().empty()) {
        card.rows.emplace_back(t("plugin_manager.last_error", "最后错误"), lastErrorText());
    }
    return card;
}

template <class Metrics>
InstanceCard serviceMetricsCard(const Metrics& m)
{
    InstanceCard card{QStringLiteral("embedding_instance_metrics"), QStringLiteral("analytics"),
        t("plugin_manager.service_metrics", "服务指标"), {}, {}};
    card.rows.emplace_back(t("plugin_manager.total_requests", "总请求数"), QString::number(m.total_requests()));
    card.rows.emplace_back(t("plugin_manager.success_rate", "成功率"), ratioText(m.success_rate()));
    card.rows.emplace_back(t("plugin_manager.cache_hit_rate", "缓存命中率"), ratioText(m.cache_hit_rate()));
    card.rows.emplace_back(t("plugin_manager.average_latency", "平均延迟"), ms(m.average_latency_ms()));
    return card;
}

template <class Metrics>
std::optional<InstanceCard> providerMetricsCard(const Metrics& m)
{
    if (m.provider_metrics().empty()) {
        return std::nullopt;
    }
    InstanceCard card{QStringLiteral("embedding_instance_provider_metrics"), QStringLiteral("bar_chart"),
        t("plugin_manager.provider_metrics_detail", "Provider 指标详情"), {}, {}};
    for (const auto& [name, figures] : m.provider_metrics()) {
        InstanceGroup group{QString::fromStdString(name), {}};
        group.rows.emplace_back(t("plugin_manager.provider_total_requests", "总请求"), QString::number(figures.total_requests()));
        group.rows.emplace_back(t("plugin_manager.provider_success_requests", "成功请求"), QString::number(figures.success_requests()));
        group.rows.emplace_back(t("plugin_manager.average_latency", "平均延迟"), ms(figures.average_latency_ms()));
        if (!figures.last_error().empty()) {
            group.rows.emplace_back(t("plugin_manager.last_error", "最后错误"), lastErrorText());
        }
        card.groups.push_back(std::move(group));
    }
    return card;
}

InstanceSnapshot emptySnapshot()
{
    return {};
}

// The image worker's figures per provider are not shown.
template <class Client>
QCoro::Task<InstanceOutcome> refreshWith(std::shared_ptr<const Client> client, QObject* owner, bool perProvider)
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
        snapshot.cards.push_back(providerCard(info.response.provider()));
    }
    snapshot.cards.push_back(serviceMetricsCard(metrics.response));
    if (perProvider) {
        if (std::optional<InstanceCard> card = providerMetricsCard(metrics.response)) {
            snapshot.cards.push_back(std::move(*card));
        }
    }
    outcome.snapshot = std::move(snapshot);
    co_return outcome;
}

} // namespace

PolledInstanceKind textEmbeddingInstanceKind()
{
    return {QStringLiteral("TextEmbeddingInstance"), QStringLiteral("bar_chart"),
        [](ProviderContainer& scope, QObject* owner) { return refreshWith(scope.read(textEmbeddingClientProvider), owner, true); },
        emptySnapshot, &textEmbeddingHardwareMonitoringClientProvider, kEmbeddingIntervals, true, false};
}

PolledInstanceKind imageEmbeddingInstanceKind()
{
    return {QStringLiteral("ImageEmbeddingInstance"), QStringLiteral("bar_chart"),
        [](ProviderContainer& scope, QObject* owner) { return refreshWith(scope.read(imageEmbeddingClientProvider), owner, false); },
        emptySnapshot, &imageEmbeddingHardwareMonitoringClientProvider, kEmbeddingIntervals, true, true};
}

} // namespace tolvane

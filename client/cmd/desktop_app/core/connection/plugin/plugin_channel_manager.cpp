#include "core/connection/plugin/plugin_channel_manager.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& channelManagerLogger()
{
    static const TaggedLogger instance(QStringLiteral("PluginChannelManager"));
    return instance;
}

void trace(const QString& prefix, const std::exception_ptr& error = nullptr)
{
    channelManagerLogger().t(error ? prefix + describeError(error) : prefix);
}

QString initializingText()
{
    return QStringLiteral("PluginChannelManager: 初始化 node_agent 本地插件状态门");
}

QString snapshotFailedText()
{
    return QStringLiteral("PluginChannelManager: 获取本地插件状态失败: ");
}

std::vector<WorkerType> everyWorkerType()
{
    std::vector<WorkerType> types;
    const auto* descriptor = brivanta::client::common::WorkerType_descriptor();
    for (int i = 0; i < descriptor->value_count(); ++i) {
        types.push_back(static_cast<WorkerType>(descriptor->value(i)->number()));
    }
    return types;
}

} // namespace

PluginChannelManager& PluginChannelManager::instance()
{
    static PluginChannelManager* manager =
        new PluginChannelManager(PluginGrpcService::instance(), NodeAgentConnector::instance());
    return *manager;
}

PluginChannelManager::PluginChannelManager(const PluginGrpcService& service, const ChannelProvider& channels,
    QObject* parent)
    : QObject(parent), service_(service), channels_(channels)
{
}

QCoro::Task<void> PluginChannelManager::initialize()
{
    co_await suspend();
    trace(initializingText());
    const int generation = generation_;
    co_await refreshSnapshot(generation);
    if (generation == generation_) {
        startStatusStream(generation);
    }
}

QCoro::Task<void> PluginChannelManager::suspend()
{
    ++generation_;
    reconnectTimer_ = Timer();
    watch_.reset();
    for (const auto& [type, status] : statuses_) {
        emitChannel(type, nullptr);
    }
    statuses_.clear();
    pluginIds_.clear();
    publish();
    co_return;
}

std::shared_ptr<GrpcChannel> PluginChannelManager::channelFor(WorkerType workerType) const
{
    const auto found = std::find_if(statuses_.begin(), statuses_.end(), [workerType](const auto& entry) {
        return entry.first == workerType;
    });
    if (found == statuses_.end() || found->second != PluginClientStatus::connected) {
        return nullptr;
    }
    return channels_.currentChannel();
}

PluginChannelStream* PluginChannelManager::channelStream(WorkerType workerType)
{
    PluginChannelStream*& stream = streams_[workerType];
    if (!stream) {
        stream = new PluginChannelStream();
        stream->setParent(this);
    }
    return stream;
}

PluginStatusMap PluginChannelManager::allStatus() const
{
    PluginStatusMap statuses;
    for (const auto& [type, status] : statuses_) {
        const auto id = pluginIds_.find(type);
        const QString key = id != pluginIds_.end()
            ? id->second
            : QString::fromStdString(brivanta::client::common::WorkerType_Name(type));
        statuses.append({key, status});
    }
    return statuses;
}

void PluginChannelManager::publish()
{
    emit statusChanged(allStatus());
}

void PluginChannelManager::emitChannel(WorkerType workerType, const std::shared_ptr<GrpcChannel>& channel)
{
    const auto found = streams_.find(workerType);
    if (found != streams_.end()) {
        emit found->second->channelChanged(channel);
    }
}

void PluginChannelManager::setWorkerStatus(WorkerType workerType, pm::WorkerStatus workerStatus)
{
    PluginClientStatus status = pluginClientStatusOf(workerStatus);
    std::shared_ptr<GrpcChannel> channel;
    if (status == PluginClientStatus::connected) {
        channel = channels_.currentChannel();
        // Without a connector channel the worker cannot be reached: not connected.
        if (!channel) {
            status = PluginClientStatus::disconnected;
        }
    }
    auto found = std::find_if(statuses_.begin(), statuses_.end(), [workerType](const auto& entry) {
        return entry.first == workerType;
    });
    if (found != statuses_.end() && found->second == status) {
        return;
    }
    if (found == statuses_.end()) {
        statuses_.emplace_back(workerType, status);
    } else {
        found->second = status;
    }
    emitChannel(workerType, channel);
}

QCoro::Task<void> PluginChannelManager::refreshSnapshot(int generation)
{
    std::optional<pm::ListInstalledPluginsResponse> reply;
    try {
        reply = co_await service_.listInstalledPlugins(true);
    } catch (...) {
        trace(snapshotFailedText(), std::current_exception());
    }
    if (!reply || generation != generation_ || hasFailure(*reply)) {
        co_return;
    }
    for (const pm::InstalledPluginInfo& plugin : reply->plugins()) {
        const WorkerType type = plugin.info().worker_type();
        if (type == brivanta::client::common::WORKER_TYPE_UNSPECIFIED) {
            continue;
        }
        pluginIds_[type] = QString::fromStdString(plugin.info().plugin_id());
        pm::WorkerStatus status = plugin.run_status();
        const auto& runtime = reply->runtime_statuses();
        const auto entry = std::find_if(runtime.begin(), runtime.end(), [type](const auto& candidate) {
            return candidate.worker_type() == type;
        });
        if (entry != runtime.end()) {
            status = entry->status().run_status();
        }
        setWorkerStatus(type, status);
    }
    publish();
}

void PluginChannelManager::startStatusStream(int generation)
{
    watch_.reset();
    reconnectTimer_ = Timer();
    StreamHandlers<pm::PluginStatusEvent> handlers;
    handlers.onMessage = [this](const pm::PluginStatusEvent& event) {
        setWorkerStatus(event.worker_type(), event.current_status());
        publish();
    };
    handlers.onFinished = [this, generation](const CallStatus& end) {
        if (!end.ok()) {
            channelManagerLogger().t(QStringLiteral("PluginChannelManager: WatchPluginStatus 异常: ")
                + QString::fromStdString(end.status.error_message()));
        }
        scheduleReconnect(generation);
    };
    try {
        watch_ = service_.watchPluginStatus(everyWorkerType(), std::move(handlers));
    } catch (...) {
        trace(QStringLiteral("PluginChannelManager: 启动 WatchPluginStatus 失败: "), std::current_exception());
        scheduleReconnect(generation);
    }
}

void PluginChannelManager::scheduleReconnect(int generation)
{
    if (generation != generation_) {
        return;
    }
    reconnectTimer_ = clock().singleShot(std::chrono::milliseconds(kRewatchDelay).count(), this,
        [this, generation] { launchGuarded(rewatch(generation)); });
}

QCoro::Task<void> PluginChannelManager::rewatch(int generation)
{
    co_await refreshSnapshot(generation);
    if (generation == generation_) {
        startStatusStream(generation);
    }
}

} // namespace tolvane

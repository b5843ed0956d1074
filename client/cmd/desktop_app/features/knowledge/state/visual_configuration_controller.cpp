/*
 * Reads and writes one knowledge base's visual index switch through coroutines whose results count
 * only while their generation number is the newest. A reload or save takes a new number and a new
 * cancellable scope, awaits the service, then checks that the controller still exists and is
 * current before publishing state. A save builds on the snapshot an earlier operation published,
 * so a load has to succeed first. When the write fails, the configuration is read again so the
 * state can carry both the failure and a fresh snapshot.
 */
#include "features/knowledge/state/visual_configuration_controller.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QPointer>
#include <QTimer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBVisual"));
    return log;
}

void logFailure(const QString& what, const std::exception_ptr& error)
{
    logger().w(what + describeError(error), {.error = LogError(error)});
}

} // namespace

VisualConfigurationController::VisualConfigurationController(VisualConfigurationKey key,
    const VisualService& service, std::function<std::optional<VisualAuthority>()> currentAuthority, std::function<void()> onSaved)
    : key_(std::move(key)), service_(service), currentAuthority_(std::move(currentAuthority)),
      onSaved_(std::move(onSaved))
{
}

VisualConfigurationController::~VisualConfigurationController()
{
    dispose();
}

void VisualConfigurationController::dispose()
{
    disposed_ = true;
    // Outdates the operation in flight: a coroutine that took number 3 finds 4 here when it
    // resumes and publishes nothing.
    ++generation_;
    if (scope_)
        scope_->cancel();
}

void VisualConfigurationController::build()
{
    QTimer::singleShot(0, this, [this] { reload(); });
}

bool VisualConfigurationController::authorityHolds() const
{
    // An empty optional compares unequal to the key's scope, so having no authority counts as a
    // changed one.
    return currentAuthority_() == key_.scope;
}

bool VisualConfigurationController::isCurrent(std::uint64_t generation) const
{
    return !disposed_ && generation == generation_ && authorityHolds();
}

std::shared_ptr<SearchRpcScope> VisualConfigurationController::freshScope()
{
    if (scope_)
        scope_->cancel();
    scope_ = std::make_shared<SearchRpcScope>();
    return scope_;
}

void VisualConfigurationController::reload()
{
    if (disposed_ || !authorityHolds())
        return;
    const auto generation = ++generation_;
    launchGuarded(runReload(generation));
}

QCoro::Task<void> VisualConfigurationController::runReload(std::uint64_t generation)
{
    // Turns null if the controller is destroyed during the await; it is tested before isCurrent,
    // which reads members.
    QPointer self(this);
    const auto scope = freshScope();
    // Back to loading without a snapshot, which also makes save refuse until a read has succeeded.
    setState({});
    try {
        VisualConfigurationSnapshot snapshot =
            co_await service_.configuration(key_.scope, *scope, key_.kb.toStdString());
        if (self && isCurrent(generation))
            setState({.phase = VisualConfigurationPhase::ready, .snapshot = std::move(snapshot)});
    } catch (...) {
        const auto error = std::current_exception();
        if (self && isCurrent(generation)) {
            logFailure(QStringLiteral("读取视觉索引配置失败: "), error);
            setState({.phase = VisualConfigurationPhase::failed, .error = error});
        }
    }
}

QCoro::Task<bool> VisualConfigurationController::save(bool enabled)
{
    // A failed state that still holds a snapshot passes, so the user can save again after a
    // refused write.
    if (disposed_ || !state().snapshot || state().phase == VisualConfigurationPhase::saving || !authorityHolds())
        co_return false;
    QPointer self(this);
    const auto generation = ++generation_;
    // Copied into the coroutine frame because setState replaces the state it came from, while the
    // write still needs its configuration and model key.
    const VisualConfigurationSnapshot loaded = *state().snapshot;
    setState({.phase = VisualConfigurationPhase::saving, .snapshot = loaded});
    std::exception_ptr failure;
    const auto writeScope = freshScope();
    try {
        VisualConfigurationSnapshot written = co_await service_.configure(
            key_.scope, *writeScope, loaded.configuration, enabled, loaded.builtinIdentity.key);
        if (!self || !isCurrent(generation))
            co_return false;
        setState({.phase = VisualConfigurationPhase::ready, .snapshot = std::move(written)});
        if (onSaved_)
            onSaved_();
        co_return true;
    } catch (...) {
        // C++ forbids co_await inside a catch handler, so the exception is kept and the recovery
        // read runs after the block.
        failure = std::current_exception();
    }
    if (!self || !isCurrent(generation))
        co_return false;
    logFailure(QStringLiteral("保存视觉索引配置失败: "), failure);
    // The recovery read keeps the save's generation, so a newer operation or a dispose still
    // discards its answer.
    const auto readScope = freshScope();
    try {
        VisualConfigurationSnapshot current =
            co_await service_.configuration(key_.scope, *readScope, key_.kb.toStdString());
        if (self && isCurrent(generation)) {
            setState({.phase = VisualConfigurationPhase::failed, .snapshot = std::move(current), .error = failure,
                .reloaded = true});
        }
    } catch (...) {
        // The second failure is dropped in favour of the write's own; with no snapshot left,
        // saving is refused until a reload succeeds.
        if (self && isCurrent(generation))
            setState({.phase = VisualConfigurationPhase::failed, .error = failure});
    }
    co_return false;
}

} // namespace tolvane

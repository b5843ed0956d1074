/*
 * Checks and installs one catalogue model, with rules_ deciding which entry counts, whether its
 * file state is tested, whether the record stays in the state and how a CANCELLED call ends.
 * beginRun admits one refresh or prepare at a time and gives it a generation number; a result is
 * written only while that number is current. cancel and dispose raise the number first and then
 * call stopStream, which releases a prepare waiting on its slot. Coroutines may outlive the
 * holder, so they work on local copies and test a QPointer before using members after a
 * suspension.
 */
#include "features/preparation/state/builtin_model_preparation_controller.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

// The error must not be null, since rethrowing a null exception_ptr is undefined. A GrpcError with
// another status code gives false, like any other type.
bool isCancelledCall(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const GrpcError& failure) {
        return failure.status.error_code() == grpc::StatusCode::CANCELLED;
    } catch (...) {
        return false;
    }
}

QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

BuiltinModelPreparationController::BuiltinModelPreparationController(
    std::shared_ptr<const BuiltinModelsService> models, BuiltinModelPreparationRules rules)
    : models_(std::move(models)), rules_(std::move(rules))
{
}

std::optional<BuiltinModel> BuiltinModelPreparationController::kept(const BuiltinModel& entry) const
{
    // Without keepsModel a ready state has no record either, so readers of the state must not take
    // an empty model for a missing one.
    return rules_.keepsModel ? std::optional<BuiltinModel>(entry) : std::nullopt;
}

QCoro::Task<BuiltinModel> BuiltinModelPreparationController::model() const
{
    // The service is kept by the frame: the holder may go while the listing runs.
    const std::shared_ptr<const BuiltinModelsService> models = models_;
    // The rules are copied for the same reason: the filter and the error texts below are used
    // after the suspension.
    const BuiltinModelPreparationRules rules = rules_;
    QCoro::Task<QList<BuiltinModel>> listing = models->list();
    const QList<BuiltinModel> catalogue = co_await std::move(listing);
    QList<BuiltinModel> matches;
    for (const BuiltinModel& entry : catalogue) {
        // Without a kind the id alone decides. Two entries with the same id but different kinds
        // then both match, and the count check below throws.
        if (entry.modelId == rules.modelId && (!rules.kind || entry.kind == *rules.kind)) {
            matches.append(entry);
        }
    }
    if (matches.size() != 1) {
        throw FormatError(rules.name + QStringLiteral(" model unavailable"));
    }
    // The comparison runs only when the rules ask for it; then installed true with a file state
    // other than ready is an error, and so is the reverse.
    if (rules.checksFileState && matches.first().installed != (matches.first().fileState == BuiltinModelFileState::ready)) {
        throw FormatError(QStringLiteral("Inconsistent visual file state"));
    }
    co_return matches.first();
}

std::optional<quint64> BuiltinModelPreparationController::beginRun()
{
    // There is no suspension between this test and setting the flag, so on one thread two callers
    // cannot both get through.
    if (busy_ || disposed_) {
        return std::nullopt;
    }
    busy_ = true;
    // The caller keeps this number as its claim: a run that gets 5 may write until cancel or
    // dispose makes it 6.
    const quint64 generation = ++generation_;
    setState({Phase::checking, std::nullopt, std::nullopt});
    return generation;
}

QCoro::Task<void> BuiltinModelPreparationController::refresh()
{
    const std::optional<quint64> started = beginRun();
    if (!started) {
        co_return;
    }
    const quint64 generation = *started;
    QPointer<BuiltinModelPreparationController> self(this);
    std::optional<BuiltinModelPreparationState> outcome;
    try {
        QCoro::Task<BuiltinModel> looking = model();
        const BuiltinModel entry = co_await std::move(looking);
        // kept() reads rules_, so the outcome is built only while the holder exists.
        if (self) {
            outcome = BuiltinModelPreparationState{entry.installed ? Phase::ready : Phase::missing, std::nullopt, kept(entry)};
        }
    } catch (...) {
        if (self) {
            TaggedLogger(rules_.logTag).w(rules_.checkFailedLog + describe(std::current_exception()));
            outcome = BuiltinModelPreparationState{Phase::failed, std::nullopt, std::nullopt};
        }
    }
    // outcome is empty when the holder went during the listing; returning here also keeps the
    // dereference below valid.
    if (!self) {
        co_return;
    }
    if (isCurrent(generation)) {
        setState(*outcome);
    }
    busy_ = false;
}

QCoro::Task<void> BuiltinModelPreparationController::prepare()
{
    const std::optional<quint64> started = beginRun();
    if (!started) {
        co_return;
    }
    const quint64 generation = *started;
    QPointer<BuiltinModelPreparationController> self(this);
    const std::shared_ptr<const BuiltinModelsService> models = models_;
    // The listener and the error handling use this copy, because rules_ goes away with the holder.
    const BuiltinModelPreparationRules rules = rules_;
    std::optional<BuiltinModel> outcomeModel;
    bool ready = false;
    bool cancelled = false;
    try {
        QCoro::Task<BuiltinModel> looking = model();
        BuiltinModel entry = co_await std::move(looking);
        // False after disposal or destruction; the run then starts no install and falls through to
        // the cleanup.
        bool verify = self && isCurrent(generation);
        if (verify && !entry.installed) {
            setState({Phase::preparing, std::nullopt, std::nullopt});
            auto completion = std::make_shared<Completion>();
            // Stored before install is called, so the wait can be ended from outside as soon as a
            // stream exists.
            pending_ = completion;
            struct RunFlags {
                bool terminalSeen = false;
                bool invalid = false;
            };
            // Shared with the listener, whose callbacks may still be held after this frame has
            // finished.
            auto flags = std::make_shared<RunFlags>();
            StreamListener<BuiltinModelProgress> listener;
            listener.onEvent = [self, generation, flags, completion, rules](const BuiltinModelProgress& event) {
                if (!self || !self->isCurrent(generation)) {
                    return;
                }
                // An event for another id, or any event after the completed one, spoils the run:
                // the slot fails and the wait below throws.
                if (event.modelId != rules.modelId || flags->terminalSeen) {
                    flags->invalid = true;
                    completion->fail(std::make_exception_ptr(FormatError(QStringLiteral("Invalid ") + rules.name
                        + QStringLiteral(" preparation event"))));
                    return;
                }
                flags->terminalSeen = event.completed;
                std::optional<double> progress;
                if (event.completed) {
                    progress = 1.0;
                } else if (event.totalBytes > 0) {
                    // 30 of 120 bytes give 0.25. An unknown total of 0 leaves the progress empty,
                    // and an overshoot is held at 1.0.
                    progress = std::clamp(double(event.downloadedBytes) / double(event.totalBytes), 0.0, 1.0);
                }
                self->setState({Phase::preparing, progress, std::nullopt});
            };
            listener.onDone = [completion](std::exception_ptr error) {
                if (error) {
                    completion->fail(std::move(error));
                } else {
                    completion->complete(true);
                }
            };
            subscription_ = models->install(rules.modelId, std::move(listener));
            auto waiting = completion->wait();
            co_await waiting;
            verify = self && isCurrent(generation);
            // A stream can end without an error and still lack its completed event; that counts as
            // a failure, not as an installed model.
            if (verify && (!flags->terminalSeen || flags->invalid)) {
                throw FormatError(QStringLiteral("Invalid ") + rules.name + QStringLiteral(" preparation terminal"));
            }
            if (verify) {
                QCoro::Task<BuiltinModel> checking = model();
                // Stored in entry because, without keepsModel, this reading is the one that
                // decides ready below.
                entry = co_await std::move(checking);
                if (!entry.installed) {
                    throw FormatError(rules.name + QStringLiteral(" files not ready"));
                }
                verify = self && isCurrent(generation);
            }
        }
        if (verify && rules.keepsModel) {
            // The record shown afterwards is read once more, after the stream is over.
            QCoro::Task<BuiltinModel> last = model();
            entry = co_await std::move(last);
        }
        if (verify) {
            outcomeModel = rules.keepsModel ? std::optional<BuiltinModel>(entry) : std::nullopt;
            // On the path that skipped the install this is the flag from the first listing, or
            // from the extra reading when the record is kept.
            ready = entry.installed;
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self) {
            TaggedLogger(rules.logTag).w(rules.prepareFailedLog + describe(error));
        }
        outcomeModel.reset();
        ready = false;
        // With cancelledCallCancels off, a call ended with CANCELLED is reported as failed like
        // any other error.
        cancelled = rules.cancelledCallCancels && isCancelledCall(error);
    }
    if (!self) {
        co_return;
    }
    QCoro::Task<void> stopping = stopStream();
    co_await std::move(stopping);
    // Tested again because stopStream can suspend for a turn, in which the holder may be
    // destroyed.
    if (!self) {
        co_return;
    }
    busy_ = false;
    // After cancel the number no longer matches, so this run only frees busy_ and leaves the final
    // cancelled state to cancel().
    if (isCurrent(generation)) {
        setState({ready ? Phase::ready : cancelled ? Phase::cancelled : Phase::failed, std::nullopt, outcomeModel});
    }
}

QCoro::Task<void> BuiltinModelPreparationController::cancel()
{
    // Only the install can be cancelled; during the first check the phase is still checking and
    // the call does nothing.
    if (disposed_ || state().phase != Phase::preparing) {
        co_return;
    }
    QPointer<BuiltinModelPreparationController> self(this);
    // Must come before stopStream: the woken prepare would otherwise go on verifying, miss the
    // completed event and set failed.
    ++generation_;
    setState({Phase::cancelling, std::nullopt, std::nullopt});
    QCoro::Task<void> stopping = stopStream();
    co_await std::move(stopping);
    // Disposal during the stop is tested as well, since no state may be set after it.
    if (self && !self->disposed_) {
        self->setState({Phase::cancelled, std::nullopt, std::nullopt});
    }
}

QCoro::Task<void> BuiltinModelPreparationController::stopStream()
{
    // Taking the handles out of the members makes a repeated call harmless: prepare calls this
    // again after cancel has already done so.
    StreamSubscriptionPtr subscription = std::move(subscription_);
    std::shared_ptr<Completion> pending = std::exchange(pending_, nullptr);
    if (subscription) {
        subscription->cancel();
        subscription.reset();
        // The call's end is handled on a later turn; nothing of the holder is touched past here.
        co_await nextEventLoopTurn();
    }
    // Completing with a value rather than an error lets prepare resume without throwing; its
    // generation test then ends the run.
    if (pending && !pending->isDone()) {
        pending->complete(true);
    }
}

void BuiltinModelPreparationController::dispose()
{
    disposed_ = true;
    ++generation_;
    // Disposal does not wait for the stop. The flag and the counter are already set, so whatever
    // resumes later leaves the state alone.
    launchGuarded(stopStream());
}

} // namespace tolvane

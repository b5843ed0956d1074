/*
 * Takes the model from check through install to verification in coroutines that suspend on the
 * catalogue listing and on the install stream. refresh and prepare write their result only while
 * their generation is current; cancel and dispose raise the counter and wake a suspended prepare
 * through stopStream, which settles the pending slot. The controller can be destroyed during a
 * suspension, so a QPointer is tested before members are used again. The flags and stream handles
 * have no lock, so calls and stream events must arrive on one thread.
 */
#include "features/preparation/presentation/vision/vision_model_preparation_controller.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

using Phase = VisionModelPreparationPhase;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("VisionModelPreparation"));
    return log;
}

// Rethrowing is how the type inside an exception_ptr is reached; the pointer must not be null.
// Errors other than a GrpcError count as not cancelled.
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

QString visionModelPreparationPhaseName(VisionModelPreparationPhase phase)
{
    // Indexed by the enum's numeric value, so the order must match its declaration: ready is 4 and
    // picks the fifth name.
    static const char* names[] = {"checking", "missing", "preparing", "cancelling", "ready", "failed", "cancelled"};
    return QStringLiteral("VisionModelPreparationPhase.") + QLatin1String(names[int(phase)]);
}

VisionModelPreparationController::VisionModelPreparationController(std::shared_ptr<const BuiltinModelsService> models)
    : models_(std::move(models))
{
}

QCoro::Task<BuiltinModel> VisionModelPreparationController::model() const
{
    // This copy keeps the service alive while the listing is suspended, even if the controller
    // goes in the meantime; no member is read after the await.
    const std::shared_ptr<const BuiltinModelsService> models = models_;
    QCoro::Task<QList<BuiltinModel>> listing = models->list();
    const QList<BuiltinModel> catalogue = co_await std::move(listing);
    QList<BuiltinModel> matches;
    for (const BuiltinModel& entry : catalogue) {
        if (entry.modelId == QLatin1String(kModelId) && entry.kind == BuiltinModelKind::imageTextEmbedding) {
            matches.append(entry);
        }
    }
    // No match and a duplicate are both refused, so callers never get an arbitrary pick.
    if (matches.size() != 1) {
        throw FormatError(QStringLiteral("Vision model unavailable"));
    }
    // An entry with installed true and a file state of invalid throws here, and so does one with
    // installed false and ready.
    if (matches.first().installed != (matches.first().fileState == BuiltinModelFileState::ready)) {
        throw FormatError(QStringLiteral("Inconsistent visual file state"));
    }
    co_return matches.first();
}

QCoro::Task<void> VisionModelPreparationController::refresh()
{
    if (busy_ || disposed_) {
        co_return;
    }
    QPointer<VisionModelPreparationController> self(this);
    // Set before the first suspension, so a second call made while the listing runs returns at the
    // check above.
    busy_ = true;
    const quint64 generation = ++generation_;
    setState({Phase::checking, std::nullopt, std::nullopt});
    std::optional<VisionModelPreparationState> outcome;
    try {
        QCoro::Task<BuiltinModel> looking = model();
        const BuiltinModel entry = co_await std::move(looking);
        outcome = VisionModelPreparationState{entry.installed ? Phase::ready : Phase::missing, std::nullopt, entry};
    } catch (...) {
        logger().w(QStringLiteral("图文模型检查失败: ") + describe(std::current_exception()));
        // A failed listing and the errors thrown by model() all end here; unlike prepare, a check
        // does not treat a CANCELLED call separately.
        outcome = VisionModelPreparationState{Phase::failed, std::nullopt, std::nullopt};
    }
    if (!self) {
        co_return;
    }
    // A run overtaken by disposal leaves the state alone but still gives back the busy flag.
    if (isCurrent(generation)) {
        setState(*outcome);
    }
    busy_ = false;
}

QCoro::Task<void> VisionModelPreparationController::prepare()
{
    if (busy_ || disposed_) {
        co_return;
    }
    QPointer<VisionModelPreparationController> self(this);
    busy_ = true;
    const quint64 generation = ++generation_;
    setState({Phase::checking, std::nullopt, std::nullopt});
    const std::shared_ptr<const BuiltinModelsService> models = models_;
    std::optional<BuiltinModel> outcomeModel;
    bool ready = false;
    bool cancelled = false;
    try {
        QCoro::Task<BuiltinModel> looking = model();
        BuiltinModel entry = co_await std::move(looking);
        bool verify = self && isCurrent(generation);
        // An installed model skips the stream and goes straight to the last catalogue reading
        // below.
        if (verify && !entry.installed) {
            setState({Phase::preparing, std::nullopt, std::nullopt});
            auto completion = std::make_shared<Completion>();
            // The slot is shared by the listener, this frame and pending_, which lets stopStream
            // end the wait from outside.
            pending_ = completion;
            struct RunFlags {
                bool terminalSeen = false;
                bool invalid = false;
            };
            auto flags = std::make_shared<RunFlags>();
            StreamListener<BuiltinModelProgress> listener;
            listener.onEvent = [self, generation, flags, completion](const BuiltinModelProgress& event) {
                // Events that arrive after cancel, disposal or destruction are dropped here, so
                // they cannot overwrite the newer state.
                if (!self || !self->isCurrent(generation)) {
                    return;
                }
                if (event.modelId != QLatin1String(kModelId) || flags->terminalSeen) {
                    flags->invalid = true;
                    completion->fail(std::make_exception_ptr(FormatError(QStringLiteral("Invalid Vision preparation event"))));
                    return;
                }
                flags->terminalSeen = event.completed;
                std::optional<double> progress;
                if (event.completed) {
                    progress = 1.0;
                } else if (event.totalBytes > 0) {
                    // 57 of 228 bytes give 0.25, and a count beyond the total is held at 1.0. With
                    // a total of 0 the progress stays empty, which also avoids the division.
                    progress = std::clamp(double(event.downloadedBytes) / double(event.totalBytes), 0.0, 1.0);
                }
                self->setState({Phase::preparing, progress, std::nullopt});
            };
            listener.onDone = [completion](std::exception_ptr error) {
                if (error) {
                    completion->fail(std::move(error));
                } else {
                    // A normal end only says that the stream is over; whether the completed event
                    // came is tested after the wait.
                    completion->complete(true);
                }
            };
            subscription_ = models->install(QString::fromLatin1(kModelId), std::move(listener));
            auto waiting = completion->wait();
            co_await waiting;
            // After cancel the wait also ends normally, but the generation has moved on, so the
            // remaining checks are skipped.
            verify = self && isCurrent(generation);
            if (verify && (!flags->terminalSeen || flags->invalid)) {
                throw FormatError(QStringLiteral("Invalid Vision preparation terminal"));
            }
            if (verify) {
                // The completed event is not taken as proof: the catalogue is listed again and
                // must report the model as installed.
                QCoro::Task<BuiltinModel> checking = model();
                if (!(co_await std::move(checking)).installed) {
                    throw FormatError(QStringLiteral("Vision files not ready"));
                }
                verify = self && isCurrent(generation);
            }
        }
        if (verify) {
            // Both paths meet here, and this reading supplies the record and the installed flag
            // for the final state.
            QCoro::Task<BuiltinModel> last = model();
            entry = co_await std::move(last);
            outcomeModel = entry;
            ready = entry.installed;
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger().w(QStringLiteral("图文模型准备失败: ") + describe(error));
        outcomeModel.reset();
        ready = false;
        cancelled = isCancelledCall(error);
    }
    if (!self) {
        co_return;
    }
    // Runs after success and failure alike. busy_ is held until it is over, so no new run begins
    // while the old subscription is being dropped.
    QCoro::Task<void> stopping = stopStream();
    co_await std::move(stopping);
    if (!self) {
        co_return;
    }
    busy_ = false;
    if (isCurrent(generation)) {
        // Success wins over cancellation, and anything else is a failure. If the last reading
        // finds the model not installed, the phase is failed but the record is still attached.
        setState({ready ? Phase::ready : cancelled ? Phase::cancelled : Phase::failed, std::nullopt, outcomeModel});
    }
}

QCoro::Task<void> VisionModelPreparationController::cancel()
{
    if (disposed_ || state().phase != Phase::preparing) {
        co_return;
    }
    QPointer<VisionModelPreparationController> self(this);
    // Raised before the stream is stopped: the woken prepare then finds itself superseded. With
    // the old number it would miss the completed event, throw and report failed.
    ++generation_;
    setState({Phase::cancelling, std::nullopt, std::nullopt});
    QCoro::Task<void> stopping = stopStream();
    co_await std::move(stopping);
    if (self && !self->disposed_) {
        self->setState({Phase::cancelled, std::nullopt, std::nullopt});
    }
}

QCoro::Task<void> VisionModelPreparationController::stopStream()
{
    // Both handles leave the members first, so a second call finds nothing to stop. After the
    // await only locals are used, and the controller may be gone.
    StreamSubscriptionPtr subscription = std::move(subscription_);
    std::shared_ptr<Completion> pending = std::exchange(pending_, nullptr);
    if (subscription) {
        subscription->cancel();
        subscription.reset();
        co_await nextEventLoopTurn();
    }
    // The slot may have been settled during that turn; if not, it is completed here, or prepare
    // would wait with no stream left to wake it.
    if (pending && !pending->isDone()) {
        pending->complete(true);
    }
}

void VisionModelPreparationController::dispose()
{
    // From here isCurrent is false for every generation, so the run that stopStream wakes cannot
    // set the state.
    disposed_ = true;
    ++generation_;
    launchGuarded(stopStream());
}

} // namespace tolvane

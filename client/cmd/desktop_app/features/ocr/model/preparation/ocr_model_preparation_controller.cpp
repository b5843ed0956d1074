#include "features/ocr/model/preparation/ocr_model_preparation_controller.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

using Phase = OCRModelPreparationPhase;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("OCRModelPreparation"));
    return log;
}

}  // namespace

OCRModelPreparationController::OCRModelPreparationController(std::shared_ptr<const BuiltinModelsService> models)
    : models_(std::move(models))
{
}

QCoro::Task<BuiltinModel> OCRModelPreparationController::model() const
{
    // The service is kept by the frame: the holder may go while the listing runs.
    const std::shared_ptr<const BuiltinModelsService> models = models_;
    QCoro::Task<QList<BuiltinModel>> listing = models->list();
    const QList<BuiltinModel> catalogue = co_await std::move(listing);
    QList<BuiltinModel> matches;
    for (const BuiltinModel& entry : catalogue) {
        if (entry.modelId == QLatin1String(kModelId)) {
            matches.append(entry);
        }
    }
    if (matches.size() != 1) {
        throw FormatError(QStringLiteral("OCR model unavailable"));
    }
    co_return matches.first();
}

QCoro::Task<void> OCRModelPreparationController::refresh()
{
    if (busy_ || disposed_) {
        co_return;
    }
    QPointer<OCRModelPreparationController> self(this);
    busy_ = true;
    const quint64 generation = ++generation_;
    setState({Phase::checking, std::nullopt});
    std::optional<Phase> outcome;
    try {
        QCoro::Task<BuiltinModel> looking = model();
        const BuiltinModel entry = co_await std::move(looking);
        outcome = entry.installed ? Phase::ready : Phase::missing;
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("内置 OCR 模型检查失败: ") + QString::fromUtf8(error.what()));
        outcome = Phase::failed;
    }
    if (!self) {
        co_return;
    }
    if (isCurrent(generation)) {
        setState({*outcome, std::nullopt});
    }
    busy_ = false;
}

QCoro::Task<void> OCRModelPreparationController::prepare()
{
    if (busy_ || disposed_) {
        co_return;
    }
    QPointer<OCRModelPreparationController> self(this);
    busy_ = true;
    const quint64 generation = ++generation_;
    setState({Phase::checking, std::nullopt});
    const std::shared_ptr<const BuiltinModelsService> models = models_;
    std::optional<Phase> outcome;
    try {
        QCoro::Task<BuiltinModel> looking = model();
        const BuiltinModel entry = co_await std::move(looking);
        if (!self || !isCurrent(generation)) {
            // superseded: clean up below without a state change
        } else if (entry.installed) {
            outcome = Phase::ready;
        } else {
            setState({Phase::preparing, std::nullopt});
            auto completion = std::make_shared<Completion>();
            pending_ = completion;
            struct RunFlags {
                bool terminalSeen = false;
                bool invalid = false;
            };
            auto flags = std::make_shared<RunFlags>();
            StreamListener<BuiltinModelProgress> listener;
            listener.onEvent = [self, generation, flags, completion](const BuiltinModelProgress& event) {
                if (!self || !self->isCurrent(generation)) {
                    return;
                }
                if (event.modelId != QLatin1String(kModelId) || flags->terminalSeen) {
                    flags->invalid = true;
                    completion->fail(std::make_exception_ptr(FormatError(QStringLiteral("Invalid OCR preparation event"))));
                    return;
                }
                flags->terminalSeen = event.completed;
                std::optional<double> progress;
                if (event.completed) {
                    progress = 1.0;
                } else if (event.totalBytes > 0) {
                    progress = std::clamp(double(event.downloadedBytes) / double(event.totalBytes), 0.0, 1.0);
                }
                self->setState({Phase::preparing, progress});
            };
            listener.onDone = [completion](std::exception_ptr error) {
                if (error) {
                    completion->fail(std::move(error));
                } else {
                    completion->complete(true);
                }
            };
            subscription_ = models->install(QString::fromLatin1(kModelId), std::move(listener));
            auto waiting = completion->wait();
            co_await waiting;
            if (!self || !isCurrent(generation)) {
                // superseded by cancel or disposal
            } else if (!flags->terminalSeen || flags->invalid) {
                throw FormatError(QStringLiteral("Invalid OCR preparation terminal"));
            } else {
                QCoro::Task<BuiltinModel> checking = model();
                const BuiltinModel after = co_await std::move(checking);
                if (self && isCurrent(generation)) {
                    if (!after.installed) {
                        throw FormatError(QStringLiteral("OCR files not ready"));
                    }
                    outcome = Phase::ready;
                }
            }
        }
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("内置 OCR 模型准备失败: ") + QString::fromUtf8(error.what()));
        outcome = Phase::failed;
    }
    if (!self) {
        co_return;
    }
    launchGuarded(stopStream());
    busy_ = false;
    if (outcome && isCurrent(generation)) {
        setState({*outcome, std::nullopt});
    }
}

QCoro::Task<void> OCRModelPreparationController::cancel()
{
    if (disposed_ || state().phase != Phase::preparing) {
        co_return;
    }
    QPointer<OCRModelPreparationController> self(this);
    ++generation_;
    setState({Phase::cancelling, std::nullopt});
    QCoro::Task<void> stopping = stopStream();
    co_await std::move(stopping);
    if (self && !self->disposed_) {
        self->setState({Phase::cancelled, std::nullopt});
    }
}

QCoro::Task<void> OCRModelPreparationController::stopStream()
{
    StreamSubscriptionPtr subscription = std::move(subscription_);
    std::shared_ptr<Completion> pending = std::exchange(pending_, nullptr);
    if (subscription) {
        subscription->cancel();
        subscription.reset();
        // The call's end is handled on a later turn; nothing of the holder is touched past here.
        co_await nextEventLoopTurn();
    }
    if (pending && !pending->isDone()) {
        pending->complete(true);
    }
}

void OCRModelPreparationController::dispose()
{
    disposed_ = true;
    ++generation_;
    launchGuarded(stopStream());
}

}  // namespace tolvane

/*
 * Runs the model changes on the analysis worker and publishes their outcome. Both kinds of
 * download share one template, which feeds the model's progress record from stream messages and
 * waits on a one-shot that the stream's handlers settle; the other changes go through operate,
 * which makes a single call and then applies its effects. Results reach the views through the
 * notifier's own state, the per-model holders and two revision counters, one for each list. The
 * busy flag belongs to operate alone, so a download reports its result without altering it. Code
 * that resumes after an await checks that the notifier still exists before using it.
 */
#include "features/analysis_console/state/model/analysis_model_operation_notifier.h"

#include "features/analysis_console/state/analysis_client_providers.h"
#include "features/analysis_console/state/analysis_reply_check.h"
#include "features/analysis_console/state/model/analysis_model_providers.h"

#include "core/async/clock.h"
#include "core/async/one_shot.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// Built on first use rather than at program start, so it does not depend on the order in which
// static objects are initialised.
const TaggedLogger& analysisLog()
{
    static const TaggedLogger logger(QStringLiteral("Analysis"));
    return logger;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// A template because the spaCy and fastText progress messages are separate protobuf types with the
// same accessors. It leaves the failure mark alone; a caller adds that with failed().
template <class Progress>
ModelDownloadProgress recordOf(const QString& modelId, const Progress& message)
{
    ModelDownloadProgress record;
    record.modelId = modelId;
    record.progress = message.progress();
    record.downloadedBytes = message.downloaded_bytes();
    record.totalBytes = message.total_bytes();
    record.speed = message.speed();
    record.message = text(message.message());
    record.completed = message.completed();
    return record;
}

// A download stream that ended without its completed message.
class DownloadIncomplete : public std::runtime_error {
public:
    DownloadIncomplete() : std::runtime_error("the download ended before it completed") {}
};

// Rethrows only to find the type: an incomplete download gets its own advice to try again, and
// everything else falls through to the public message.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DownloadIncomplete&) {
        return tolvane::tr(QStringLiteral("analysis.model.download_incomplete"), QStringLiteral("模型下载未完成，请重试"));
    } catch (...) {
    }
    return publicErrorMessage(failure);
}

// The factories are shared but the holders are not: each family below makes its own, so a spaCy
// and a fastText model with the same id keep separate records. A new holder is empty, meaning no
// download to show.
const NotifierProviderFamily<DownloadProgressHolder, QString>::Factory emptyProgress = [](Ref&, const QString&) {
    return std::make_unique<DownloadProgressHolder>();
};
// An override has three states: empty leaves the question to the loaded list, true is written when
// a download completes, and false when a delete succeeds.
const NotifierProviderFamily<InstalledOverrideHolder, QString>::Factory emptyOverride = [](Ref&, const QString&) {
    return std::make_unique<InstalledOverrideHolder>();
};

} // namespace

const NotifierProviderFamily<DownloadProgressHolder, QString> analysisModelDownloadProgressProvider{
    "analysisModelDownloadProgressProvider", emptyProgress};
const NotifierProviderFamily<InstalledOverrideHolder, QString> analysisModelInstalledOverrideProvider{
    "analysisModelInstalledOverrideProvider", emptyOverride};
const NotifierProviderFamily<DownloadProgressHolder, QString> fastTextModelDownloadProgressProvider{
    "fastTextModelDownloadProgressProvider", emptyProgress};
const NotifierProviderFamily<InstalledOverrideHolder, QString> fastTextModelInstalledOverrideProvider{
    "fastTextModelInstalledOverrideProvider", emptyOverride};

// What differs between the two downloads. It is filled by position, so a new or moved field must
// be matched in both downloadModel and downloadFastTextModel. The references are to providers at
// namespace scope, which outlive any download.
struct AnalysisModelOperationNotifier::DownloadKind {
    const NotifierProviderFamily<DownloadProgressHolder, QString>& progress;
    const NotifierProviderFamily<InstalledOverrideHolder, QString>& installed;
    const NotifierProvider<StateHolder<int>>& revision;
    // When true, a non-empty message in the completed progress record is shown in place of
    // successText; spaCy uses this and fastText does not.
    bool completedMessageIsSuccessText;
    QString successText;
    QString failureLog;
    // A failure the stream did not report marks the spaCy record failed; fastText keeps its last.
    bool marksOtherFailures;
};

// Carries isLoading over unchanged: if a download completes while an import is running, its
// message appears and the import still shows as busy.
void AnalysisModelOperationNotifier::succeed(const QString& successText)
{
    setState({state().isLoading, successText, std::nullopt});
}

void AnalysisModelOperationNotifier::fail(const QString& failure)
{
    setState({state().isLoading, std::nullopt, failure});
}

void AnalysisModelOperationNotifier::bump(const NotifierProvider<StateHolder<int>>& revision)
{
    auto& counter = ref_.read(revision);
    counter.setState(counter.state() + 1);
}

// Returns normally on failure too: the outcome is published through the state and the model's
// record, not thrown to the caller. `kind` is held by reference, so it must outlive the whole
// download; both callers keep it in their own frame while they await this.
template <class Request, class Progress>
QCoro::Task<void> AnalysisModelOperationNotifier::download(const DownloadKind& kind, QString modelId, Request request)
{
    QPointer<AnalysisModelOperationNotifier> self(this);
    // The model's progress and install holders can be given up while the download runs (their
    // views gone): held as QPointers, each use checks them.
    const QPointer<DownloadProgressHolder> entry = &ref_.read(kind.progress(modelId));
    const QPointer<InstalledOverrideHolder> installed = &ref_.read(kind.installed(modelId));
    // Seeds the record before anything can fail, so that the view has something to show and a
    // missing client, for example, has a record to mark as failed further down.
    entry->setState(ModelDownloadProgress::initial(modelId));
    // Settled by whichever handler first sees the outcome, and it is what the coroutine waits on.
    // It is shared because the handlers need it as well as this frame.
    auto done = std::make_shared<OneShot<Unit>>();
    auto reportedByStream = std::make_shared<bool>(false);
    std::exception_ptr failure;
    // A slot made before the stream exists: the handlers need the stream in order to cancel it,
    // yet it is returned only by the call that takes the handlers. The slot is empty until then,
    // hence the null checks before each cancel.
    auto stream = std::make_shared<PluginScopedCalls::ScopedStreamPtr<Request, Progress>>();
    try {
        auto client = ref_.read(analysisModelClientProvider);
        if (!client)
            throw StateError(QStringLiteral("Analysis channel is not available"));
        StreamHandlers<Progress> handlers;
        handlers.onMessage = [this, self, &kind, modelId, done, reportedByStream, stream, entry, installed](
                                 const Progress& message) {
            // Once the outcome is settled, later messages are ignored, so they cannot overwrite a
            // failed record or announce success twice.
            if (!self || done->isDone())
                return;
            // The worker reports a failure inside a message. The record keeps that message's
            // figures and gains the public text, and reportedByStream tells the code after the
            // wait not to mark the record again.
            if (hasFailure(message)) {
                const QString safe = safePublicMessage(message.error());
                if (entry)
                    entry->setState(recordOf(modelId, message).failed(safe));
                *reportedByStream = true;
                if (*stream)
                    (*stream)->cancel();
                done->fail(std::make_exception_ptr(commonPublicFailureFromError(&message.error())));
                return;
            }
            if (entry)
                entry->setState(recordOf(modelId, message));
            if (!message.completed())
                return;
            // Set before the list is reloaded, so the model's tile can show it as installed
            // without waiting for the new list.
            if (installed)
                installed->setState(true);
            clearTimer_.cancel();
            // The finished record stays for 2000 ms and is then emptied. The install override is a
            // separate holder and is not cleared with it.
            clearTimer_ = clock().singleShot(kClearDelayMs, this, [entry] {
                if (entry)
                    entry->setState(std::nullopt);
            });
            const QString completedText = text(message.message());
            succeed(kind.completedMessageIsSuccessText && !completedText.isEmpty() ? completedText : kind.successText);
            bump(kind.revision);
            if (*stream)
                (*stream)->cancel();
            done->complete(Unit{});
        };
        // The end of the call matters only if no message settled the outcome. Even an end with an
        // OK status is then a failure, because completion is known only from a message whose
        // completed flag is set.
        handlers.onFinished = [done](const CallStatus& end) {
            if (done->isDone())
                return;
            if (!end.ok())
                done->fail(std::make_exception_ptr(GrpcError(end.status)));
            else
                done->fail(std::make_exception_ptr(DownloadIncomplete()));
        };
        // The kind is recognised by the address of its progress family, which works because
        // `progress` is a reference to the global itself. A spaCy download gets 3600 seconds and a
        // fastText one 1800.
        const std::chrono::seconds limit =
            &kind.progress == &analysisModelDownloadProgressProvider ? kSpacyDownloadDeadline : kFastTextDownloadDeadline;
        // Chosen at compile time: each instantiation compiles only the call that accepts its
        // request type.
        if constexpr (std::is_same_v<Request, pa::DownloadModelRequest>)
            *stream = client->downloadModel(std::move(request), analysisCallDeadline(limit), std::move(handlers));
        else
            *stream = client->downloadFastTextModel(std::move(request), analysisCallDeadline(limit), std::move(handlers));
        // A failure settled by a handler and one thrown before the stream opened end up in the
        // same catch, so the steps below treat them alike.
        co_await done->wait();
    } catch (...) {
        failure = std::current_exception();
    }
    // The handlers hold the stream; letting go of it here breaks that cycle.
    if (*stream)
        (*stream)->cancel();
    stream->reset();
    // The stream has been let go by now even if the notifier is gone. A success needs nothing
    // more, since onMessage has already published it.
    if (!self || !failure)
        co_return;
    const QString shown = failureText(failure);
    analysisLog().e(kind.failureLog + QStringLiteral(": ") + shown);
    // Remembers whether the stream ended cleanly but too early, as that case is handled
    // differently twice below.
    const bool incomplete = [&] {
        try {
            std::rethrow_exception(failure);
        } catch (const DownloadIncomplete&) {
            return true;
        } catch (...) {
            return false;
        }
    }();
    // Marks the record failed unless the stream already did. If the connection drops, a spaCy
    // record is marked, while a fastText one stays at its last progress; if the stream ends early
    // with an OK status, both are marked. The record can also be empty by now, for instance after
    // a delete of the same model, and is then left empty.
    if (!*reportedByStream && (kind.marksOtherFailures || incomplete) && entry && entry->state() && !entry->state()->hasError)
        entry->setState(entry->state()->failed(shown));
    fail(shown);
    // Among failures, only an early clean end reloads the list as well; for the others the
    // revision stays as it was.
    if (incomplete)
        bump(kind.revision);
}

// A custom address is checked before anything is sent: a refused one sets the error and returns
// without touching the progress record. An address of only spaces counts as none, so the request
// goes out without the field and the log says null.
QCoro::Task<void> AnalysisModelOperationNotifier::downloadModel(QString modelId, std::optional<QString> customUrl)
{
    pa::DownloadModelRequest request;
    request.set_model_id(modelId.toStdString());
    // A downloaded spaCy model is not made current by the download; that takes a call to
    // setActiveModel. The fastText request asks for activation along with the download.
    request.set_set_active(false);
    if (customUrl && !customUrl->trimmed().isEmpty()) {
        const std::optional<QString> accepted = acceptedCustomDownloadUrl(*customUrl);
        if (!accepted) {
            fail(tolvane::tr(QStringLiteral("analysis.model.custom_url_invalid"),
                QStringLiteral("自定义下载地址必须是完整的 https 地址")));
            co_return;
        }
        request.set_custom_url(accepted->toStdString());
    }
    analysisLog().t(QStringLiteral("downloadModel: ") + modelId + QStringLiteral(", customUrl: ")
        + (request.has_custom_url() ? loggableDownloadUrl(text(request.custom_url())) : QStringLiteral("null")));
    // Built on each call: the success text follows the language in force.
    const DownloadKind spacy {analysisModelDownloadProgressProvider, analysisModelInstalledOverrideProvider,
        analysisModelsRevisionProvider, true, t("analysis.model.download_done", "模型下载完成"),
        QStringLiteral("downloadModel failed"), true};
    // `spacy` is passed by reference and stays valid because this frame is suspended, not
    // finished, until the download returns.
    co_await download<pa::DownloadModelRequest, pa::DownloadModelProgress>(spacy, modelId, std::move(request));
}

QCoro::Task<void> AnalysisModelOperationNotifier::downloadFastTextModel(QString modelId)
{
    pa::DownloadFastTextModelRequest request;
    request.set_model_id(modelId.toStdString());
    request.set_set_active(true);
    const DownloadKind fastText {fastTextModelDownloadProgressProvider, fastTextModelInstalledOverrideProvider,
        fastTextModelsRevisionProvider, false, t("analysis.model.fasttext_download_done", "FastText 模型下载完成"),
        QStringLiteral("downloadFastTextModel failed"), false};
    co_await download<pa::DownloadFastTextModelRequest, pa::DownloadFastTextModelProgress>(fastText, modelId,
        std::move(request));
}

// Takes the operation by value so that its frame owns the `call` lambda. That lambda is itself a
// coroutine and reads its captured request through the lambda object, which must therefore live
// until the call has finished.
QCoro::Task<void> AnalysisModelOperationNotifier::operate(Operation operation)
{
    QPointer<AnalysisModelOperationNotifier> self(this);
    // Clears the previous message and error, so an old result does not stay on view beside the new
    // operation.
    setState({true, std::nullopt, std::nullopt});
    QString replyMessage;
    std::exception_ptr failure;
    try {
        auto client = ref_.read(analysisModelClientProvider);
        if (!client)
            throw StateError(QStringLiteral("Analysis channel is not available"));
        auto call = operation.call(*client);
        replyMessage = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    // Must come before onSuccess, whose lambdas capture the notifier's `this`. If it is gone, the
    // worker's change stands but no holder or counter is updated here.
    if (!self)
        co_return;
    // A given failureText wins over the actual cause, so both deletes show one fixed text. On
    // success, onSuccess runs while the state is still busy, so overrides and revisions are
    // updated before the message appears.
    if (failure)
        setState({false, std::nullopt, operation.failureText.value_or(publicErrorMessage(failure))});
    else
        setState({false, operation.onSuccess(replyMessage), std::nullopt});
}

// Has no failureText, so a failed import shows the public message of its cause. The override is
// emptied rather than set to true, which leaves the answer to the reloaded list.
QCoro::Task<void> AnalysisModelOperationNotifier::importModel(QString filePath, QString language, QString modelId,
    pa::ModelType modelType, bool setActive)
{
    pa::ImportModelRequest request;
    request.set_file_path(filePath.toStdString());
    request.set_set_active(setActive);
    request.set_model_id(modelId.toStdString());
    request.set_language(language.toStdString());
    request.set_model_type(modelType);
    Operation operation;
    operation.call = [request](const AnalysisModelServiceClient& client) -> QCoro::Task<QString> {
        const auto reply = checkedAnalysisReply(co_await client.importModel(request, analysisCallDeadline(kImportDeadline)));
        co_return text(reply.message());
    };
    operation.onSuccess = [this, modelId](const QString& message) {
        // A re-imported model is installed again, whatever a delete wrote before.
        ref_.read(analysisModelInstalledOverrideProvider(modelId)).setState(std::nullopt);
        ref_.read(fastTextModelInstalledOverrideProvider(modelId)).setState(std::nullopt);
        bump(analysisModelsRevisionProvider);
        return message.isEmpty() ? t("analysis.model.import_done", "模型导入成功") : message;
    };
    co_await operate(std::move(operation));
}

// On success the override is set to false at once, so the tile need not wait for the reload, and a
// leftover progress record is removed. Both lists are reloaded, whereas deleteFastTextModel
// reloads only its own.
QCoro::Task<void> AnalysisModelOperationNotifier::deleteModel(QString modelId)
{
    pa::DeleteModelRequest request;
    request.set_model_id(modelId.toStdString());
    Operation operation;
    operation.call = [request](const AnalysisModelServiceClient& client) -> QCoro::Task<QString> {
        const auto reply = checkedAnalysisReply(co_await client.deleteModel(request, analysisCallDeadline(kUnaryDeadline)));
        co_return text(reply.message());
    };
    operation.onSuccess = [this, modelId](const QString& message) {
        ref_.read(analysisModelDownloadProgressProvider(modelId)).setState(std::nullopt);
        ref_.read(analysisModelInstalledOverrideProvider(modelId)).setState(false);
        bump(analysisModelsRevisionProvider);
        bump(fastTextModelsRevisionProvider);
        return message.isEmpty() ? t("analysis.model.delete_done", "模型已删除") : message;
    };
    operation.failureText = t("analysis.model.delete_failed", "删除失败");
    co_await operate(std::move(operation));
}

QCoro::Task<void> AnalysisModelOperationNotifier::deleteFastTextModel(QString modelId)
{
    pa::DeleteFastTextModelRequest request;
    request.set_model_id(modelId.toStdString());
    Operation operation;
    // Returns an empty text because onSuccess ignores its argument here; the reply is still
    // checked, so a failure it carries is not taken for success.
    operation.call = [request](const AnalysisModelServiceClient& client) -> QCoro::Task<QString> {
        checkedAnalysisReply(co_await client.deleteFastTextModel(request, analysisCallDeadline(kUnaryDeadline)));
        co_return QString();
    };
    operation.onSuccess = [this, modelId](const QString&) {
        ref_.read(fastTextModelDownloadProgressProvider(modelId)).setState(std::nullopt);
        ref_.read(fastTextModelInstalledOverrideProvider(modelId)).setState(false);
        bump(fastTextModelsRevisionProvider);
        return t("analysis.model.fasttext_delete_done", "FastText 模型已删除");
    };
    operation.failureText = t("analysis.model.delete_failed", "删除失败");
    co_await operate(std::move(operation));
}

// Asks the worker to preload the model as well, within the 30 seconds of kUnaryDeadline. Nothing
// per model is changed here; the current model shows once the bumped revision reloads the list.
QCoro::Task<void> AnalysisModelOperationNotifier::setActiveModel(QString modelId, QString language)
{
    pa::SetActiveModelRequest request;
    request.set_model_id(modelId.toStdString());
    request.set_preload(true);
    request.set_language(language.toStdString());
    request.set_model_type(pa::MODEL_TYPE_SPACY);
    Operation operation;
    operation.call = [request](const AnalysisModelServiceClient& client) -> QCoro::Task<QString> {
        const auto reply = checkedAnalysisReply(co_await client.setActiveModel(request, analysisCallDeadline(kUnaryDeadline)));
        co_return text(reply.message());
    };
    operation.onSuccess = [this](const QString& message) {
        bump(analysisModelsRevisionProvider);
        return message.isEmpty() ? t("analysis.model.set_current_done", "已设置为当前模型") : message;
    };
    co_await operate(std::move(operation));
}

// Uses the same request as setActiveModel, told apart by the model type, with a fixed language
// instead of one from the caller, and it reloads the fastText list only.
QCoro::Task<void> AnalysisModelOperationNotifier::setActiveFastTextModel(QString modelId)
{
    pa::SetActiveModelRequest request;
    request.set_model_id(modelId.toStdString());
    request.set_language("xx");
    request.set_model_type(pa::MODEL_TYPE_LANGUAGE_DETECTOR);
    request.set_preload(true);
    Operation operation;
    operation.call = [request](const AnalysisModelServiceClient& client) -> QCoro::Task<QString> {
        const auto reply = checkedAnalysisReply(co_await client.setActiveModel(request, analysisCallDeadline(kUnaryDeadline)));
        co_return text(reply.message());
    };
    operation.onSuccess = [this](const QString& message) {
        bump(fastTextModelsRevisionProvider);
        return message.isEmpty() ? t("analysis.model.fasttext_set_done", "FastText 模型已设置") : message;
    };
    co_await operate(std::move(operation));
}

const NotifierProvider<AnalysisModelOperationNotifier> analysisModelOperationProvider{"analysisModelOperationProvider",
    [](Ref& ref) { return std::make_unique<AnalysisModelOperationNotifier>(ref); }};

} // namespace tolvane

#include "core/tool_pages/one_file_tool_page.h"

#include "core/async/after_teardown.h"
#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/log/tagged_logger.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/services/public_error_message.h"

#include <QFileInfo>
#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("OneFileTool"));
    return log;
}

}  // namespace

OneFileToolPage::OneFileToolPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker))
{
}

OneFileToolPage::OneFileToolPage(OneFileTool tool, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent)
{
    declare(std::move(tool));
}

OneFileToolPage::~OneFileToolPage()
{
    cancelForDeparture();
}

void OneFileToolPage::declare(OneFileTool tool)
{
    tool_ = std::move(tool);
    setObjectName(tool_.key + QStringLiteral("_page"));
    // Once the page is being destroyed the tool's parts are gone with the page deriving from this
    // one: a run ending meanwhile (its cancel may hand the work its answer at once) reaches none.
    run_ = new ToolRun<OneFileReply>(
        {.texts = tool_.runTexts,
         .cancel = tool_.cancel,
         .prepare = [this] { return prepareRun(); },
         .failureOf = [this](const OneFileReply& reply) -> std::optional<QString> {
             if (departed_) {
                 return reply.success ? std::nullopt : std::optional<QString>(reply.error.value_or(QString()));
             }
             return failureOf(reply);
         },
         .thrownText = [this](const QString& reason) { return departed_ ? reason : inWords(reason); },
         .shown = [this](const ToolRunState<OneFileReply>& state) {
             return tool_.end.card && !departed_ ? tool_.end.card(state) : std::nullopt;
         },
         .onEnd = [this](const ToolRunState<OneFileReply>& state) {
             if (!departed_) {
                 endRun(state);
             }
         }},
        this);
    connect(run_, &NotifierBase::changed, this, [this] { followRun(); });
    holders_ = tool_.frame(this, *run_);
    // Every frame follows the page's run, whichever family kit made it: its controls are held
    // while the run works on the file they describe.
    if (holders_.frame) {
        holders_.frame->followRun(*run_);
    }
    refresh();
}

QString OneFileToolPage::inWords(const QString& reason) const
{
    return tool_.failureText ? tool_.failureText(reason) : reason;
}

std::optional<QString> OneFileToolPage::failureOf(const OneFileReply& reply) const
{
    if (reply.success) {
        return std::nullopt;
    }
    const bool told = reply.error && !reply.error->trimmed().isEmpty();
    return inWords(told ? *reply.error : tool_.unknownError);
}

QString OneFileToolPage::outputFolder() const
{
    if (outputDir_) {
        return *outputDir_;
    }
    return chosen_ ? QFileInfo(*chosen_).absolutePath() : QString();
}

std::optional<QString> OneFileToolPage::outputPath() const
{
    if (run_->status().phase != ToolRunPhase::done) {
        return std::nullopt;
    }
    return run_->result()->written;
}

std::optional<QString> OneFileToolPage::failure() const
{
    if (run_->status().phase != ToolRunPhase::failed) {
        return std::nullopt;
    }
    return run_->status().failure;
}

QCoro::Task<void> OneFileToolPage::pickFile()
{
    if (picking_ || isBusy()) {
        co_return;
    }
    picking_ = true;
    QPointer<OneFileToolPage> self(this);
    auto picking = picker_->pickFiles(tool_.extensions, false, this);
    const QStringList paths = co_await std::move(picking);
    if (!self) {
        co_return;
    }
    picking_ = false;
    if (paths.isEmpty()) {
        co_return;
    }
    auto selecting = selectFile(paths.first());
    co_await std::move(selecting);
}

QCoro::Task<void> OneFileToolPage::selectFile(QString path)
{
    // A busy run keeps its file: its outcome is shown with the file's name and sizes, which must
    // stay those of the file it works on.
    if (isBusy()) {
        co_return;
    }
    QPointer<OneFileToolPage> self(this);
    const int asked = ++asked_;
    // Still the file to take after a wait: the page is there, no later pick, drop or clear came,
    // and no run started meanwhile.
    const auto stillWanted = [&self, asked] { return self && asked == self->asked_ && !self->isBusy(); };
    if (tool_.check) {
        auto checking = tool_.check(path);
        const std::optional<QString> refusal = co_await std::move(checking);
        if (!stillWanted()) {
            co_return;
        }
        if (refusal) {
            feedback_.tell(tool_.refusalSeverity, *refusal);
            co_return;
        }
    }
    auto sizing = runOnWorker([path] {
        const QFileInfo info(path);
        return info.isFile() ? std::optional<qint64>(info.size()) : std::nullopt;
    });
    const std::optional<qint64> size = co_await std::move(sizing);
    if (!stillWanted()) {
        co_return;
    }
    take(path, size);
}

void OneFileToolPage::take(const QString& path, std::optional<qint64> size)
{
    chosen_ = path;
    chosenSize_ = size;
    if (tool_.keepsFirstFolder && !outputDir_) {
        outputDir_ = QFileInfo(path).absolutePath();
    }
    if (tool_.taken) {
        tool_.taken(path);
    }
    run_->reset();
    refresh();
}

void OneFileToolPage::clearFile()
{
    if (isBusy()) {
        return;
    }
    ++asked_;
    chosen_.reset();
    chosenSize_.reset();
    outputDir_.reset();
    if (tool_.cleared) {
        tool_.cleared();
    }
    run_->reset();
    refresh();
}

QCoro::Task<void> OneFileToolPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) { setOutputDir(folder); });
}

void OneFileToolPage::setOutputDir(const QString& folder)
{
    if (folder.isEmpty()) {
        return;
    }
    outputDir_ = folder;
    refresh();
}

void OneFileToolPage::refresh()
{
    drawnPhase_ = run_->status().phase;
    run_->setReady((chosen_.has_value() || tool_.noFile) && (!tool_.ready || tool_.ready()));
    const bool withFile = chosen_.has_value();
    if (tool_.body.build && builtWithFile_ != withFile) {
        builtWithFile_ = withFile;
        tool_.body.build(*this);
    }
    if (tool_.body.update) {
        tool_.body.update(*this);
    }
    emit updated();
}

void OneFileToolPage::followRun()
{
    const ToolRunPhase phase = run_->status().phase;
    if (phase == drawnPhase_) {
        return;
    }
    drawnPhase_ = phase;
    if (tool_.body.update) {
        tool_.body.update(*this);
    }
    emit updated();
}

std::optional<ToolRunJob<OneFileReply>> OneFileToolPage::prepareRun()
{
    // The run is ready without a file only for a tool that says why it needs one, or when the page
    // readies it itself to follow work begun elsewhere; that run starts with no input.
    if (!chosen_ && tool_.noFile) {
        tool_.noFile();
        return std::nullopt;
    }
    const QString input = chosen_.value_or(QString());
    std::optional<OneFileCall> call = tool_.call ? tool_.call(input) : std::nullopt;
    if (!call) {
        return std::nullopt;
    }
    ToolRunJob<OneFileReply> job{.inputs = {input},
                                 .work = [call = std::move(*call), input](ToolRunContext run) -> QCoro::Task<OneFileReply> {
                                     // Copied into the coroutine: the lambda's captures are not part of it.
                                     const OneFileCall sending = call;
                                     const ToolRunContext context = run;
                                     auto replying = sending(input, context);
                                     OneFileReply reply = co_await std::move(replying);
                                     if (reply.success && reply.written.isEmpty()) {
                                         reply.written = context.output();
                                     }
                                     co_return reply;
                                 }};
    if (tool_.chooseOutput) {
        job.chooseOutput = tool_.chooseOutput;
        job.chosen = tool_.chosen ? tool_.chosen() : std::nullopt;
        job.onChosen = tool_.onChosen;
    }
    if (tool_.wantedOutput) {
        // Named once the folder is known: at once, or after the question when one is asked.
        job.wantedOutput = [wanted = tool_.wantedOutput, input, folder = outputFolder()](const QString& chosen) {
            return wanted(input, chosen.isEmpty() ? folder : chosen);
        };
    }
    return job;
}

void OneFileToolPage::endRun(const ToolRunState<OneFileReply>& state)
{
    switch (state.status.phase) {
    case ToolRunPhase::done: {
        const QString text = tool_.end.successFeedback ? tool_.end.successFeedback(*state.result) : QString();
        if (!text.isEmpty()) {
            AppFeedbackSuccessOptions options;
            if (tool_.end.successTitle) {
                options.title = tool_.end.successTitle(*state.result);
            }
            feedback_.success(text, options);
        }
        break;
    }
    case ToolRunPhase::failed:
        if (tool_.end.failureAsFeedback) {
            feedback_.error(state.status.failure);
        }
        break;
    case ToolRunPhase::cancelled: {
        const QString text = tool_.end.cancelledText ? tool_.end.cancelledText() : QString();
        if (!text.isEmpty()) {
            feedback_.tell(tool_.onCancel ? AppFeedbackSeverity::info : AppFeedbackSeverity::warning, text);
        }
        break;
    }
    default:
        break;
    }
    if (tool_.end.ended) {
        tool_.end.ended(state);
    }
}

QCoro::Task<void> OneFileToolPage::cancelRun()
{
    if (!run_->status().cancellable) {
        co_return;
    }
    QPointer<OneFileToolPage> self(this);
    run_->cancel();
    if (!tool_.onCancel) {
        co_return;
    }
    try {
        // From a copy: a page left meanwhile takes its tool, and with it the hook's captures.
        const auto hook = tool_.onCancel;
        auto cancelling = hook();
        co_await std::move(cancelling);
    } catch (...) {
        if (self) {
            self->feedback_.error(publicErrorMessage(std::current_exception()));
        }
    }
}

void OneFileToolPage::leave(const std::function<void()>& back)
{
    cancelForDeparture();
    if (back) {
        back();
    }
}

void OneFileToolPage::cancelForDeparture()
{
    if (departed_ || !run_) {
        return;
    }
    departed_ = true;
    // The page no longer draws what its run does.
    disconnect(run_, nullptr, this, nullptr);
    // A run already cancelling has had its hook.
    if (!run_->status().cancellable || !tool_.onCancel) {
        return;
    }
    // On the next turn, once the page has gone: the cancel may hand the work its answer at once,
    // and the run it ends would tell the frame, which is being destroyed with the page.
    afterTeardown([hook = tool_.onCancel] {
        launchGuarded([hook]() -> QCoro::Task<void> {
            try {
                auto cancelling = hook();
                co_await std::move(cancelling);
            } catch (...) {
                logger().w(QStringLiteral("离开页面时取消处理失败"), {.error = LogError(std::current_exception())});
            }
        });
    });
}

ToolFileInput* OneFileToolPage::fileInput(ToolFileInput::Options options)
{
    if (options.acceptedTypes.isEmpty()) {
        options.acceptedTypes = tool_.extensions;
    }
    if (!options.onPickFiles) {
        options.onPickFiles = [this] { launchGuarded(pickFile()); };
    }
    return ToolFileInput::forOneFile(std::move(options), [this](const QString& path) { launchGuarded(selectFile(path)); });
}

OutputLocationRow* OneFileToolPage::outputRow(OutputLocationRow::Params params)
{
    if (!params.chosenName) {
        params.chosenName = outputFolder();
    }
    if (!params.onPick) {
        params.onPick = [this] { launchGuarded(pickOutputDir()); };
    }
    return new OutputLocationRow(std::move(params), this);
}

ToolRunBar* OneFileToolPage::runBar(ToolRunBar::Docked bar)
{
    bar.run = run_;
    if (bar.key.isEmpty() || bar.key == QStringLiteral("tool_page_primary_action")) {
        bar.key = tool_.key + QStringLiteral("_start");
    }
    return new ToolRunBar(std::move(bar));
}

ToolRunProgressBlock* OneFileToolPage::progressBlock(const ToolRunProgressStyle& style, const QString& keys)
{
    return new ToolRunProgressBlock(style, *run_, keys);
}

ToolResultCard* OneFileToolPage::resultCard(const ToolResultCard::Style& style, const QString& keys)
{
    auto* card = new ToolResultCard(style, *run_, keys);
    card->setObjectName(tool_.key + QStringLiteral("_result"));
    return card;
}

}  // namespace tolvane

/*
 * Keeps the list of files and the options of a batch conversion and converts the files one after
 * another through a ToolRun. Files arrive by picker, folder or drop, are checked on a worker and
 * end up in addFiles(). process() starts the run: prepareRun() checks that it can go ahead, the
 * user chooses a folder, and convertOneFile() handles each file in turn and records its outcome.
 * State changes are told by changed(), which also decides whether a run is offered. The session
 * may be destroyed during a wait, so the coroutines hold a QPointer to it and test that before
 * touching members again.
 */
#include "features/convert/presentation/batch_convert/batch_convert_session.h"

#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/batch_convert/batch_quality.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/free_output_name.h"
#include "core/file/output/output_name.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/tool_run/run_phase_redraw.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("BatchConvertSession"));
    return log;
}

// What the worker found out about one path. It is plain data, so the worker never touches the
// shared BatchFile objects; those are made after the wait.
struct AddedFile {
    QString path;
    qint64 size = 0;
};

}  // namespace

BatchConvertSession::BatchConvertSession(BatchConvertConfig config, AppFeedbackNotifier& feedback,
                                         std::shared_ptr<FilePicker> picker, ConvertToolServices services,
                                         QObject* parent)
    : QObject(parent), config_(std::move(config)), feedback_(feedback), picker_(std::move(picker)), services_(services)
{
    // Without output formats selectedFormat_ stays empty, and prepareRun() then falls back to mp4.
    if (!config_.outputFormats.isEmpty()) {
        selectedFormat_ = config_.defaultFormat.isEmpty() ? config_.outputFormats.first() : config_.defaultFormat;
    }
    // A run started from the page's own start button asks for its folder over the page.
    dialogParent_ = qobject_cast<QWidget*>(parent);
    run_ = new ToolRun<int>(runSpec(), this);
    // The list is still empty here. From now on readiness is worked out again at each changed(),
    // so code that alters files_ or hasResults_ has to emit it or the start button goes stale.
    run_->setReady(false);
    // The page draws the session by the run's phase too; each end is told in the run's onEnd.
    redrawOnRunPhase(*run_, this, [this] { emit changed(); });
    // A run is offered while there are files and no results on show ("convert again" first).
    connect(this, &BatchConvertSession::changed, this, [this] { run_->setReady(!files_.isEmpty() && !hasResults_); });
}

// A run being cancelled still counts as processing, because the file in hand is finished first.
bool BatchConvertSession::isProcessing() const
{
    const ToolRunPhase phase = run_->status().phase;
    return phase == ToolRunPhase::running || phase == ToolRunPhase::cancelling;
}

// Unlike isProcessing(), this stays true after the run has ended by a cancel, as the phase is then
// cancelled.
bool BatchConvertSession::isCancelling() const
{
    const ToolRunPhase phase = run_->status().phase;
    return phase == ToolRunPhase::cancelling || phase == ToolRunPhase::cancelled;
}

QCoro::Task<void> BatchConvertSession::pickFiles(QWidget* parent)
{
    QPointer<BatchConvertSession> self(this);
    auto asking = picker_->pickFiles(config_.inputExtensions, true, parent);
    const QStringList picked = co_await std::move(asking);
    // The session is tested before anything else because the dialog may outlast it; closing the
    // dialog gives an empty list and changes nothing.
    if (!self || picked.isEmpty()) {
        co_return;
    }
    co_await addFiles(picked);
}

QCoro::Task<void> BatchConvertSession::pickFolder(QWidget* parent)
{
    QPointer<BatchConvertSession> self(this);
    auto asking = askFolder(picker_, parent);
    const std::optional<QString> folder = co_await std::move(asking);
    if (!self || !folder) {
        co_return;
    }
    // The worker filters with a copy of the extensions: the page may be left while it lists.
    QCoro::Task<QStringList> listing = runOnWorker([root = *folder, extensions = config_.inputExtensions] {
        QStringList taken;
        // Lists just the folder's own files, in name order. Subfolders are not entered here,
        // unlike for a dropped folder.
        for (const QFileInfo& entry : QDir(root).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
            if (passesBatchFilter(extensions, entry.filePath())) {
                taken.append(entry.filePath());
            }
        }
        return taken;
    });
    const QStringList taken = co_await std::move(listing);
    if (!self) {
        co_return;
    }
    // An empty outcome is told to the user, since a folder was chosen on purpose; the drop handler
    // passes over it silently.
    if (taken.isEmpty()) {
        feedback_.warning(tolvane::tr(QStringLiteral("no_matching_files_in_folder"), QStringLiteral("文件夹中没有找到匹配的文件")));
        co_return;
    }
    co_await addFiles(taken);
}

QCoro::Task<void> BatchConvertSession::handleDroppedFiles(QStringList paths)
{
    QPointer<BatchConvertSession> self(this);
    // Links are followed; a visited set of real folders keeps a looping link from repeating forever.
    // The worker filters with a copy of the extensions: the page may be left while it walks.
    QCoro::Task<QStringList> expanding = runOnWorker([paths, extensions = config_.inputExtensions] {
        QStringList found;
        QSet<QString> visited;
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            // The canonical path resolves links, so a link inside /a that points back to /a yields
            // /a again and is skipped. It is empty for a folder that does not exist or a broken
            // link, which ends the walk there too.
            const QString real = QFileInfo(folder).canonicalFilePath();
            if (real.isEmpty() || visited.contains(real)) {
                return;
            }
            visited.insert(real);
            for (const QFileInfo& entry :
                 QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                // Entries are listed through the path as it was reached, not the canonical one, so
                // the files keep the path the user sees.
                if (entry.isDir()) {
                    walk(entry.filePath());
                } else if (entry.isFile() && passesBatchFilter(extensions, entry.filePath())) {
                    found.append(entry.filePath());
                }
            }
        };
        for (const QString& path : paths) {
            const QFileInfo info(path);
            if (info.isDir()) {
                walk(path);
            } else if (info.isFile() && passesBatchFilter(extensions, path)) {
                found.append(path);
            }
        }
        return found;
    });
    const QStringList taken = co_await std::move(expanding);
    if (!self || taken.isEmpty()) {
        co_return;
    }
    co_await addFiles(taken);
}

// The paths are taken by value because the coroutine reads them after its caller's list may be
// gone. Paths already listed and paths that are not regular files are left out without a message;
// if none remain, nothing changes and earlier results stay on show.
QCoro::Task<void> BatchConvertSession::addFiles(QStringList paths)
{
    QPointer<BatchConvertSession> self(this);
    // A copy of the listed paths goes to the worker, which must not read files_ while the session
    // may change it.
    QSet<QString> listed;
    for (const auto& file : files_) {
        listed.insert(file->path);
    }
    QCoro::Task<QList<AddedFile>> reading = runOnWorker([paths, listed] {
        QList<AddedFile> added;
        for (const QString& path : paths) {
            const QFileInfo info(path);
            if (listed.contains(path) || !info.isFile()) {
                continue;
            }
            added.append({path, info.size()});
        }
        return added;
    });
    const QList<AddedFile> added = co_await std::move(reading);
    if (!self || added.isEmpty()) {
        co_return;
    }
    for (const AddedFile& entry : added) {
        auto file = std::make_shared<BatchFile>();
        file->path = entry.path;
        // Takes what follows the last slash: "/a/b/clip.mov" gives "clip.mov". Without a slash
        // lastIndexOf() returns -1, so the whole path is the name.
        file->name = entry.path.mid(entry.path.lastIndexOf(QLatin1Char('/')) + 1);
        file->size = entry.size;
        files_.append(file);
    }
    // New files end the showing of results, which makes a run available again once changed() is
    // emitted.
    hasResults_ = false;
    emit changed();
}

void BatchConvertSession::removeFile(int position)
{
    // A position outside the list is ignored, so a late click on a row already gone does no harm.
    if (position < 0 || position >= files_.size()) {
        return;
    }
    files_.removeAt(position);
    hasResults_ = false;
    emit changed();
}

void BatchConvertSession::setSelectedFormat(const QString& format)
{
    selectedFormat_ = format;
    emit changed();
}

void BatchConvertSession::setCopyStreams(bool value)
{
    copyStreams_ = value;
    emit changed();
}

void BatchConvertSession::setStripMetadata(bool value)
{
    stripMetadata_ = value;
    emit changed();
}

void BatchConvertSession::setUseTargetBitrate(bool value)
{
    useTargetBitrate_ = value;
    emit changed();
}

void BatchConvertSession::setQuality(int value)
{
    quality_ = value;
    emit changed();
}

void BatchConvertSession::setDragging(bool dragging)
{
    // Told on a real change alone, since drag events repeat and each changed() redraws the page.
    if (dragging_ != dragging) {
        dragging_ = dragging;
        emit changed();
    }
}

// Documents go through the advanced service; video and audio share the video service.
bool BatchConvertSession::isServiceAvailable() const
{
    return config_.kind == BatchConvertKind::document ? services_.advanced.isChannelAvailable()
                                                      : services_.video.isChannelAvailable();
}

QString BatchConvertSession::serviceUnavailableMessage() const
{
    switch (config_.kind) {
    case BatchConvertKind::video:
        return tolvane::tr(QStringLiteral("convert.batch.video_unavailable"), QStringLiteral("批量视频转换需要视频转换服务在线。"));
    case BatchConvertKind::audio:
        return tolvane::tr(QStringLiteral("convert.batch.audio_unavailable"), QStringLiteral("批量音频转换需要音频转换服务在线。"));
    // Leaves the switch for the return below, so that the function returns a text on each path.
    case BatchConvertKind::document:
        break;
    }
    return tolvane::tr(QStringLiteral("convert.batch.document_unavailable"), QStringLiteral("批量文档转换需要高级转换服务在线。"));
}

bool BatchConvertSession::process(QWidget* parent)
{
    // Stored before the start because prepareRun() reads it for the parent of the folder dialog.
    dialogParent_ = parent;
    return run_->start();
}

// The run is a child of the session, so these callbacks may hold a plain `this`. Cancelling is
// cooperative: the work itself looks at the request between files.
ToolRunSpec<int> BatchConvertSession::runSpec()
{
    return {.texts = {.start = tolvane::tr(QStringLiteral("convert_tools.start_convert"), QStringLiteral("开始转换")),
                      .busy = tolvane::tr(QStringLiteral("convert_tools.converting"), QStringLiteral("转换中...")),
                      .glyph = QStringLiteral("transform"),
                      .busyGlyph = QStringLiteral("hourglass_top"),
                      .cancel = tolvane::tr(QStringLiteral("convert.batch_image.cancel"), QStringLiteral("取消"))},
            .cancel = ToolRunCancel::cooperative,
            .prepare = [this] { return prepareRun(); },
            .onEnd =
                [this](const ToolRunState<int>& state) {
                    if (!state.result) {
                        return;  // the folder dialog was closed
                    }
                    // Set before changed() so that the listeners already see the results and the
                    // run is no longer offered. The message follows, counted from the final states
                    // of the files.
                    hasResults_ = true;
                    emit changed();
                    showCompletionFeedback(state.status.phase == ToolRunPhase::cancelled);
                }};
}

// Returning nothing keeps the run from starting: silently for an empty list, with a warning when
// the service is offline.
std::optional<ToolRunJob<int>> BatchConvertSession::prepareRun()
{
    if (files_.isEmpty()) {
        return std::nullopt;
    }
    if (!isServiceAvailable()) {
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.node_unavailable"), QStringLiteral("node_agent 未连接：{message}"),
                                      {{QStringLiteral("message"), serviceUnavailableMessage()}}));
        return std::nullopt;
    }
    return ToolRunJob<int>{
        .chooseOutput = [picker = picker_, parent = dialogParent_] { return askFolder(picker, parent); },
        .onChosen =
            [this](const QString& folder) {
                // Runs once the folder is known. Every file is marked as processing at once and
                // loses the size from an earlier run, so no old result shows beside the new ones.
                outputDir_ = folder;
                for (const auto& file : files_) {
                    file->status = BatchFileStatus::processing;
                    file->resultSize.reset();
                }
            },
        .work = [self = QPointer<BatchConvertSession>(this),
                 format = selectedFormat_ ? selectedFormat_->toLower() : QStringLiteral("mp4")](ToolRunContext run) -> QCoro::Task<int> {
            // Copies of its own: the run goes on past its first wait, the session may not.
            const QPointer<BatchConvertSession> session = self;
            const QString target = format;
            const QString folder = run.chosen();
            int done = 0;
            // By index: files added during the run join it.
            for (int i = 0; session && i < session->files_.size() && !run.isCancelRequested(); ++i, ++done) {
                // The shared pointer keeps this file alive through the conversion even if it is
                // taken off the list meanwhile.
                const std::shared_ptr<BatchFile> file = session->files_.at(i);
                file->status = BatchFileStatus::processing;
                emit session->changed();
                // The exception is carried out of the handler so that the test of the session
                // comes before either path goes on to use it.
                std::exception_ptr error;
                try {
                    // The name carries no folder, so a/clip.mov and b/clip.mov ask for the same
                    // output path; the claim in convertOneFile() has to tell them apart.
                    const QString outputPath = suffixedOutputPath(file->name, {}, folder, target);
                    co_await session->convertOneFile(file, outputPath, target);
                } catch (...) {
                    error = std::current_exception();
                }
                if (!session) {
                    break;
                }
                if (error) {
                    // One file's failure is that file's: the others are still converted.
                    logger().e(QStringLiteral("批量转换失败: ") + file->path + QStringLiteral(": ") + describeError(error));
                    file->status = BatchFileStatus::failed;
                    emit session->changed();
                }
            }
            co_return done;
        }};
}

// Converts one file and records the outcome through applyResult(). A failure the service reports
// ends here as a failed file, while an exception passes to the loop in prepareRun(), which marks
// the file itself. The arguments are taken by value so that they last through the waits.
QCoro::Task<void> BatchConvertSession::convertOneFile(std::shared_ptr<BatchFile> file, QString outputPath, QString format)
{
    QPointer<BatchConvertSession> self(this);
    QStringList inputs;
    // The claim gets the paths of all listed files, not just this one, since the chosen folder may
    // be the one the inputs lie in.
    for (const auto& listed : files_) {
        inputs.append(listed->path);
    }
    auto claiming = claimFreeOutputName(outputPath, inputs);
    // The claim is held until this coroutine ends, which spans both the conversion and the
    // measuring of its output.
    const std::shared_ptr<OutputNameClaim> claim = co_await std::move(claiming);
    if (!self) {
        co_return;
    }
    if (!claim) {
        logger().w(QStringLiteral("批量转换没有可用的输出文件名: ") + outputPath);
        applyResult(file, false, std::nullopt);
        co_return;
    }
    bool success = false;
    QString written;
    if (config_.kind == BatchConvertKind::video) {
        VideoConvertOptions options;
        options.copyStreams = copyStreams_;
        options.stripMetadata = stripMetadata_;
        // Copied streams take neither setting. Otherwise exactly one is filled from the same
        // quality slider: a bit rate when useTargetBitrate_ is on, a CRF when it is off.
        if (!copyStreams_ && !useTargetBitrate_) {
            options.crf = batchQualityToCrf(quality_);
        }
        if (!copyStreams_ && useTargetBitrate_) {
            options.bitrateKbps = batchQualityToVideoBitrate(quality_);
        }
        auto call = services_.video.convertVideo(file->path, claim->path(), format, options);
        // From here to the test of the session below just locals are used, so the session may go
        // away during the call or the measuring.
        const auto reply = co_await std::move(call);
        success = reply.success();
        written = QString::fromStdString(reply.output_file());
    } else if (config_.kind == BatchConvertKind::audio) {
        std::optional<int> bitrate;
        // With copied streams the bit rate stays empty, as no quality applies to audio that is not
        // encoded again.
        if (!copyStreams_) {
            bitrate = batchQualityToAudioBitrate(quality_);
        }
        auto call = services_.video.convertAudio(format, bitrate, file->path, claim->path(), stripMetadata_, format);
        const auto reply = co_await std::move(call);
        success = reply.success();
        written = QString::fromStdString(reply.output_file());
    } else {
        auto call = services_.advanced.convertDocument(file->path, claim->path(), format);
        const auto reply = co_await std::move(call);
        success = reply.success();
        written = QString::fromStdString(reply.output_file());
    }
    // The size is read from the path in the reply. If that is empty or no file is there, the size
    // stays unknown but the file still counts as converted.
    std::optional<qint64> size;
    if (success) {
        QCoro::Task<std::optional<qint64>> measuring = runOnWorker([written]() -> std::optional<qint64> {
            const QFileInfo info(written);
            if (written.isEmpty() || !info.isFile()) {
                return std::nullopt;
            }
            return info.size();
        });
        size = co_await std::move(measuring);
    }
    if (!self) {
        co_return;
    }
    applyResult(file, success, size);
}

void BatchConvertSession::applyResult(const std::shared_ptr<BatchFile>& file, bool success, std::optional<qint64> size)
{
    file->status = success ? BatchFileStatus::completed : BatchFileStatus::failed;
    // A failed file never carries a size, whatever the caller passes.
    file->resultSize = success ? size : std::nullopt;
    emit changed();
}

void BatchConvertSession::cancelProcessing()
{
    // Acts on a running conversion alone, so a second press while cancelling neither repeats the
    // request nor the warning.
    if (run_->status().phase != ToolRunPhase::running) {
        return;
    }
    run_->cancel();
    feedback_.warning(tolvane::tr(QStringLiteral("feedback.cancelling"), QStringLiteral("正在取消，当前文件处理完成后停止")));
}

// Puts each file back to pending but keeps the list; with hasResults_ cleared, changed() offers
// the run again if there are files.
void BatchConvertSession::resetResults()
{
    hasResults_ = false;
    for (const auto& file : files_) {
        file->status = BatchFileStatus::pending;
        file->resultSize.reset();
    }
    emit changed();
}

// Counts from the states of the files, so files a cancelled run did not reach appear in neither
// number. A cancel is told as such even when nothing failed; otherwise one failure is enough for
// the warning: 2 converted and 1 failed gives the summary, 3 converted and none failed gives the
// success message.
void BatchConvertSession::showCompletionFeedback(bool cancelled)
{
    int failed = 0;
    int completed = 0;
    for (const auto& file : files_) {
        failed += file->status == BatchFileStatus::failed ? 1 : 0;
        completed += file->status == BatchFileStatus::completed ? 1 : 0;
    }
    const TrArgs counts{{QStringLiteral("completed"), completed}, {QStringLiteral("failed"), failed}};
    if (cancelled) {
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.batch_cancelled_summary"),
                                      QStringLiteral("已取消批量转换：{completed} 成功，{failed} 失败"), counts));
    } else if (failed == 0) {
        feedback_.success(tolvane::tr(QStringLiteral("all_completed"), QStringLiteral("全部 {count} 个文件转换成功"),
                                      {{QStringLiteral("count"), completed}}));
    } else {
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.batch_summary"),
                                      QStringLiteral("转换完成：{completed} 成功，{failed} 失败"), counts));
    }
}

}  // namespace tolvane

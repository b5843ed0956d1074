#include "features/video/presentation/pages/video_info/video_info_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/tool_facades/video_grpc_service.h"
#include "features/video/domain/video_format_utils.h"

#include "core/async/run_on_worker.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace tolvane {

using namespace video_text;
using namespace video_tools;
namespace vd = brivanta::facade::video;

namespace {

const QString kSummarySeparator = QStringLiteral(" | ");

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("VideoInfoPage"));
    return log;
}

struct FileStatus {
    bool regularFile = false;
    qint64 size = 0;
};

// A missing entry is simply not a regular file; any other failed query is an error of its own.
FileStatus readFileStatus(const QString& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path entry(path.toStdU16String());
    const fs::file_status status = fs::status(entry, error);
    if (error && status.type() != fs::file_type::not_found) {
        throw std::system_error(error);
    }
    if (status.type() != fs::file_type::regular) {
        return {};
    }
    const auto size = fs::file_size(entry, error);
    if (error) {
        throw std::system_error(error);
    }
    return {true, qint64(size)};
}

// Free of the page: the check may outlive it.
QCoro::Task<std::optional<QString>> refuseUnreadable(QString path)
{
    std::optional<QString> failure;
    FileStatus status;
    try {
        auto reading = runOnWorker([path] { return readFileStatus(path); });
        status = co_await std::move(reading);
    } catch (const std::exception& raised) {
        failure = QString::fromLocal8Bit(raised.what());
    }
    if (failure) {
        // The system's words are English whatever the language: the log keeps them, the screen
        // gets the tables' words for a file that could not be read.
        logger().w(QStringLiteral("file status unreadable: ") + *failure);
        co_return withArg("file.read.io_failed", "读取 {name} 时出错", "name", QFileInfo(path).fileName());
    }
    if (!status.regularFile) {
        co_return t("video_tools.feedback.file_unavailable", "Unable to read file information");
    }
    co_return std::nullopt;
}

// A reply without information is a failure in the reply's words, else "Failed to get
// information"; a failure thrown on the way names its reason after those words.
QCoro::Task<OneFileReply> askInfo(VideoGrpcService& service, QString input)
{
    std::optional<QString> thrown;
    vd::GetVideoInfoResponse reply;
    try {
        auto asking = service.getVideoInfo(input);
        reply = co_await std::move(asking);
    } catch (...) {
        thrown = ToolRunBase::thrownReason(std::current_exception());
    }
    if (thrown) {
        co_return OneFileReply{.error = withArg("video_tools.feedback.info_failed_with_error", "Failed to get information: {error}",
                                                "error", *thrown)};
    }
    if (!reply.success() || !reply.has_info()) {
        co_return OneFileReply{.error = reply.has_error() ? std::optional(safePublicMessage(reply.error())) : std::nullopt};
    }
    co_return OneFileReply{.success = true, .detail = reply.info()};
}

}  // namespace

VideoInfoPage::VideoInfoPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent)
{
    const ColorFn accent = [](const ThemeData& theme) { return statusVisualOf(theme).info; };
    const VideoToolTexts texts{t("video_tools.info.title", "Basic video information"),
                               t("video_tools.info.description",
                                 "View detailed encoding information, including video streams, audio streams, and metadata"),
                               QStringLiteral("info"), t("video_tools.info.fetch_info", "Get information"),
                               QStringLiteral("info"), t("video_tools.common.select_video_file", "Select video file")};
    VideoRunWords words;
    words.failed = {"video_tools.feedback.info_failed_with_error", "Failed to get information: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_info"), texts, accent, words, context.onBack);
    tool.extensions.append(QStringLiteral("webm"));
    tool.runTexts.glyph = QStringLiteral("info_outline");
    // Nothing to cancel: the overlay waits for the answer, which writes nothing.
    tool.cancel = ToolRunCancel::none;
    // A reply's own reason is shown as it is; the call words a thrown one.
    tool.failureText = {};
    tool.unknownError = t("video_tools.feedback.info_failed", "Failed to get information");
    tool.end.successFeedback = {};
    tool.check = refuseUnreadable;
    tool.taken = [this](const QString&) { info_.reset(); };
    tool.body = videoBlocks({.texts = texts,
                             .file = [this](ToolFileInput::Options&, VideoChosenFile& chosen) { showFullPath(chosen); },
                             .info = [this] { return buildSummary(); },
                             .settings = [this] { return buildSettings(); },
                             .update = [this] { showInfo(); }});
    tool.call = [&service = context.service](const QString&) -> std::optional<OneFileCall> {
        return [&service](QString input, ToolRunContext) { return askInfo(service, std::move(input)); };
    };
    // A failure keeps the information shown before.
    tool.end.ended = [this](const ToolRunState<OneFileReply>& state) {
        if (state.status.phase == ToolRunPhase::done) {
            info_ = std::any_cast<vd::VideoInfo>(state.result->detail);
            refresh();
        }
    };
    declare(std::move(tool));
}

void VideoInfoPage::showFullPath(VideoChosenFile& chosen) const
{
    chosen.name = chosenFile().value_or(QString());
    if (chosenSize()) {
        chosen.detail = video_tools::formatFileSize(*chosenSize());
    }
}

QStringList VideoInfoPage::summaryFacts() const
{
    QStringList parts;
    const vd::VideoStreamInfo& video = info_->video();
    if (video.width() > 0 && video.height() > 0) {
        parts.append(QString::number(video.width()) + QStringLiteral("×") + QString::number(video.height()));
    }
    if (!video.codec().empty()) {
        parts.append(QString::fromStdString(video.codec()).toUpper());
    }
    return parts;
}

QString VideoInfoPage::audioSummary() const
{
    if (info_->audio().codec().empty()) {
        return {};
    }
    return withArg("video_tools.info.audio_codec_summary", "Audio: {codec}", "codec",
                   QString::fromStdString(info_->audio().codec()).toUpper());
}

QString VideoInfoPage::summaryText() const
{
    if (!info_) {
        return {};
    }
    QStringList parts = summaryFacts();
    if (const QString audio = audioSummary(); !audio.isEmpty()) {
        parts.append(audio);
    }
    return parts.join(kSummarySeparator);
}

QList<QPair<QString, QString>> VideoInfoPage::detailRows() const
{
    QList<QPair<QString, QString>> rows;
    if (!info_) {
        return rows;
    }
    rows.append({t("video_tools.info.video_stream", "Video stream"), QString()});
    if (info_->has_video()) {
        const auto& v = info_->video();
        rows.append({t("video_tools.info.codec_format", "Codec format"), QString::fromStdString(v.codec()).toUpper()});
        if (v.width() > 0 && v.height() > 0) {
            rows.append({t("video_tools.info.resolution", "Resolution"),
                         QString::number(v.width()) + QStringLiteral(" × ") + QString::number(v.height())});
        }
        if (v.fps() > 0) {
            rows.append({t("video_tools.info.fps", "Frame rate"), formatFixed(v.fps(), 2) + QStringLiteral(" fps")});
        }
        if (v.bitrate() > 0) {
            rows.append({t("video_tools.info.video_bitrate", "Video bitrate"), formatBitrate(v.bitrate())});
        }
    } else {
        rows.append({t("video_tools.info.no_video_stream", "No video stream"), QString()});
    }
    rows.append({t("video_tools.info.audio_stream", "Audio stream"), QString()});
    if (info_->has_audio()) {
        const auto& a = info_->audio();
        rows.append({t("video_tools.info.codec_format", "Codec format"), QString::fromStdString(a.codec()).toUpper()});
        if (a.channels() > 0) {
            rows.append({t("video_tools.info.channels", "Channels"),
                         withArg("video_tools.info.channels_value", "{count} channels", "count", QString::number(a.channels()))});
        }
        if (a.sample_rate() > 0) {
            rows.append({t("video_tools.info.sample_rate", "Sample rate"), formatRatio(a.sample_rate(), 1000, 1) + QStringLiteral(" kHz")});
        }
        if (a.bitrate() > 0) {
            rows.append({t("video_tools.info.audio_bitrate", "Audio bitrate"), formatBitrate(a.bitrate())});
        }
    } else {
        rows.append({t("video_tools.info.no_audio_stream", "No audio stream"), QString()});
    }
    rows.append({t("video_tools.info.file_info", "File information"), QString()});
    rows.append({t("video_tools.info.size", "Size"), video_tools::formatFileSize(info_->file_size())});
    if (info_->has_duration()) {
        const qint64 millis = std::llround(info_->duration().nanos() / 1000000.0);
        const auto span = std::chrono::seconds(info_->duration().seconds()) + std::chrono::milliseconds(millis);
        rows.append({t("video_tools.info.duration", "Duration"), formatDurationCompact(span)});
    }
    rows.append({t("video_tools.info.path", "Path"), QString::fromStdString(info_->file_path())});
    return rows;
}

QWidget* VideoInfoPage::buildDetails()
{
    // Every row a report may have, in its order; each report shows those it fills.
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 8);
    views_.rows.clear();
    const auto heading = [&](const char* key, const char* fallback) {
        // Its own gap above it, as the row of a section's title has.
        auto* holder = new QWidget;
        columnLayout(holder, {0, 8, 0, 0}, 0)->addWidget(themedLabel(t(key, fallback), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
        column->addWidget(holder);
        views_.rows.append({holder, nullptr});
    };
    const auto hint = [&](const char* key, const char* fallback) {
        auto* text = themedLabel(t(key, fallback), sizeLook(13, 400, onSurfaceVariant()));
        QFont font = text->font();
        font.setItalic(true);
        text->setFont(font);
        column->addWidget(text);
        views_.rows.append({text, nullptr});
    };
    const auto pair = [&](const char* key, const char* fallback, bool mono = false) {
        auto* holder = new QWidget;
        auto* row = rowLayout(holder, {0, 0, 0, 0}, 12);
        row->addWidget(themedLabel(t(key, fallback), sizeLook(13, 400, onSurfaceVariant())), 2);
        auto* shown = themedLabel(QString(), sizeLook(13, 500, onSurface()));
        if (mono) {
            QFont font = shown->font();
            font.setFamily(QStringLiteral("monospace"));
            shown->setFont(font);
        }
        row->addWidget(shown, 5);
        column->addWidget(holder);
        views_.rows.append({holder, shown});
    };
    heading("video_tools.info.video_stream", "Video stream");
    pair("video_tools.info.codec_format", "Codec format");
    pair("video_tools.info.resolution", "Resolution");
    pair("video_tools.info.fps", "Frame rate");
    pair("video_tools.info.video_bitrate", "Video bitrate");
    hint("video_tools.info.no_video_stream", "No video stream");
    heading("video_tools.info.audio_stream", "Audio stream");
    pair("video_tools.info.codec_format", "Codec format");
    pair("video_tools.info.channels", "Channels");
    pair("video_tools.info.sample_rate", "Sample rate");
    pair("video_tools.info.audio_bitrate", "Audio bitrate");
    hint("video_tools.info.no_audio_stream", "No audio stream");
    heading("video_tools.info.file_info", "File information");
    pair("video_tools.info.size", "Size");
    pair("video_tools.info.duration", "Duration");
    pair("video_tools.info.path", "Path", true);
    return box;
}

void VideoInfoPage::showDetails()
{
    // The value of each row of buildDetails(), none for a row the report leaves out; the headings
    // stand with any report.
    QList<std::optional<QString>> values;
    const bool video = info_->has_video();
    const bool audio = info_->has_audio();
    const auto& v = info_->video();
    const auto& a = info_->audio();
    const auto when = [](bool shown, QString value) { return shown ? std::optional<QString>(std::move(value)) : std::nullopt; };
    values << QString();
    values << when(video, QString::fromStdString(v.codec()).toUpper());
    values << when(video && v.width() > 0 && v.height() > 0, QString::number(v.width()) + QStringLiteral(" × ") + QString::number(v.height()));
    values << when(video && v.fps() > 0, formatFixed(v.fps(), 2) + QStringLiteral(" fps"));
    values << when(video && v.bitrate() > 0, formatBitrate(v.bitrate()));
    values << when(!video, QString());
    values << QString();
    values << when(audio, QString::fromStdString(a.codec()).toUpper());
    values << when(audio && a.channels() > 0, withArg("video_tools.info.channels_value", "{count} channels", "count", QString::number(a.channels())));
    values << when(audio && a.sample_rate() > 0, formatRatio(a.sample_rate(), 1000, 1) + QStringLiteral(" kHz"));
    values << when(audio && a.bitrate() > 0, formatBitrate(a.bitrate()));
    values << when(!audio, QString());
    values << QString();
    values << video_tools::formatFileSize(info_->file_size());
    std::optional<QString> duration;
    if (info_->has_duration()) {
        const qint64 millis = std::llround(info_->duration().nanos() / 1000000.0);
        const auto span = std::chrono::seconds(info_->duration().seconds()) + std::chrono::milliseconds(millis);
        duration = formatDurationCompact(span);
    }
    values << duration;
    values << QString::fromStdString(info_->file_path());
    for (qsizetype i = 0; i < views_.rows.size() && i < values.size(); ++i) {
        views_.rows[i].row->setVisible(values[i].has_value());
        if (views_.rows[i].value && values[i]) {
            views_.rows[i].value->setText(*values[i]);
        }
    }
}

QWidget* VideoInfoPage::buildSummary()
{
    auto* box = new TintedBox([](const ThemeData& th) { return statusVisualOf(th).infoSurface; }, 10);
    views_.summary = box;
    auto* line = columnLayout(box, {12, 10, 12, 10});
    // The stream's facts are data; the audio part is a text of the tables on its own label, so that
    // a language switch sets it again (a text composed of both would stay in the old language).
    auto* row = rowLayout(0);
    const TextLookFn look = styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600);
    views_.facts = themedLabel(QString(), look, QStringLiteral("video_info_summary"));
    views_.facts->setTextFormat(Qt::PlainText);
    row->addWidget(views_.facts);
    views_.audio = themedLabel(QString(), look, QStringLiteral("video_info_summary_audio"));
    views_.audio->setTextFormat(Qt::PlainText);
    row->addWidget(views_.audio);
    row->addStretch(1);
    line->addLayout(row);
    return box;
}

QWidget* VideoInfoPage::buildSettings()
{
    // The details once a report came, the stand-in before.
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 0);
    views_.details = buildDetails();
    column->addWidget(views_.details);
    views_.placeholder = selectVideoFirstPlaceholder(QStringLiteral("info"), t("video_tools.common.select_video_first", "Select a video file first"));
    column->addWidget(views_.placeholder);
    return panel;
}

void VideoInfoPage::showInfo()
{
    if (!views_.summary) {
        return;
    }
    const bool known = info_.has_value();
    views_.summary->setVisible(known);
    views_.details->setVisible(known);
    views_.placeholder->setVisible(!known);
    if (!known) {
        return;
    }
    const QStringList facts = summaryFacts();
    const QString audio = audioSummary();
    views_.facts->setVisible(!facts.isEmpty());
    views_.facts->setText(facts.join(kSummarySeparator) + (audio.isEmpty() ? QString() : kSummarySeparator));
    views_.audio->setVisible(!audio.isEmpty());
    views_.audio->setText(audio);
    showDetails();
}

}  // namespace tolvane

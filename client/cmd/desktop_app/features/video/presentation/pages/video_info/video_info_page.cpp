/*
 * Fetches a report on one video and shows it as a short summary and a table of details. A chosen
 * path first passes a file check on a worker thread; the call then returns the report inside the
 * reply, and the end callback stores it in info_. The widgets are built once and bound to info_,
 * so a refresh fills, shows or hides them. The detail rows come from one static table, which
 * serves both the widgets and detailRows().
 */
#include "features/video/presentation/pages/video_info/video_info_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/tool_facades/video_grpc_service.h"
#include "features/video/domain/video_format_utils.h"

#include "core/async/run_on_worker.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>

#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

namespace tolvane {

using namespace video_text;
using namespace video_tools;
namespace vd = brivanta::facade::video;

namespace {

const QString kSummarySeparator = QStringLiteral(" | ");

const TaggedLogger& logger()
{
    // Built on first use, which avoids depending on the order in which static objects are set up
    // at program start.
    static const TaggedLogger log(QStringLiteral("VideoInfoPage"));
    return log;
}

// The defaults describe anything that is not a regular file, so returning {} is enough for that
// case.
struct FileStatus {
    bool regularFile = false;
    qint64 size = 0;
};

// A missing entry is simply not a regular file; any other failed query is an error of its own.
FileStatus readFileStatus(const QString& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Going through UTF-16 keeps names with non-Latin letters intact, whatever 8-bit encoding the
    // system uses.
    const fs::path entry(path.toStdU16String());
    const fs::file_status status = fs::status(entry, error);
    // A missing entry can set the error code as well as the not_found type, so the code alone
    // would turn it into an exception.
    if (error && status.type() != fs::file_type::not_found) {
        throw std::system_error(error);
    }
    if (status.type() != fs::file_type::regular) {
        return {};
    }
    // This is a second query, so it can still fail when the file disappears after status() has
    // seen it.
    const auto size = fs::file_size(entry, error);
    if (error) {
        throw std::system_error(error);
    }
    return {true, qint64(size)};
}

// Free of the page: the check may outlive it.
QCoro::Task<std::optional<QString>> refuseUnreadable(QString path)
{
    // The handler below just notes the reason; the answer is given after it. An empty optional at
    // the end means the file is accepted.
    std::optional<QString> failure;
    FileStatus status;
    try {
        // Asking the file system can block, for instance on a network drive, so it runs off the UI
        // thread. The lambda has its own copy of the path, and an exception raised in it is
        // expected to surface at the co_await.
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
    // Missing entries and folders both end here, as neither is a regular file.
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
        // current_exception() has to be read inside the handler, as outside it there is no
        // exception to name.
        thrown = ToolRunBase::thrownReason(std::current_exception());
    }
    if (thrown) {
        co_return OneFileReply{.error = withArg("video_tools.feedback.info_failed_with_error", "Failed to get information: {error}",
                                                "error", *thrown)};
    }
    // A reply that claims success but carries no information also counts as a failure, so a
    // successful reply has a report in it.
    if (!reply.success() || !reply.has_info()) {
        // With no error in the reply the field stays empty, which leaves the wording to the
        // unknownError text set in the constructor.
        co_return OneFileReply{.error = reply.has_error() ? std::optional(safePublicMessage(reply.error())) : std::nullopt};
    }
    // The report is stored as a vd::VideoInfo, the exact type the end callback casts back to.
    // Change the two together.
    co_return OneFileReply{.success = true, .detail = reply.info()};
}

// One row of the details: a section's title, a figure of the report with its label, or the hint
// that the report has no such stream.
struct DetailRow {
    // The kind picks the widget in buildDetails(); whether the row appears depends on value alone.
    enum class Kind { heading, figure, hint };
    Kind kind;
    const char* key;
    const char* fallback;
    // A figure's value, or an empty text where a hint stands; none leaves the row out. A heading
    // has none and stands with any report.
    std::function<std::optional<QString>(const vd::VideoInfo&)> value;
    // Last and defaulted, so the rows leave it out except for the path.
    bool mono = false;
};

std::optional<QString> when(bool shown, QString value)
{
    // The value is an argument, so it is worked out even when shown is false. The callers can
    // afford that because protobuf getters return a default message for an unset field: with no
    // video stream the codec reads as empty text and is then dropped.
    return shown ? std::optional<QString>(std::move(value)) : std::nullopt;
}

QString upper(const std::string& text)
{
    return QString::fromStdString(text).toUpper();
}

// Every row a report may have, in its order; each report shows those it fills.
const QList<DetailRow>& detailTable()
{
    using Kind = DetailRow::Kind;
    using Info = vd::VideoInfo;
    // Static storage matters here: buildDetails() keeps references to these rows in bindings that
    // live on after it returns.
    static const QList<DetailRow> rows = {
        {Kind::heading, "video_tools.info.video_stream", "Video stream", {}},
        {Kind::figure, "video_tools.info.codec_format", "Codec format",
         [](const Info& i) { return when(i.has_video(), upper(i.video().codec())); }},
        {Kind::figure, "video_tools.info.resolution", "Resolution",
         [](const Info& i) {
             const auto& v = i.video();
             // A single zero side hides the row, so a half-known size such as 1920 × 0 is not
             // shown.
             return when(i.has_video() && v.width() > 0 && v.height() > 0,
                         QString::number(v.width()) + QStringLiteral(" × ") + QString::number(v.height()));
         }},
        {Kind::figure, "video_tools.info.fps", "Frame rate",
         [](const Info& i) { return when(i.has_video() && i.video().fps() > 0, formatFixed(i.video().fps(), 2) + QStringLiteral(" fps")); }},
        {Kind::figure, "video_tools.info.video_bitrate", "Video bitrate",
         [](const Info& i) { return when(i.has_video() && i.video().bitrate() > 0, formatBitrate(i.video().bitrate())); }},
        {Kind::hint, "video_tools.info.no_video_stream", "No video stream", [](const Info& i) { return when(!i.has_video(), QString()); }},
        {Kind::heading, "video_tools.info.audio_stream", "Audio stream", {}},
        {Kind::figure, "video_tools.info.codec_format", "Codec format",
         [](const Info& i) { return when(i.has_audio(), upper(i.audio().codec())); }},
        {Kind::figure, "video_tools.info.channels", "Channels",
         [](const Info& i) {
             return when(i.has_audio() && i.audio().channels() > 0,
                         withArg("video_tools.info.channels_value", "{count} channels", "count", QString::number(i.audio().channels())));
         }},
        {Kind::figure, "video_tools.info.sample_rate", "Sample rate",
         [](const Info& i) {
             // The rate arrives in hertz and is divided by 1000 to one decimal: 44100 reads as
             // 44.1 kHz.
             return when(i.has_audio() && i.audio().sample_rate() > 0, formatRatio(i.audio().sample_rate(), 1000, 1) + QStringLiteral(" kHz"));
         }},
        {Kind::figure, "video_tools.info.audio_bitrate", "Audio bitrate",
         [](const Info& i) { return when(i.has_audio() && i.audio().bitrate() > 0, formatBitrate(i.audio().bitrate())); }},
        {Kind::hint, "video_tools.info.no_audio_stream", "No audio stream", [](const Info& i) { return when(!i.has_audio(), QString()); }},
        {Kind::heading, "video_tools.info.file_info", "File information", {}},
        {Kind::figure, "video_tools.info.size", "Size", [](const Info& i) { return when(true, video_tools::formatFileSize(i.file_size())); }},
        {Kind::figure, "video_tools.info.duration", "Duration",
         [](const Info& i) {
             // Dividing by a floating-point number keeps the fraction for rounding: 345,600,000 ns
             // becomes 346 ms. At 999,999,999 ns the result is 1000 ms, which the sum below
             // carries into the next full second.
             const qint64 millis = std::llround(i.duration().nanos() / 1000000.0);
             const auto span = std::chrono::seconds(i.duration().seconds()) + std::chrono::milliseconds(millis);
             // An unset duration reads as zero above and is dropped here, so the row is absent
             // rather than showing a zero length.
             return when(i.has_duration(), formatDurationCompact(span));
         }},
        {Kind::figure, "video_tools.info.path", "Path", [](const Info& i) { return when(true, QString::fromStdString(i.file_path())); }, true},
    };
    return rows;
}

std::optional<QString> valueOf(const DetailRow& row, const vd::VideoInfo& info)
{
    // A heading has no function and gets an empty text, not an empty optional. The difference
    // counts, since an empty optional would hide the row.
    return row.value ? row.value(info) : QString();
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
    // Added to this tool's own list, so this page takes webm on top of the shared extensions.
    tool.extensions.append(QStringLiteral("webm"));
    tool.runTexts.glyph = QStringLiteral("info_outline");
    // Nothing to cancel: the overlay waits for the answer, which writes nothing.
    tool.cancel = ToolRunCancel::none;
    // A reply's own reason is shown as it is; the call words a thrown one.
    tool.failureText = {};
    tool.unknownError = t("video_tools.feedback.info_failed", "Failed to get information");
    tool.end.successFeedback = {};
    tool.check = refuseUnreadable;
    // A newly taken file drops the old report at once, so figures of the former file do not stand
    // under the new name.
    tool.taken = [this](const QString&) { info_.reset(); };
    tool.body = videoBlocks({.texts = texts,
                             .file = [this](ToolFileInput::Options&, VideoChosenFile& chosen) { showFullPath(chosen); },
                             .info = [this] { return buildSummary(); },
                             .settings = [this] { return buildSettings(); }});
    tool.call = [&service = context.service](const QString&) -> std::optional<OneFileCall> {
        // This lambda returns askInfo()'s task and is no coroutine itself. The input moves into
        // askInfo()'s own frame, so the task needs neither this closure nor the page, just the
        // service.
        return [&service](QString input, ToolRunContext) { return askInfo(service, std::move(input)); };
    };
    // A failure keeps the information shown before.
    tool.end.ended = [this](const ToolRunState<OneFileReply>& state) {
        // The result is read in the done phase alone, where askInfo() has filled the detail.
        // any_cast throws if the stored type is any other.
        if (state.status.phase == ToolRunPhase::done) {
            info_ = std::any_cast<vd::VideoInfo>(state.result->detail);
            refresh();
        }
    };
    declare(std::move(tool));
}

void VideoInfoPage::showFullPath(VideoChosenFile& chosen) const
{
    // The name normally shown is replaced by the whole chosen path. The detail is overwritten just
    // when a size is known, and otherwise stays as it came.
    chosen.name = chosenFile().value_or(QString());
    if (chosenSize()) {
        chosen.detail = video_tools::formatFileSize(*chosenSize());
    }
}

QStringList VideoInfoPage::summaryFacts() const
{
    QStringList parts;
    if (!info_) {
        return parts;
    }
    // No test for a video stream is needed: an unset one reads as zero sizes and an empty codec,
    // and the tests below skip those. A 1920×1080 file in h264 gives "1920×1080" and "H264".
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
    // A missing audio stream has an empty codec too, so this covers both cases. Empty text is the
    // signal on which callers leave the part out.
    if (!info_ || info_->audio().codec().empty()) {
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
    // Just the filled parts are joined, so no separator is left hanging: a file with sound alone
    // gives the audio part by itself.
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
    // Walks the same table through the same valueOf() as buildDetails(), so the list matches the
    // visible rows in content and order. Headings come out as pairs with an empty second text.
    for (const DetailRow& row : detailTable()) {
        if (const std::optional<QString> value = valueOf(row, *info_)) {
            rows.append({t(row.key, row.fallback), *value});
        }
    }
    return rows;
}

QWidget* VideoInfoPage::buildDetails()
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 8);
    bindShown(box, updates(), [this] { return info_.has_value(); });
    // A widget is made for each row of the table, whatever the report holds; the bindings then
    // decide which are visible. A new report therefore needs no rebuilding.
    for (const DetailRow& detail : detailTable()) {
        // Capturing detail by reference is sound beyond the loop because it names an element of
        // the static table, not a local copy. info_ is read anew at each evaluation.
        const auto value = [this, &detail] { return info_ ? valueOf(detail, *info_) : std::nullopt; };
        QWidget* row = nullptr;
        switch (detail.kind) {
        case DetailRow::Kind::heading:
            // Its own gap above it, as the row of a section's title has.
            row = new QWidget;
            columnLayout(row, {0, 8, 0, 0}, 0)
                ->addWidget(themedLabel(t(detail.key, detail.fallback), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
            break;
        case DetailRow::Kind::hint: {
            QLabel* text = themedLabel(t(detail.key, detail.fallback), sizeLook(13, 400, onSurfaceVariant()));
            QFont font = text->font();
            font.setItalic(true);
            text->setFont(font);
            row = text;
            break;
        }
        case DetailRow::Kind::figure: {
            row = new QWidget;
            auto* line = rowLayout(row, {0, 0, 0, 0}, 12);
            // Every figure row has its own layout, so the shared 2 to 5 split is what lines the
            // values up in a column.
            line->addWidget(themedLabel(t(detail.key, detail.fallback), sizeLook(13, 400, onSurfaceVariant())), 2);
            QLabel* shown = themedLabel(QString(), sizeLook(13, 500, onSurface()));
            if (detail.mono) {
                QFont font = shown->font();
                font.setFamily(QStringLiteral("monospace"));
                shown->setFont(font);
            }
            // A row without a value still has this binding, so the missing value becomes empty
            // text instead of being dereferenced.
            bindText(shown, updates(), [value] { return value().value_or(QString()); });
            line->addWidget(shown, 5);
            break;
        }
        }
        // Without an audio stream, the audio figures give no value and hide, while the hint gives
        // an empty text and appears. Before any report, all rows count as absent.
        bindShown(row, updates(), [value] { return value().has_value(); });
        column->addWidget(row);
    }
    return box;
}

QWidget* VideoInfoPage::buildSummary()
{
    auto* box = new TintedBox([](const ThemeData& th) { return statusVisualOf(th).infoSurface; }, 10);
    bindShown(box, updates(), [this] { return info_.has_value(); });
    auto* line = columnLayout(box, {12, 10, 12, 10});
    // The stream's facts are data; the audio part is a text of the tables on its own label, so that
    // a language switch sets it again (a text composed of both would stay in the old language).
    auto* row = rowLayout(0);
    const TextLookFn look = styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600);
    QLabel* facts = themedLabel(QString(), look, QStringLiteral("video_info_summary"));
    bindText(facts, updates(), [this] {
        // The separator belongs to the facts label because the audio part is a separate one:
        // "1920×1080 | H264 | " is followed by "Audio: AAC". Without audio it is left off.
        return summaryFacts().join(kSummarySeparator) + (audioSummary().isEmpty() ? QString() : kSummarySeparator);
    });
    // Hiding the label when there are no facts also hides the separator, which would otherwise
    // stand alone before the audio part.
    bindShown(facts, updates(), [this] { return !summaryFacts().isEmpty(); });
    row->addWidget(facts);
    QLabel* audio = themedLabel(QString(), look, QStringLiteral("video_info_summary_audio"));
    bindText(audio, updates(), [this] { return audioSummary(); });
    bindShown(audio, updates(), [this] { return !audioSummary().isEmpty(); });
    row->addWidget(audio);
    // The stretch takes up the spare width, so the two labels stay side by side on the left and
    // read as one line.
    row->addStretch(1);
    line->addLayout(row);
    return box;
}

QWidget* VideoInfoPage::buildSettings()
{
    // The details once a report came, the stand-in before.
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 0);
    column->addWidget(buildDetails());
    QWidget* placeholder = selectVideoFirstPlaceholder(QStringLiteral("info"), t("video_tools.common.select_video_first", "Select a video file first"));
    // The opposite of the condition in buildDetails(), so either the details or the placeholder
    // shows, not both.
    bindShown(placeholder, updates(), [this] { return !info_; });
    column->addWidget(placeholder);
    return panel;
}

}  // namespace tolvane

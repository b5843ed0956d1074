/*
 * Turns a quick tool's id into a ready one-file tool: a card with its texts, glyph, accepted files
 * and options, plus the work that makes one service call for a file. The branch for the id fills a
 * QuickTool through base(), attaches a settings builder if the tool has options, and passes both
 * to the local helper that joins card, work and back action. Option values sit in a shared pointer
 * held by the settings builder, the editor's callbacks and the work, so a run uses whatever the
 * editor last reported. Replies of the service are reduced to a OneFileReply by resultOf().
 */
#include "features/video/presentation/pages/full/video_quick_tools.h"

#include "features/video/presentation/pages/full/video_option_editors.h"

#include "core/tool_facades/video_grpc_service.h"
#include "features/video/data/video_grpc_service_ops.h"

#include "core/tool_pages/one_file_card_body.h"

#include "core/i18n/tr_literal.h"
#include "core/services/error_record.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QFileInfo>

#include <memory>

namespace tolvane {

namespace {

// Works for reply types that share success, has_error and error but name their output differently,
// which is why the path comes from the caller. The path is filled in on failure too, so success
// has to be checked before written is relied on. The error text passes through safePublicMessage()
// and stays at its default when the reply carries no error.
template <class Response>
OneFileReply resultOf(const Response& reply, const QString& path)
{
    OneFileReply result;
    result.success = reply.success();
    result.written = path;
    if (reply.has_error()) {
        result.error = safePublicMessage(reply.error());
    }
    return result;
}

template <class Response>
OneFileReply resultOf(const Response& reply)
{
    // Takes the path the service reports, which need not be the one that was asked for.
    return resultOf(reply, QString::fromStdString(reply.output_file()));
}

// Wraps one call returning a reply with `success`, `error` and `output_file`.
template <class Call>
OneFileStep step(Call call)
{
    // Both paths are taken by value so that the coroutine frame owns them while it is suspended;
    // references could dangle by the time the reply arrives. The call itself is made before the
    // wait, and only its reply is awaited.
    return [call](QString in, QString out) -> QCoro::Task<OneFileReply> {
        auto running = call(in, out);
        co_return resultOf(co_await std::move(running));
    };
}

// The card of a quick tool and its declaration, its settings and call set by the tool.
struct QuickTool {
    // Both halves are moved out together when the tool is declared, so anything added to the card
    // must be set before that.
    OneFileTool tool;
    OneFileCard card;
};

// Fills only what the tools have in common: tool.call and card.settings are left unset for the
// branch to add. The texts are looked up here, at the time of the call, with the literal passed
// beside each key. An accent of {} is an empty ColorFn, and an outputExtension of nullopt means
// the tool names no extension of its own.
QuickTool base(const QString& id, const char* titleKey, const char* title, const char* descKey, const char* desc,
               const char* glyph, ColorFn accent, QStringList accepted, const char* actionKey,
               const char* action, std::optional<QString> outputExtension)
{
    return {.tool = {.key = id, .extensions = std::move(accepted)},
            .card = {.title = t(titleKey, title),
                     .description = t(descKey, desc),
                     .glyph = QString::fromLatin1(glyph),
                     .accent = accent,
                     .action = t(actionKey, action),
                     .outputExtension = std::move(outputExtension)}};
}

// These defaults are both what the editor first shows and what is sent if the user changes
// nothing, since the editor reports changes only.
struct ThumbnailValues {
    double seconds = 0.0;
    int width = 320;
    int height = 240;
};

struct FramesValues {
    int fps = 1;
    QString format = QStringLiteral("png");
};

// Unlike the other editors, bitrateOptions() is given no initial values and starts at 2000 and 128
// by itself. These defaults must equal those numbers, or an untouched editor would show one rate
// while the run sends another.
struct BitrateValues {
    int video = 2000;
    int audio = 128;
};

// Optional because the editor reports a side as absent when its text is not a number.
struct SizeValues {
    std::optional<int> width = 1280;
    std::optional<int> height = 720;
};

}  // namespace

std::optional<OneFileTool> videoQuickTool(const QString& id, VideoGrpcService& service, std::function<void()> back)
{
    // Moves the caller's back action out through the reference, so it can be used once per call of
    // videoQuickTool(); each branch returns its result straight away. Both parts of the QuickTool
    // are moved as well, which leaves nothing to adjust afterwards.
    const auto declared = [&back](QuickTool quick, OneFileStep work) {
        quick.tool.call = stepCall(std::move(work));
        return onFileCard(std::move(quick.tool), std::move(quick.card), std::move(back));
    };
    // The work closures copy this pointer and run long after this function has returned, so the
    // service must outlive the returned tool.
    VideoGrpcService* svc = &service;
    const ColorFn primary = schemeColorOf(&ColorScheme::primary);
    const ColorFn secondary = schemeColorOf(&ColorScheme::secondary);
    const ColorFn tertiary = tertiaryOrSecondary;
    // base() takes its list by value and moves from that copy, so this one stays intact. Tools
    // that accept fewer formats spell out their own list.
    const QStringList five{"mp4", "avi", "mkv", "mov", "flv"};

    if (id == u"compress") {
        auto c = base(id, "video_tools.full.compress_page_title", "Video compression", "video_tools.full.compress_page_desc",
                      "Compress video to reduce size", "compress", {}, QStringList{"mp4", "avi", "mkv"},
                      "video_tools.full.compress", "Compress", std::nullopt);
        // The Ops wrapper is a temporary built for each run and destroyed as soon as the task is
        // returned, before step() awaits it; the task therefore must not depend on the wrapper,
        // only on the service behind it.
        return declared(std::move(c), step([svc](QString in, QString out) { return VideoGrpcServiceOps(*svc).transcodeCompress(in, out); }));
    }
    if (id == u"gif_preview") {
        auto c = base(id, "video_tools.full.gif_preview", "GIF 预览", "video_tools.full.gif_preview_page_desc",
                      "将视频片段转换为 GIF", "gif", tertiary, QStringList{"mp4", "avi", "mov"}, "video_tools.full.generate_gif",
                      "生成 GIF", QStringLiteral("gif"));
        // There are no settings here, so the same fixed numbers go out with each run.
        return declared(std::move(c), step([svc](QString in, QString out) { return svc->videoToGIF(10, in, out, 480, 5); }));
    }
    if (id == u"thumbnail") {
        auto c = base(id, "video_tools.full.thumbnail", "生成缩略图", "video_tools.full.thumbnail_page_desc",
                      "在指定时间点生成指定尺寸的缩略图", "image", tertiary, five, "video_tools.full.thumbnail", "生成缩略图",
                      QStringLiteral("png"));
        // Shared rather than local because the settings builder, the editor's callbacks and the
        // work all outlive this function. The work reads the values when it runs: after the user
        // picks 5 s, the next run sends 5.0 with the sizes still at 320 and 240. Building the
        // editor again starts it from the stored values, not from the defaults.
        auto values = std::make_shared<ThumbnailValues>();
        c.card.settings = [values](const QString&) {
            return thumbnailOptions(values->seconds, values->width, values->height,
                                    [values](double s) { values->seconds = s; }, [values](int w) { values->width = w; },
                                    [values](int h) { values->height = h; });
        };
        return declared(std::move(c), step([svc, values](QString in, QString out) {
            return svc->generateThumbnail(in, out, values->seconds, values->width, values->height);
        }));
    }
    if (id == u"capture_frame") {
        auto c = base(id, "video_tools.full.capture_frame", "截取帧", "video_tools.full.capture_frame_page_desc",
                      "在指定时间点截取视频帧", "photo_camera", tertiary, five, "video_tools.full.capture", "截取",
                      QStringLiteral("png"));
        auto seconds = std::make_shared<double>(0.0);
        c.card.settings = [seconds](const QString&) {
            return timePointOptions(*seconds, [seconds](double s) { *seconds = s; });
        };
        // The same service call as the thumbnail tool, but with 0 for width and height because
        // this card offers no size.
        return declared(std::move(c), step([svc, seconds](QString in, QString out) { return svc->generateThumbnail(in, out, *seconds, 0, 0); }));
    }
    // Both ids open the same tool, and its key is batch_frames whichever was asked for.
    if (id == u"batch_frames" || id == u"frames") {
        auto c = base(QStringLiteral("batch_frames"), "video_tools.full.batch_frames", "批量截帧",
                      "video_tools.full.batch_frames_page_desc", "按指定帧率批量提取视频帧", "burst_mode", tertiary, five,
                      "video_tools.full.extract_frames_action", "提取帧", std::nullopt);
        auto values = std::make_shared<FramesValues>();
        c.card.settings = [values](const QString&) {
            return extractFramesOptions(values->fps, values->format, [values](int fps) { values->fps = fps; },
                                        [values](QString format) { values->format = std::move(format); });
        };
        // Written out instead of using step(), which reads a single output_file, while this reply
        // lists frame files.
        return declared(std::move(c), [svc, values](QString in, QString out) -> QCoro::Task<OneFileReply> {
            // The call wants a folder, so only the directory of the proposed output is used:
            // /videos/clip.mp4 gives /videos, and the file name is dropped.
            const QString folder = QFileInfo(out).absolutePath();
            auto running = svc->extractFrames(in, folder, values->format, values->fps);
            const auto reply = co_await std::move(running);
            // The node agent names the frames; the first one stands for the run.
            const QString shown = reply.frame_files_size() > 0 ? QString::fromStdString(reply.frame_files(0)) : folder;
            co_return resultOf(reply, shown);
        });
    }
    if (id == u"denoise") {
        auto c = base(id, "video_tools.full.denoise", "音频降噪", "video_tools.full.denoise_page_desc",
                      "使用 AI 降噪算法去除视频中的背景噪音", "hearing_disabled", secondary, five,
                      "video_tools.full.start_denoise", "开始降噪", std::nullopt);
        return declared(std::move(c), step([svc](QString in, QString out) { return VideoGrpcServiceOps(*svc).transcodeDenoise(in, out); }));
    }
    if (id == u"adjust_volume") {
        auto c = base(id, "video_tools.full.adjust_volume", "调整音量", "video_tools.full.adjust_volume_page_desc",
                      "调整视频音频的音量大小", "volume_up", secondary, five, "video_tools.full.adjust_volume", "调整音量",
                      std::nullopt);
        // A multiplier, so 1.0 leaves the volume as it is until the user moves it.
        auto volume = std::make_shared<double>(1.0);
        c.card.settings = [volume](const QString&) { return volumeOptions(*volume, [volume](double v) { *volume = v; }); };
        return declared(std::move(c), step([svc, volume](QString in, QString out) {
            return VideoGrpcServiceOps(*svc).transcodeAdjustVolume(in, out, *volume);
        }));
    }
    if (id == u"remove_audio") {
        auto c = base(id, "video_tools.full.remove_audio", "移除音频", "video_tools.full.remove_audio_page_desc",
                      "去除视频中的声音（静音）", "volume_off", {}, QStringList{"mp4", "avi", "mkv"},
                      "video_tools.full.remove_audio", "移除音频", std::nullopt);
        return declared(std::move(c), step([svc](QString in, QString out) { return VideoGrpcServiceOps(*svc).transcodeRemoveAudio(in, out); }));
    }
    if (id == u"extract_audio") {
        auto c = base(id, "video_tools.full.extract_audio", "提取音频", "video_tools.full.extract_audio_page_desc",
                      "从视频中提取音频", "audiotrack", secondary, QStringList{"mp4", "avi", "mkv", "mov"},
                      "video_tools.full.extract_audio", "提取音频", QStringLiteral("mp3"));
        return declared(std::move(c), step([svc](QString in, QString out) { return VideoGrpcServiceOps(*svc).transcodeExtractAudio(in, out); }));
    }
    if (id == u"extract_subtitle") {
        auto c = base(id, "video_tools.full.extract_subtitle", "提取字幕", "video_tools.full.extract_subtitle_page_desc",
                      "从视频中提取字幕流", "subtitles", {}, QStringList{"mp4", "mkv"}, "video_tools.full.extract", "提取",
                      QStringLiteral("srt"));
        return declared(std::move(c), step([svc](QString in, QString out) { return VideoGrpcServiceOps(*svc).transcodeExtractSubtitle(in, out); }));
    }
    if (id == u"reverse") {
        auto c = base(id, "video_tools.full.reverse", "Reverse video", "video_tools.full.reverse_page_desc",
                      "Generate a reversed video", "replay", {}, QStringList{"mp4", "avi", "mkv"},
                      "video_tools.full.reverse_action", "Generate reverse", std::nullopt);
        return declared(std::move(c), step([svc](QString in, QString out) { return VideoGrpcServiceOps(*svc).transcodeReverse(in, out); }));
    }
    if (id == u"bitrate") {
        auto c = base(id, "video_tools.full.bitrate", "Bitrate", "video_tools.full.bitrate_page_desc",
                      "Change video and audio encoding bitrates", "tune", primary, QStringList{"mp4", "avi", "mkv"},
                      "video_tools.common.adjust", "Adjust", std::nullopt);
        auto values = std::make_shared<BitrateValues>();
        c.card.settings = [values](const QString&) {
            return bitrateOptions([values](int v) { values->video = v; }, [values](int a) { values->audio = a; });
        };
        return declared(std::move(c), step([svc, values](QString in, QString out) {
            // A rate below 1 is passed as absent instead of as a number: 0 becomes nullopt, while
            // 1 and above go through unchanged. The two rates are tested separately, so one can be
            // absent while the other is sent.
            const auto video = values->video >= 1 ? std::optional<int>(values->video) : std::nullopt;
            const auto audio = values->audio >= 1 ? std::optional<int>(values->audio) : std::nullopt;
            return svc->transcode(in, out, video, audio);
        }));
    }
    if (id == u"frame_rate") {
        auto c = base(id, "video_tools.full.frame_rate", "Frame rate", "video_tools.full.frame_rate_page_desc",
                      "Re-encode video to a target frame rate", "speed", primary, QStringList{"mp4", "avi", "mkv", "mov"},
                      "video_tools.full.frame_rate", "Frame rate", std::nullopt);
        // Has to be 24, 30 or 60, as the editor selects nothing for another initial value.
        auto fps = std::make_shared<int>(30);
        c.card.settings = [fps](const QString&) { return frameRateOptions(*fps, [fps](int value) { *fps = value; }); };
        return declared(std::move(c), step([svc, fps](QString in, QString out) {
            // Uses the resize call with both sides absent, so the frame rate is the only value
            // given.
            return VideoGrpcServiceOps(*svc).transcodeResize(in, out, std::nullopt, std::nullopt, *fps);
        }));
    }
    if (id == u"resize") {
        auto c = base(id, "video_tools.full.resize", "Resize", "video_tools.full.resize_page_desc",
                      "Re-encode video to a target width and height", "high_quality", primary,
                      QStringList{"mp4", "avi", "mkv", "mov"}, "video_tools.full.resize", "Resize", std::nullopt);
        auto size = std::make_shared<SizeValues>();
        c.card.settings = [size](const QString&) {
            // Each report replaces both sides. Clearing the width of 1280 × 720 stores nullopt and
            // 720, so the old 1280 is not kept.
            return resolutionOptions(size->width, size->height, [size](std::optional<int> w, std::optional<int> h) {
                size->width = w;
                size->height = h;
            });
        };
        return declared(std::move(c), step([svc, size](QString in, QString out) {
            return VideoGrpcServiceOps(*svc).transcodeResize(in, out, size->width, size->height);
        }));
    }
    // Reached only when no branch matched; buildVideoTool() then returns nullptr.
    return std::nullopt;
}

}  // namespace tolvane

/*
 * Turns each video edit into one TranscodeRequest and passes it to the video service. An edit
 * method starts from paths(), which fills in input and output, adds its own options, then moves
 * the request into send(). Only send() is a coroutine here: the edit methods build the whole
 * request first and return send()'s task, so their arguments are already copied when the call
 * starts. No state is kept between edits.
 */
#include "features/video/data/video_grpc_service_ops.h"

#include "core/log/tagged_logger.h"
#include "core/services/input_output_request.h"

namespace tolvane {

namespace vd = brivanta::facade::video;

namespace {

// The logger is built on the first call and lives until the program ends, so the reference given
// to sendTranscode() stays valid however long a call runs.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("VideoGrpcOps"));
    return log;
}

vd::TranscodeRequest paths(const QString& in, const QString& out)
{
    return inputOutputRequest<vd::TranscodeRequest>(in, out);
}

}  // namespace

// The request and the prefix come by value because a coroutine keeps its own copy of such
// parameters; a reference would dangle, since the request is a local of the edit method that
// returns this task. service_ is read only before the first suspension. An exception from the call
// passes through co_await to whoever awaits the task.
QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::send(vd::TranscodeRequest request, QString logPrefix)
{
    auto running = service_.sendTranscode(std::move(request), std::move(logPrefix), logger());
    co_return co_await std::move(running);
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeCrop(QString in, QString out, int x, int y,
                                                                              int width, int height)
{
    auto request = paths(in, out);
    // mutable_crop() creates the group and marks it present, so the request asks for a crop even
    // where x and y are both 0. The pointer belongs to the request and must not be used after the
    // move into send().
    auto* crop = request.mutable_crop();
    crop->set_x(x);
    crop->set_y(y);
    crop->set_width(width);
    crop->set_height(height);
    return send(std::move(request), QStringLiteral("画面裁剪失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeRotateFlip(QString in, QString out, int angle,
                                                                                    bool flipHorizontal,
                                                                                    bool flipVertical)
{
    auto request = paths(in, out);
    // One call covers turning and mirroring: angle 0 with flipHorizontal true asks for a flip
    // alone. The group is present even with angle 0 and both flags false.
    auto* rotate = request.mutable_rotate_flip();
    rotate->set_angle(angle);
    rotate->set_flip_horizontal(flipHorizontal);
    rotate->set_flip_vertical(flipVertical);
    return send(std::move(request), QStringLiteral("旋转/翻转失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeSpeed(QString in, QString out, double speed)
{
    auto request = paths(in, out);
    request.set_speed(speed);
    // Pitch is kept at every speed; no parameter lets a caller turn that off.
    request.set_preserve_pitch(true);
    return send(std::move(request), QStringLiteral("变速失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeVideoFilter(QString in, QString out,
                                                                                     FilterType filter)
{
    auto request = paths(in, out);
    // FilterType is the generated protobuf enum, so a filter added there needs no change in this
    // method.
    request.mutable_video_filter()->set_filter_type(filter);
    return send(std::move(request), QStringLiteral("视频滤镜失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeColorAdjust(QString in, QString out,
                                                                                     double brightness,
                                                                                     double contrast,
                                                                                     double saturation)
{
    auto request = paths(in, out);
    // The three values travel together, so a caller that changes only the brightness must still
    // pass the contrast and saturation it wants.
    auto* colour = request.mutable_color_adjust();
    colour->set_brightness(brightness);
    colour->set_contrast(contrast);
    colour->set_saturation(saturation);
    return send(std::move(request), QStringLiteral("颜色调整失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeTextWatermark(QString in, QString out,
                                                                                       QString text, int x, int y,
                                                                                       int fontSize)
{
    auto request = paths(in, out);
    auto* mark = request.mutable_text_watermark();
    // toStdString() gives UTF-8, the encoding protobuf requires of a string field, so Chinese text
    // goes through unchanged.
    mark->set_text(text.toStdString());
    mark->set_x(x);
    mark->set_y(y);
    mark->set_font_size(fontSize);
    // Colour and opacity are the same for every text mark; position and font size are the
    // caller's.
    mark->set_font_color("white");
    mark->set_opacity(0.8);
    return send(std::move(request), QStringLiteral("文字水印失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeImageWatermark(QString in, QString out,
                                                                                        QString imagePath, int x,
                                                                                        int y)
{
    auto request = paths(in, out);
    // The picture's path goes in the request's general attachment field, not in the watermark
    // group, which receives only the position.
    request.set_attachment_file(imagePath.toStdString());
    request.mutable_image_watermark()->set_x(x);
    request.mutable_image_watermark()->set_y(y);
    return send(std::move(request), QStringLiteral("图片水印失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodePip(QString in, QString out,
                                                                             QString insetVideoPath, int x, int y)
{
    auto request = paths(in, out);
    // The attachment is the second video here. Its frame size comes from the class constants, so a
    // caller chooses only the position.
    request.set_attachment_file(insetVideoPath.toStdString());
    auto* pip = request.mutable_pip();
    pip->set_x(x);
    pip->set_y(y);
    pip->set_width(kPipWidth);
    pip->set_height(kPipHeight);
    return send(std::move(request), QStringLiteral("画中画失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeCompress(QString in, QString out)
{
    auto request = paths(in, out);
    request.set_crf(kCompressCrf);
    return send(std::move(request), QStringLiteral("压缩视频失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeDenoise(QString in, QString out)
{
    auto request = paths(in, out);
    // The audio edits share the audio_op group and are told apart by its op value, so each of them
    // has to set it.
    request.mutable_audio_op()->set_op(vd::AudioOpParams_Op_OP_DENOISE);
    return send(std::move(request), QStringLiteral("音频降噪失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeAddBGM(QString in, QString out,
                                                                                QString musicPath)
{
    auto request = paths(in, out);
    request.set_attachment_file(musicPath.toStdString());
    request.mutable_audio_op()->set_op(vd::AudioOpParams_Op_OP_ADD_BGM);
    request.mutable_audio_op()->set_volume(kBackgroundMusicVolume);
    return send(std::move(request), QStringLiteral("添加背景音乐失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeAdjustVolume(QString in, QString out,
                                                                                      double volume)
{
    auto request = paths(in, out);
    request.mutable_audio_op()->set_op(vd::AudioOpParams_Op_OP_ADJUST_VOLUME);
    request.mutable_audio_op()->set_volume(volume);
    return send(std::move(request), QStringLiteral("调整音量失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeRemoveAudio(QString in, QString out)
{
    auto request = paths(in, out);
    request.mutable_audio_op()->set_op(vd::AudioOpParams_Op_OP_REMOVE_AUDIO);
    return send(std::move(request), QStringLiteral("移除音频失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeReplaceAudio(QString in, QString out,
                                                                                      QString audioPath)
{
    auto request = paths(in, out);
    // The attachment names the new sound track; no volume is set, unlike in transcodeAddBGM().
    request.set_attachment_file(audioPath.toStdString());
    request.mutable_audio_op()->set_op(vd::AudioOpParams_Op_OP_REPLACE_AUDIO);
    return send(std::move(request), QStringLiteral("替换音频失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeExtractAudio(QString in, QString out)
{
    auto request = paths(in, out);
    // The codec is the LAME MP3 encoder whatever extension out has, so the caller has to choose an
    // output name that suits MP3.
    request.set_audio_codec("libmp3lame");
    request.mutable_audio_op()->set_op(vd::AudioOpParams_Op_OP_EXTRACT_AUDIO);
    return send(std::move(request), QStringLiteral("提取音频失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeAddSubtitle(QString in, QString out,
                                                                                     bool burn, QString subtitlePath)
{
    auto request = paths(in, out);
    request.set_attachment_file(subtitlePath.toStdString());
    // Burned subtitles become part of the picture, while soft ones are a stream a player can
    // switch off. Both take the file from the same attachment field, so only the op differs.
    request.mutable_subtitle()->set_op(burn ? vd::SubtitleParams_Op_OP_BURN : vd::SubtitleParams_Op_OP_ADD_SOFT);
    return send(std::move(request), QStringLiteral("添加字幕失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeExtractSubtitle(QString in, QString out)
{
    auto request = paths(in, out);
    request.mutable_subtitle()->set_op(vd::SubtitleParams_Op_OP_EXTRACT);
    // The index is fixed at 0, so a caller cannot ask for another stream of an input that has
    // several.
    request.mutable_subtitle()->set_stream_index(0);
    return send(std::move(request), QStringLiteral("提取字幕失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeReverse(QString in, QString out)
{
    auto request = paths(in, out);
    request.set_reverse(true);
    return send(std::move(request), QStringLiteral("倒放失败: "));
}

QCoro::Task<VideoGrpcServiceOps::Response> VideoGrpcServiceOps::transcodeResize(QString in, QString out,
                                                                                std::optional<int> width,
                                                                                std::optional<int> height,
                                                                                std::optional<int> fps)
{
    auto request = paths(in, out);
    // An empty optional leaves its field unset instead of sending 0. With width 1280 and the other
    // two empty, the request carries the paths and that width alone; with all three empty it
    // carries only the paths.
    if (width) {
        request.set_width(*width);
    }
    if (height) {
        request.set_height(*height);
    }
    if (fps) {
        request.set_fps(*fps);
    }
    return send(std::move(request), QStringLiteral("调整分辨率/帧率失败: "));
}

}  // namespace tolvane

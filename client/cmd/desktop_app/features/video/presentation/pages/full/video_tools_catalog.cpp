/*
 * Builds the fixed data behind the video tool page, without making widgets or translating text.
 * videoToolSections takes its accents from the given theme and lists the sections, calling the
 * file-local tool() for each card. Texts leave as a translation key with a default, and
 * VideoToolsFullPage puts each card's pairs through tr. The id travels further: the page hands it
 * to openTool on a click and to the card's debug key. Nothing is cached, so a call with another
 * theme gives that theme's accents.
 */
#include "features/video/presentation/pages/full/video_tools_catalog.h"

#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"

namespace tolvane {

namespace {

// Turns one row of C strings into an entry. The parameters follow the field order of
// VideoToolEntry, and because each is a const char*, two swapped arguments still compile and show
// up only as a wrong text, key or icon. Id, keys and glyph name are read as Latin-1, so they must
// stay plain ASCII; title, description and badge are read as UTF-8 and may hold other scripts.
VideoToolEntry tool(const char* id, const char* titleKey, const char* title, const char* descKey, const char* desc,
                    const char* glyph, const char* badge = nullptr)
{
    // Initialised by position: a field added to or moved within VideoToolEntry has to be matched
    // here, since six neighbouring QString fields give the compiler nothing to tell them apart by.
    VideoToolEntry entry{QString::fromLatin1(id),     QString::fromLatin1(titleKey), QString::fromUtf8(title),
                         QString::fromLatin1(descKey), QString::fromUtf8(desc),      QString::fromLatin1(glyph),
                         std::nullopt};
    // A null badge leaves the optional empty, which the page turns into an empty badge string. The
    // test is on the pointer, not the text, so passing "" would still count as having a badge.
    if (badge) {
        entry.badgeFallback = QString::fromUtf8(badge);
    }
    return entry;
}

}  // namespace

// Gives the sections in display order with their colours already resolved: each accent is a QColor
// copied out of the theme, so a list made before a theme change keeps the old colours and has to
// be asked for again. The page passes this function itself, not a finished list, to
// addToolCatalogueSections.
QList<VideoToolSection> videoToolSections(const ThemeData& theme)
{
    const ColorScheme& scheme = theme.colorScheme;
    const StatusVisualTheme& status = statusVisualOf(theme);
    const QColor tertiary = tertiaryOrSecondary(theme);
    // Default badge text of the cards from the watermark section to the capture section. Its three
    // characters take nine bytes in UTF-8, so it depends on the fromUtf8 call in tool(): read as
    // Latin-1 it would become nine unrelated characters.
    const char* full = "完整版";
    // Two rows traced: trim passes no badge, so its card gets an empty badge string; color_adjust
    // passes "Full", so its card shows the translation of video_tools.full.badge_full with "Full"
    // as the default. Ids must stay unique, as openTool gets nothing else to tell the cards apart.
    // Title keys may be shared: generate_subtitle and translate_subtitle use those of the pages
    // SubtitleGeneratePage and SubtitleTranslatePage, so a new translation there renames card and
    // page together.
    return {
        {QStringLiteral("video_tools.full.section_info"), QStringLiteral("Video information"), QStringLiteral("info"), status.info,
         {tool("info", "video_tools.info.title", "Basic video information", "video_tools.full.info_desc",
               "View detailed video information", "info"),
          tool("frames", "video_tools.full.extract_frames", "Get frames", "video_tools.full.extract_frames_desc",
               "Get a list of video frames", "burst_mode")}},
        {QStringLiteral("video_tools.full.section_convert"), QStringLiteral("Video conversion"), QStringLiteral("swap_horiz"),
         scheme.primary,
         {tool("format_convert", "video_tools.full.format_convert", "Format conversion", "video_tools.full.format_convert_desc",
               "Convert between MP4, AVI, MKV and more", "swap_horiz"),
          tool("resize", "video_tools.full.resize", "Resize", "video_tools.full.resize_desc", "Change video resolution",
               "high_quality"),
          tool("frame_rate", "video_tools.full.frame_rate", "Frame rate", "video_tools.full.frame_rate_desc",
               "Change video frame rate", "speed"),
          tool("bitrate", "video_tools.full.bitrate", "Bitrate", "video_tools.full.bitrate_desc", "Change video bitrate",
               "tune")}},
        {QStringLiteral("video_tools.full.section_edit"), QStringLiteral("Video editing"), QStringLiteral("movie"),
         scheme.secondary,
         {tool("trim", "video_tools.full.trim", "Trim time", "video_tools.full.trim_desc", "Extract a video segment",
               "content_cut"),
          tool("crop", "video_tools.crop.title", "Crop frame", "video_tools.full.crop_desc", "Crop the video frame area", "crop"),
          tool("merge", "video_tools.merge.title", "Merge videos", "video_tools.full.merge_desc", "Merge multiple videos",
               "merge_type"),
          tool("split", "video_tools.full.split", "Split video", "video_tools.full.split_desc", "Split a video into segments",
               "call_split"),
          tool("rotate", "video_tools.full.rotate_video", "Rotate video", "video_tools.full.rotate_desc", "Rotate video angle",
               "rotate_right"),
          tool("flip", "video_tools.full.flip_video", "Flip video", "video_tools.full.flip_desc",
               "Flip horizontally or vertically", "flip"),
          tool("speed", "video_tools.full.speed", "Speed", "video_tools.full.speed_desc", "Speed up or slow down playback",
               "speed"),
          tool("reverse", "video_tools.full.reverse", "Reverse video", "video_tools.full.reverse_desc",
               "Reverse video playback", "replay"),
          tool("color_adjust", "video_tools.color_adjust.title", "Color adjustment", "video_tools.full.color_adjust_desc",
               "Brightness / contrast / saturation", "tune", "Full"),
          tool("filter", "video_tools.filter.title", "Video filters", "video_tools.full.filter_desc",
               "Grayscale / sepia / negative / vignette", "filter_vintage", "Full")}},
        {QStringLiteral("video_tools.full.section_watermark"), QStringLiteral("水印"), QStringLiteral("branding_watermark"), tertiary,
         {tool("text_watermark", "video_tools.full.text_watermark", "文字水印", "video_tools.full.text_watermark_desc",
               "添加文字水印", "text_fields", full),
          tool("image_watermark", "video_tools.full.image_watermark", "图片水印", "video_tools.full.image_watermark_desc",
               "添加图片水印", "image", full),
          tool("video_watermark", "video_tools.full.video_watermark", "视频水印", "video_tools.full.video_watermark_desc",
               "画中画效果", "picture_in_picture", full)}},
        {QStringLiteral("video_tools.full.section_subtitle"), QStringLiteral("字幕"), QStringLiteral("subtitles"), status.warning,
         {tool("extract_subtitle", "video_tools.full.extract_subtitle", "提取字幕", "video_tools.full.extract_subtitle_desc",
               "提取内嵌字幕", "subtitles", full),
          tool("add_subtitle", "video_tools.full.add_subtitle", "添加字幕", "video_tools.full.add_subtitle_desc", "添加外挂字幕",
               "add", full),
          tool("burn_subtitle", "video_tools.full.burn_subtitle", "烧录字幕", "video_tools.full.burn_subtitle_desc", "硬字幕嵌入",
               "local_fire_department", full),
          tool("generate_subtitle", "video_tools.subtitle_generate.title", "生成字幕", "video_tools.full.generate_subtitle_desc",
               "语音识别生成", "mic", full),
          tool("translate_subtitle", "video_tools.subtitle_translate.title", "翻译字幕",
               "video_tools.full.translate_subtitle_desc", "字幕多语言翻译", "translate", full)}},
        {QStringLiteral("video_tools.full.section_audio"), QStringLiteral("音频处理"), QStringLiteral("audiotrack"), scheme.secondary,
         {tool("extract_audio", "video_tools.full.extract_audio", "提取音频", "video_tools.full.extract_audio_desc", "提取视频音轨",
               "audiotrack", full),
          tool("replace_audio", "video_tools.full.replace_audio", "替换音频", "video_tools.full.replace_audio_desc", "替换视频音轨",
               "swap_horiz", full),
          tool("remove_audio", "video_tools.full.remove_audio", "移除音频", "video_tools.full.remove_audio_desc", "静音视频",
               "volume_off", full),
          tool("adjust_volume", "video_tools.full.adjust_volume", "调整音量", "video_tools.full.adjust_volume_desc", "调整音频音量",
               "volume_up", full),
          tool("bgm", "video_tools.full.bgm", "背景音乐", "video_tools.full.bgm_desc", "添加背景音乐", "music_note", full),
          tool("denoise", "video_tools.full.denoise", "音频降噪", "video_tools.full.denoise_desc", "去除背景噪音",
               "hearing_disabled", full)}},
        {QStringLiteral("video_tools.full.section_capture"), QStringLiteral("截图 / 封面"), QStringLiteral("photo_camera"), tertiary,
         {tool("capture_frame", "video_tools.full.capture_frame", "截取帧", "video_tools.full.capture_frame_desc", "截取视频帧",
               "photo_camera", full),
          tool("batch_frames", "video_tools.full.batch_frames", "批量截帧", "video_tools.full.batch_frames_desc", "批量截取帧",
               "burst_mode", full),
          tool("thumbnail", "video_tools.full.thumbnail", "生成缩略图", "video_tools.full.thumbnail_desc", "生成视频封面", "image",
               full),
          tool("gif_preview", "video_tools.full.gif_preview", "GIF 预览", "video_tools.full.gif_preview_desc", "生成 GIF 预览图",
               "gif", full)}},
        {QStringLiteral("video_tools.full.section_compress"), QStringLiteral("Compression"), QStringLiteral("compress"), status.success,
         {tool("compress", "video_tools.full.compress_video", "Compress video", "video_tools.full.compress_desc",
               "Reduce video file size", "compress")}},
    };
}

}  // namespace tolvane

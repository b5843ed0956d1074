#pragma once

// What a single-file node-agent convert page declares (audio, video, video to GIF, HEIC, SVG,
// icon): its key, texts and glyphs, the files it takes, how its run reads (start and busy texts,
// the progress line, the failure and success wording) and how the service behind it behaves.
// Each page opens its spec with openNodeAgentPageSpec() and adds the texts of its run:
//
//   NodeAgentPageSpec spec = openNodeAgentPageSpec({"convert_audio", {"audio_format_conversion", "音频格式转换"}, ...}, extensions);
//   useConvertRunTexts(spec);
//   useFailureTexts(spec, offline, fallback, "convert_failed_msg", "转换失败: {error}");

#include "brivanta/client/common/common.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

// What a page reads of a convert facade reply; `error` is the safe public message of its error.
struct NodeAgentReply {
    bool success = false;
    QString outputFile;
    std::optional<QString> error;
};

NodeAgentReply nodeAgentReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error);

template <class Reply>
NodeAgentReply nodeAgentReplyOf(const Reply& reply)
{
    return nodeAgentReplyOf(reply.success(), reply.output_file(), reply.has_error() ? &reply.error() : nullptr);
}

struct NodeAgentPageSpec {
    QString key;
    QString title;
    QString description;
    QString glyph;
    QString unavailableText;
    QStringList extensions;
    QString dropGlyph;
    QString dropTitle;
    QString dropSubtitle;
    bool imagePreview = false;
    double progress = -1;  // the fraction shown while the call runs; 0 or less: none
    QString progressText;
    QString startLabel;
    QString busyLabel;
    QString startGlyph;
    QString settingsTitle;
    // Without a channel at the start: a warning as feedback (the page is unchanged), or the text
    // in the failure card.
    bool offlineWarns = false;
    QString offlineText;
    // The output folder card stands in the main column once a file is chosen; otherwise the page
    // puts outputDirectoryCard() into its settings, or has none.
    bool outputDirInMain = true;
    // Outcomes are repeated as feedback.
    bool announce = false;
    // The input's size is read when a conversion starts, not when the file is chosen.
    bool measureInputOnStart = false;
    // A success with an empty output file shows the requested path.
    bool emptyReplyUsesRequestedPath = false;
    QString failureFallback;
    // A failure thrown on the way reads `thrownDefault` under `thrownKey`, its {error} the
    // failure's public message.
    QString thrownKey;
    QString thrownDefault;
    // The outcome card's text after a success and, when it has a default, the feedback repeating
    // it under the same key; both are looked up when shown.
    QString successKey;
    QString successDefault;
    QString successFeedbackDefault;
    std::function<bool()> channelAvailable;
};

// A translation key with the text shown where the table lacks it, as a page's spec names them.
struct SpecText {
    const char* key;
    const char* fallback;
};

// What each page's spec opens with: the tool's key, the header card, the text while the node agent
// is away, and the drop zone.
struct NodeAgentPageOpening {
    const char* key;
    SpecText title;
    SpecText description;
    const char* glyph;
    SpecText unavailable;
    const char* dropGlyph;
    SpecText dropTitle;
    SpecText dropSubtitle;
};

NodeAgentPageSpec openNodeAgentPageSpec(const NodeAgentPageOpening& opening, QStringList extensions);

// The start button's label, its label while the run goes, its glyph, and the settings' title.
void useRunTexts(NodeAgentPageSpec& spec, SpecText start, SpecText busy, const char* startGlyph, SpecText settingsTitle);

// The run of a page that converts: "开始转换" ("转换中..." while it runs) with the transform glyph,
// beside the settings titled "转换设置".
void useConvertRunTexts(NodeAgentPageSpec& spec);

// How a failed run reads: without a channel, with no message of its own, and when the call throws
// (`thrownDefault` with {error}).
void useFailureTexts(NodeAgentPageSpec& spec, SpecText offline, SpecText fallback, const char* thrownKey,
                     const char* thrownDefault);

// The texts of a success that do not follow the page's settings: the outcome card's and, unless
// `feedbackDefault` is null, the feedback's (under the same key).
void useSuccessTexts(NodeAgentPageSpec& spec, const char* key, const char* cardDefault, const char* feedbackDefault = nullptr);

// The page asks `service` whether its channel is up; the service outlives the page.
template <class Service>
void watchChannelOf(NodeAgentPageSpec& spec, Service& service)
{
    spec.channelAvailable = [&service] { return service.isChannelAvailable(); };
}

// How the pages of the advanced convert service behave: a start without a channel warns and leaves
// the page as it is, the output folder is chosen in the settings, outcomes are announced, the
// input is measured when the run starts, and a success without a written name shows the name
// asked for.
void useAdvancedServiceBehaviour(NodeAgentPageSpec& spec);

// The call a run sends: the input and the free output name it writes. Made when the run starts
// from the page's settings as they are then, so it holds copies (and the service, which outlives
// the page), never the page.
using NodeAgentCall = std::function<QCoro::Task<NodeAgentReply>(QString input, QString output)>;

// The call of a facade method: `start(input, output)` begins it and gives the reply's task; the
// reply is read as nodeAgentReplyOf() reads it.
//
//   return nodeAgentCall([&service = service_, format = format_](const QString& in, const QString& out) {
//       return service.convertVideo(in, out, format, {});
//   });
template <class Start>
NodeAgentCall nodeAgentCall(Start start)
{
    return [start = std::move(start)](QString input, QString output) -> QCoro::Task<NodeAgentReply> {
        // The captures are read only here, before the wait, while the call's owner holds them.
        auto call = start(input, output);
        co_return nodeAgentReplyOf(co_await std::move(call));
    };
}

// The size of a file that exists, else none.
std::optional<qint64> existingFileSize(const QString& path);

}  // namespace tolvane

#pragma once

// What a one-file convert tool on the node agent (audio, video, video to GIF, HEIC, SVG, icon)
// declares to OneFileToolPage beyond its settings: its opening (key, header card, the banner while
// the node agent is away, the drop zone), the words of its run, the call of its facade method read
// as a reply, and its outcome card. Each page opens its tool, adds its texts and its call:
//
//   OneFileTool tool = openNodeAgentTool({"convert_audio", {"audio_format_conversion", "音频格式转换"}, ...},
//                                        extensions, service.isChannelAvailable(), {.settings = ..., .onBack = onBack});
//   useConvertRunTexts(tool);
//   tool.call = nodeAgentCalls(*this, {.connected = ..., .offlineText = ...}, [this] { return call(); });
//   tool.end.card = convertEndCard([](const OneFileReply& reply) { return ...; });
//   declare(std::move(tool));

#include "features/convert/presentation/components/convert_one_file_page.h"

#include "brivanta/client/common/common.pb.h"
#include "core/i18n/table_text.h"
#include "core/i18n/tr.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

OneFileReply nodeAgentReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error);

// A convert facade reply as the page reads it: `error` is the safe public message of its error.
template <class Reply>
OneFileReply nodeAgentReplyOf(const Reply& reply)
{
    return nodeAgentReplyOf(reply.success(), reply.output_file(), reply.has_error() ? &reply.error() : nullptr);
}

// What each tool opens with: its key, the header card, the text while the node agent is away, and
// the drop zone.
struct NodeAgentToolOpening {
    const char* key;
    TableText title;
    TableText description;
    const char* glyph;
    TableText unavailable;
    const char* dropGlyph;
    TableText dropTitle;
    TableText dropSubtitle;
};

// The tool laid out as a convert page (`layout` takes the opening's texts, and the banner unless
// the node agent was `available` at opening), ended only by its call: no cancel is offered. The
// first file's folder stays the output's until the file is cleared.
OneFileTool openNodeAgentTool(const NodeAgentToolOpening& opening, QStringList extensions, bool available,
                              ConvertPageLayout layout);

// The start button's label, its label while the run goes and its glyph.
void useRunTexts(OneFileTool& tool, TableText start, TableText busy, const char* glyph);
// The run of a page that converts: "开始转换" ("转换中..." while it runs) with the transform glyph.
void useConvertRunTexts(OneFileTool& tool);
// The settings panel's title of the pages that convert.
QString conversionSettingsTitle();

// The call a run sends: the input and the free output name it writes. Made when the run starts
// from the page's settings as they are then, so it holds copies (and the service, which outlives
// the page), never the page.
using NodeAgentCall = std::function<QCoro::Task<OneFileReply>(QString input, QString output)>;

// The call of a facade method: `start(input, output)` begins it and gives the reply's task; the
// reply is read as nodeAgentReplyOf() reads it, and carries `facts`, what the tool's words name
// of what was sent ({count}).
//
//   return nodeAgentCall([&service = service_, format = format_](const QString& in, const QString& out) {
//       return service.convertVideo(in, out, format, {});
//   });
template <class Start>
NodeAgentCall nodeAgentCall(Start start, TrArgs facts = {})
{
    return [start = std::move(start), facts = std::move(facts)](QString input, QString output) -> QCoro::Task<OneFileReply> {
        // The captures are read only here, before the wait, while the call's owner holds them.
        auto call = start(input, output);
        TrArgs told = facts;
        OneFileReply reply = nodeAgentReplyOf(co_await std::move(call));
        reply.facts = std::move(told);
        co_return reply;
    };
}

// How a tool's calls meet the node agent.
struct NodeAgentCallRules {
    std::function<bool()> connected;
    // Without the node agent at a start: a warning as feedback (the page is unchanged), or the
    // text in the failure card.
    QString offlineText;
    bool offlineWarns = false;
    double progress = -1;  // the fraction shown while the call runs; 0 or less: none
    // The input's size (the card's original size) is read when the run starts; else it is the
    // size read when the file was chosen, as it was at the start.
    bool measuresInput = false;
    // A failure thrown on the way reads this with {error} its public reason; a reply's own
    // failure reads as it is.
    TableText thrown;
};

// The tool's `call`: refused without the node agent, else `make()`'s call, which is told the
// progress, and whose written file (or the claimed name) is measured after it.
std::function<std::optional<OneFileCall>(const QString& input)> nodeAgentCalls(OneFileToolPage& page, NodeAgentCallRules rules,
                                                                               std::function<NodeAgentCall()> make);

// The outcome card: a failure's reason, or `successText` with the sizes before and after the
// call (the reply's own, never the file chosen since) and the open actions on the file written.
std::function<std::optional<ToolResultContent>(const ToolRunState<OneFileReply>&)> convertEndCard(
    std::function<QString(const OneFileReply&)> successText);

// A text of the tables, the same at every end.
std::function<QString(const OneFileReply&)> fixedText(TableText text);

}  // namespace tolvane

/*
 * Gives pages that convert one file through the node agent their common parts: the opening texts,
 * the function that starts a run, and the card shown at its end. nodeAgentCalls first decides
 * whether a run may start, then returns the coroutine that sends the call and fills a
 * OneFileReply. convertEndCard later reads the sizes and the written path from that reply.
 */
#include "features/convert/presentation/components/node_agent_tool.h"

#include "features/convert/presentation/components/convert_result.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/services/error_record.h"

#include <QFileInfo>

namespace tolvane {

namespace {

// The size of a file that exists, else none.
std::optional<qint64> sizeOf(const QString& path)
{
    const QFileInfo info(path);
    // Size 0 is a real result for an empty file; an empty path, a folder or a missing file gives
    // none.
    return !path.isEmpty() && info.isFile() ? std::optional<qint64>(info.size()) : std::nullopt;
}

}  // namespace

// The error text is filled whenever an error is given, independently of the success flag, and goes
// through safePublicMessage instead of being shown raw.
OneFileReply nodeAgentReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error)
{
    OneFileReply reply{.success = success, .written = QString::fromStdString(outputFile)};
    if (error) {
        reply.error = safePublicMessage(*error);
    }
    return reply;
}

OneFileTool openNodeAgentTool(const NodeAgentToolOpening& opening, QStringList extensions, bool available,
                              ConvertPageLayout layout)
{
    // The caller passes a layout that holds the page's own parts; the texts and glyphs set here
    // overwrite whatever it had in those fields.
    layout.title = opening.title.shown();
    layout.description = opening.description.shown();
    layout.glyph = QString::fromLatin1(opening.glyph);
    // `unavailable` is left as the caller had it when the tool can be used.
    if (!available) {
        layout.unavailable = opening.unavailable.shown();
    }
    layout.dropGlyph = QString::fromLatin1(opening.dropGlyph);
    layout.dropTitle = opening.dropTitle.shown();
    layout.dropSubtitle = opening.dropSubtitle.shown();
    OneFileTool tool{.key = QString::fromLatin1(opening.key), .extensions = std::move(extensions), .cancel = ToolRunCancel::none};
    // A second file from another folder still writes where the first went, until the file is cleared.
    tool.keepsFirstFolder = true;
    tool.runTexts.noFreeName = tolvane::tr(QStringLiteral("feedback.output_exists"), QStringLiteral("输出文件已存在"));
    layOutConvertPage(tool, std::move(layout));
    return tool;
}

void useRunTexts(OneFileTool& tool, TableText start, TableText busy, const char* glyph)
{
    // Replaces only the start text, busy text and glyph; the noFreeName text set by
    // openNodeAgentTool stays.
    tool.runTexts.start = start.shown();
    tool.runTexts.busy = busy.shown();
    tool.runTexts.glyph = QString::fromLatin1(glyph);
}

void useConvertRunTexts(OneFileTool& tool)
{
    useRunTexts(tool, {"convert_tools.start_convert", "开始转换"}, {"convert_tools.converting", "转换中..."}, "transform");
}

QString conversionSettingsTitle()
{
    return tolvane::tr(QStringLiteral("conversion_settings"), QStringLiteral("转换设置"));
}

std::function<std::optional<OneFileCall>(const QString& input)> nodeAgentCalls(OneFileToolPage& page, NodeAgentCallRules rules,
                                                                               std::function<NodeAgentCall()> make)
{
    // The page is held by reference, so it must outlive the returned function. The input argument
    // is not used at this stage; the coroutine receives its own.
    return [&page, rules = std::move(rules), make = std::move(make)](const QString&) -> std::optional<OneFileCall> {
        // Made at the start: the size of the file this run converts, whatever is chosen later.
        const std::optional<qint64> chosenSize = page.chosenSize();
        // A missing `connected` check counts as offline. No call is made then: the text is either
        // shown as a warning or handed to the run as a refusal, and nullopt reports that nothing
        // started.
        if (!rules.connected || !rules.connected()) {
            if (rules.offlineWarns) {
                page.feedback().warning(rules.offlineText);
            } else {
                page.run().refuse(rules.offlineText);
            }
            return std::nullopt;
        }
        // make() runs now, while the call is being prepared, so the call is built from the page as
        // it is at the start and not when the coroutine gets to send it.
        return [call = make(), progress = rules.progress, measures = rules.measuresInput, thrown = rules.thrown,
                chosenSize](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
            // What is read after a wait is copied into the coroutine first.
            const NodeAgentCall sending = call;
            const TableText thrownWords = thrown;
            run.setProgress(progress > 0 ? std::optional<double>(progress) : std::nullopt);
            // With measuresInput the size is read from disk for the file actually sent; otherwise
            // the size taken at the start is used.
            const std::optional<qint64> inputSize = measures ? sizeOf(input) : chosenSize;
            OneFileReply reply;
            try {
                auto replying = sending(input, run.output());
                reply = co_await std::move(replying);
            } catch (...) {
                // An exception becomes an ordinary reply whose error text has the reason filled in
                // for "error". This path returns early, so neither size is set on the reply.
                const QString reason = ToolRunBase::thrownReason(std::current_exception());
                co_return OneFileReply{.error = tolvane::tr(QString::fromLatin1(thrownWords.key), QString::fromUtf8(thrownWords.fallback),
                                                            {{QStringLiteral("error"), reason}})};
            }
            reply.inputSize = inputSize;
            if (reply.success) {
                // The agent may name the file it wrote; when it names none, the requested output
                // path is measured. The size stays unset if no file is found there.
                reply.outputSize = sizeOf(reply.written.isEmpty() ? run.output() : reply.written);
            }
            co_return reply;
        };
    };
}

std::function<std::optional<ToolResultContent>(const ToolRunState<OneFileReply>&)> convertEndCard(
    std::function<QString(const OneFileReply&)> successText)
{
    return [successText = std::move(successText)](const ToolRunState<OneFileReply>& state) -> std::optional<ToolResultContent> {
        // Without a result, for lack of any reply, the card is built from the status alone.
        if (!state.result) {
            return convertRunEndContent(state.status, {}, std::nullopt);
        }
        const OneFileReply& reply = *state.result;
        return convertRunEndContent(state.status,
                                    {.message = successText(reply),
                                     .originalSize = reply.inputSize,
                                     .resultSize = reply.outputSize},
                                    reply.written);
    };
}

std::function<QString(const OneFileReply&)> fixedText(TableText text)
{
    // The text is captured by value and looked up each time the card's content is made, not when
    // the page is built.
    return [text](const OneFileReply&) { return text.shown(); };
}

}  // namespace tolvane

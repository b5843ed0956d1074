#include "features/video/presentation/pages/subtitle_translate/subtitle_translation_run.h"

#include "features/video/presentation/pages/common/video_texts.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/selection/translation_directory_notifier.h"
#include "features/translation/state/selection/translation_request.h"
#include "features/translation/state/selection/translation_selection_controller.h"
#include "features/video/domain/subtitle_file_text.h"
#include "features/video/domain/subtitle_srt_codec.h"

#include "core/async/event_loop_turn.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QFileInfo>
#include <QPointer>

namespace tolvane {

using namespace video_text;
namespace tl = brivanta::facade::translation;

namespace {

// What a refused file gets instead of the generic failure: the limit it went over.
std::optional<QString> refusalText(const video_tools::SubtitleFileRefused& refused)
{
    using Reason = video_tools::SubtitleFileRefused::Reason;
    if (refused.reason() == Reason::tooLarge) {
        return withArg("video_tools.feedback.subtitle_too_large", "字幕文件过大，最大 {limit}", "limit",
                       QStringLiteral("%1 MB").arg(video_tools::kSubtitleFileLimit / (1024 * 1024)));
    }
    if (refused.reason() == Reason::lineTooLong) {
        return withArg("video_tools.feedback.subtitle_line_too_long", "字幕文件中有一行过长，每行最多 {limit} 个字符",
                       "limit", QString::number(video_tools::kSubtitleLineLimit));
    }
    return std::nullopt;
}

QString translatedPath(const QString& input)
{
    return suffixedOutputPath(input, QStringLiteral("_translated"), QFileInfo(input).absolutePath(), QStringLiteral(".srt"));
}

// Reads, translates and writes one file; stops quietly once the run is over (cancelled, or the
// page gone or dropped). Every failure comes back in the page's words.
QCoro::Task<SubtitleTranslation> translateSubtitleFile(SubtitleTranslateInput in, ToolRunContext run)
{
    // Reading and parsing a file of megabytes would freeze the page: both run on the worker.
    auto reading = runOnWorker([path = in.path] { return video_tools::readSubtitleCues(path); });
    const QList<video_tools::SubtitleSrtEntry> cues = co_await std::move(reading);
    if (run.isCancelRequested()) {
        co_return SubtitleTranslation{};
    }
    if (cues.isEmpty()) {
        co_return SubtitleTranslation{.failure = t("video_tools.feedback.subtitle_parse_failed", "无法解析字幕文件")};
    }
    ProviderContainer& providers = *in.providers;
    tl::PrepareTranslationRequest request =
        translationRequest(in.scope, providers.read(translationSelectionProvider(TranslationEntry::video)).state(),
                           providers.read(translationDirectoryProvider).state(), in.source, in.target);
    for (int i = 0; i < cues.size(); ++i) {
        tl::TranslationTextInput* item = request.mutable_texts()->add_items();
        item->set_ordinal(static_cast<std::int64_t>(i));
        item->set_text(cues[i].text.toStdString());
    }
    request.mutable_texts()->set_subtitles(true);
    QPointer<TranslationOperationController> operation = &providers.read(translationOperationProvider(TranslationEntry::video));
    auto running = operation->run({request});
    const QList<TranslationResult> results = co_await std::move(running);
    if (run.isCancelRequested()) {
        co_return SubtitleTranslation{};
    }
    const TranslationResult& result = results.front();
    if (result.segments.size() < cues.size()) {
        throw TranslationFailure(TranslationFailureKind::protocol);
    }
    QList<video_tools::SubtitleSrtEntry> translated;
    for (int i = 0; i < cues.size(); ++i) {
        translated.append({cues[i].index, cues[i].timing, QString::fromStdString(result.segments[i]->translated_text())});
    }
    const QString srt = video_tools::buildSubtitleSrt(translated);
    auto writing = runOnWorker([wanted = translatedPath(in.path), srt] { return SafeOutputFile::writeString(wanted, srt); });
    const QString written = co_await std::move(writing);
    co_return SubtitleTranslation{.srt = srt, .written = written};
}

// "翻译失败: {error}" in the language shown.
QString translationFailedText(const QString& error)
{
    return withArg("video_tools.feedback.translation_failed", "翻译失败: {error}", "error", error);
}

}  // namespace

// The translation with its failures in words; an outcome reached after the account or space
// changed is dropped, whatever it was. The flight stops itself on that change, while the scope is
// being taken down and before the page hears of it: the scope is read a turn later, once it stands
// again.
QCoro::Task<SubtitleTranslation> translateSubtitle(SubtitleTranslateInput in, ToolRunContext run)
{
    SubtitleTranslation outcome;
    try {
        auto translating = translateSubtitleFile(in, run);
        outcome = co_await std::move(translating);
    } catch (const video_tools::SubtitleFileRefused& refusal) {
        outcome.failure = refusalText(refusal).value_or(translationFailedText(translationFailureMessage(std::current_exception())));
    } catch (...) {
        outcome.failure = translationFailedText(translationFailureMessage(std::current_exception()));
    }
    co_await nextEventLoopTurn();
    if (run.isCancelRequested()) {
        co_return SubtitleTranslation{};
    }
    if (in.providers->read(capabilityRoutingScopeProvider) != in.scope) {
        co_return SubtitleTranslation{.dropped = true};
    }
    co_return outcome;
}

}  // namespace tolvane

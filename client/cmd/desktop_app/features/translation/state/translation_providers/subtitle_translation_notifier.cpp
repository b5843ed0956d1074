/*
 * Loads one subtitle file into entries and translates all of them in a single run. loadSrtFile()
 * reads on a worker and replaces the entries; translateAll() sends their source texts and puts the
 * translations back by position. Both draw from the same generation_, as do cancelTranslation()
 * and clear(), so whichever starts last makes earlier pending work stale. After each co_await the
 * code checks alive and the generation before it writes to the state.
 */
#include "features/translation/state/translation_providers/subtitle_translation_notifier.h"

#include "features/translation/state/translation_providers/translation_text.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/utf8_text_file.h"

#include "core/async/run_on_worker.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QFileInfo>

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {

const TaggedLogger& subtitleTranslationLogger()
{
    static const TaggedLogger log(QStringLiteral("SubtitleTranslation"));
    return log;
}

// A film's subtitles are well under a megabyte; the bound only keeps a mistaken pick (a video,
// a disc image) from being read whole and parsed.
constexpr qint64 kSubtitleFileBytesLimit = qint64(32) << 20;

QString readFailedText(const QString& error)
{
    return translationText(QStringLiteral("translation.error_file_read_failed"), QStringLiteral("读取文件失败: {error}"),
        {{QStringLiteral("error"), error}});
}

} // namespace

QCoro::Task<void> SubtitleTranslationNotifier::loadSrtFile(QString path, QString fileName)
{
    // A load would replace the entries that the running translation is to fill, so it is refused
    // until that run ends or is cancelled.
    if (state().isTranslating) {
        co_return;
    }
    // With two loads in quick succession only the later one may set the entries, even if the
    // earlier read finishes last.
    const int generation = ++generation_;
    {
        SubtitleTranslationState next = state();
        next.errorMessage.reset();
        setState(std::move(next));
    }
    auto alive = alive_;
    try {
        // Read and parsed on the worker: cue splitting of a large file would stall the UI thread.
        QCoro::Task<QList<SubtitleEntry>> reading =
            runOnWorker([path] { return parseSrt(readUtf8TextFile(path, kSubtitleFileBytesLimit)); });
        // The worker's lambda holds its own copy of path and no pointer to the notifier, so the
        // read can go on after the notifier is destroyed.
        const QList<SubtitleEntry> entries = co_await std::move(reading);
        if (!*alive || !current(generation)) {
            co_return;
        }
        SubtitleTranslationState next = state();
        // A file without any cue leaves the entries and file name already loaded in place; only
        // the message changes. The failure branches below do the same.
        if (entries.isEmpty()) {
            next.errorMessage = translationText(QStringLiteral("translation.error_srt_parse_failed"),
                QStringLiteral("未能解析到字幕条目，请确认文件格式为 SRT"));
        } else {
            next.loadedFileName = fileName;
            next.entries = entries;
            // The count belongs to the old entries; left as it was, progress() would report the
            // new file as partly translated.
            next.translatedCount = 0;
            next.errorMessage.reset();
        }
        setState(std::move(next));
    } catch (const FileTooLargeError& tooLarge) {
        // This handler has to stand before the catch-all, which would otherwise take the size
        // error and lose the two byte counts.
        if (*alive && current(generation)) {
            subtitleTranslationLogger().w(QStringLiteral("字幕文件过大，未读取"));
            SubtitleTranslationState next = state();
            next.errorMessage = translationText(QStringLiteral("translation.error_file_too_large"),
                QStringLiteral("{name} 文件过大（{size} MB），最大支持 {limit} MB"),
                {{QStringLiteral("name"), fileName.isEmpty() ? QFileInfo(path).fileName() : fileName},
                    {QStringLiteral("size"), wholeMegabytes(tooLarge.bytes())},
                    {QStringLiteral("limit"), wholeMegabytes(tooLarge.maxBytes())}});
            setState(std::move(next));
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (*alive && current(generation)) {
            subtitleTranslationLogger().w(QStringLiteral("字幕文件读取失败"));
            SubtitleTranslationState next = state();
            next.errorMessage = readFailedText(publicErrorMessage(error));
            setState(std::move(next));
        }
    }
}

QCoro::Task<void> SubtitleTranslationNotifier::translateAll()
{
    if (state().entries.isEmpty() || state().isTranslating) {
        co_return;
    }
    // This also makes a load still being read stale, so it cannot swap the entries during the run.
    const int generation = ++generation_;
    // The run works on this copy: the cues are sent in its order, and segment i of the result is
    // paired with entries[i].
    const QList<SubtitleEntry> entries = state().entries;
    const QString source = state().sourceLanguage;
    const QString target = state().targetLanguage;
    {
        SubtitleTranslationState next = state();
        next.isTranslating = true;
        next.translatedCount = 0;
        next.errorMessage.reset();
        setState(std::move(next));
    }
    auto alive = alive_;
    try {
        tl::PrepareTranslationRequest request = parts_.request(source, target);
        QStringList cues;
        for (const SubtitleEntry& entry : entries) {
            cues.append(entry.sourceText);
        }
        addTranslationTextItems(request, cues);
        request.mutable_texts()->set_subtitles(true);
        QCoro::Task<TranslationResult> running = runSingleTranslation(parts_.operation, std::move(request));
        const TranslationResult result = co_await std::move(running);
        if (!*alive || !current(generation)) {
            co_return;
        }
        QList<SubtitleEntry> translated;
        for (int i = 0; i < entries.size() && i < result.segments.size(); ++i) {
            // Starting from the copied entry keeps its source text and other fields; only the
            // translation and its mark are added.
            SubtitleEntry entry = entries[i];
            entry.translatedText = QString::fromStdString(result.segments[i]->translated_text());
            entry.isTranslated = true;
            translated.append(entry);
        }
        SubtitleTranslationState next = state();
        next.isTranslating = false;
        next.translatedCount = translated.size();
        next.entries = translated;
        setState(std::move(next));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (*alive && current(generation)) {
            SubtitleTranslationState next = state();
            // The entries stay as they were and translatedCount is still 0 from the start of the
            // run, so translateAll() can simply be called again.
            next.isTranslating = false;
            next.errorMessage = translationFailureMessage(error);
            setState(std::move(next));
        }
    }
}

void SubtitleTranslationNotifier::cancelTranslation()
{
    // Raised first: the cancel ends the run at once, and its outcome must find it stale.
    ++generation_;
    if (parts_.operation) {
        parts_.operation->cancel();
    }
    // The stale run returns without touching the state, so the flag has to come down here;
    // otherwise loading and translating would stay blocked.
    SubtitleTranslationState next = state();
    next.isTranslating = false;
    setState(std::move(next));
}

// Raising the generation also keeps a pending load from filling the emptied tab. The whole state
// is replaced, so the languages return to "auto" and "zh" as well.
void SubtitleTranslationNotifier::clear()
{
    ++generation_;
    if (parts_.operation) {
        parts_.operation->cancel();
    }
    setState(SubtitleTranslationState{});
}

const NotifierProvider<SubtitleTranslationNotifier> subtitleTranslationProvider{
    "subtitleTranslationProvider", translationTabFactory<SubtitleTranslationNotifier>(TranslationEntry::subtitles),
    {TOLVANE_TRANSLATION_ENTRY_DEPENDENCIES}};

} // namespace tolvane

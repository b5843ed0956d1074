// The import and export members of DictionaryOperationNotifier. Files are read, bounded, parsed
// and written on a worker thread; the calls and the state changes stay on the UI thread.

#include "features/analysis_assets/state/dictionary_operation_notifier.h"
#include "features/analysis_assets/state/dictionary_reply_check.h"

#include "features/analysis_assets/domain/dictionary_import_frames.h"
#include "features/analysis_assets/domain/dictionary_text_parsing.h"

#include "core/file/utils/bounded_file_read.h"
#include "core/file/utils/file_access_error.h"
#include "core/grpc/pending_value.h"
#include "core/i18n/tr.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

constexpr std::chrono::seconds kCreateTimeout{10};
constexpr std::chrono::seconds kWordsTimeout{20};
constexpr std::chrono::seconds kImportTimeout{300};
constexpr std::chrono::seconds kExportTimeout{120};
// A custom dictionary of a million "word pos weight" lines is about 20 MB; word and synonym lists
// are far smaller. Above this the file is refused before it is read: read whole, decoded and
// parsed it would hold several times its size.
constexpr qint64 kImportFileBytesLimit = qint64(32) << 20;

struct ImportSource {
    QByteArray bytes;
    QStringList words;
    QList<SynonymLine> groups;
};

// The whole file, which must be UTF-8, parsed as the import's type takes it; an empty path is
// empty content. The raw bytes are kept for a custom dictionary, which the node agent parses.
ImportSource readImportSource(const QString& path, DictionaryType type)
{
    if (path.isEmpty())
        return {};
    ImportSource source;
    source.bytes = readFileBounded(path, kImportFileBytesLimit);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(source.bytes);
    if (decoder.hasError())
        throw StateError(QStringLiteral("%1 is not UTF-8 text").arg(path));
    if (type == DictionaryType::stopword)
        source.words = parsePlainWords(text);
    else if (type == DictionaryType::synonym)
        source.groups = parseSynonymLines(text);
    return source;
}

// A temporary file beside the target, renamed over it once everything is written, so a failed
// export never leaves a half-written file in place of a good one.
void writeExportFile(const QString& outputPath, const QByteArray& bytes)
{
    const QFileInfo target(outputPath);
    if (!QDir().mkpath(target.absolutePath()))
        throw shownError<StateError>("file.output.folder_failed", "无法创建输出目录");
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly))
        throw fileAccessError(file, outputPath, FileAccess::write);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw fileAccessError(file, outputPath, FileAccess::write);
}

// Runs `work` on a worker thread and hands its failure back to the awaiting coroutine.
template <class Work>
QCoro::Task<> onWorker(Work work)
{
    // Named, not a temporary of the co_await expression: GCC 12 may destroy such a temporary twice.
    QFuture<std::exception_ptr> running = QtConcurrent::run([work]() -> std::exception_ptr {
        try {
            work();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    });
    const std::exception_ptr failure = co_await std::move(running);
    if (failure)
        std::rethrow_exception(failure);
}

struct ExportOutcome {
    QByteArray bytes;
    int count = 0;
    std::exception_ptr failure;
};

} // namespace

void DictionaryOperationNotifier::invalidateImportTarget(const QString& language, DictionaryType type) const
{
    switch (type) {
    case DictionaryType::user:
        context_.invalidateDictionaries(language);
        break;
    case DictionaryType::stopword:
        context_.invalidateStopwords(language);
        break;
    case DictionaryType::synonym:
        context_.invalidateSynonymGroups(language);
        break;
    }
}

QCoro::Task<> DictionaryOperationNotifier::importDictionary(QString path, QString language, DictionaryType type,
    std::optional<QString> name)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    std::exception_ptr failure;
    QString message;
    QString refusal;
    // Set once something reached the node agent, so a later failure still reloads what changed.
    bool changed = false;
    try {
        auto read = std::make_shared<ImportSource>();
        auto reading = onWorker([path, type, read] { *read = readImportSource(path, type); });
        co_await std::move(reading);
        auto client = context.requireClient();
        const QString space = context.activeSpaceId();
        if (type == DictionaryType::stopword) {
            fa::AddStopwordsRequest request;
            request.set_space_id(space.toStdString());
            request.set_language(language.toStdString());
            for (const QString& word : std::as_const(read->words))
                request.add_words(word.toStdString());
            auto pending = client->addStopwords(std::move(request), kWordsTimeout);
            const auto reply = co_await std::move(pending);
            checkedDictionaryReply(reply);
            changed = true;
            message = tolvane::tr(QStringLiteral("text_analysis.import.stopwords_done"),
                QStringLiteral("导入成功：已导入 {count} 个停用词"), {{QStringLiteral("count"), reply.added_count()}});
        } else if (type == DictionaryType::synonym) {
            const QList<SynonymLine>& groups = read->groups;
            for (const SynonymLine& group : groups) {
                fa::UpsertSynonymGroupRequest request;
                request.set_space_id(space.toStdString());
                request.set_language(language.toStdString());
                request.set_main_word(group.mainWord.toStdString());
                for (const QString& synonym : group.synonyms)
                    request.add_synonyms(synonym.toStdString());
                auto pending = client->upsertSynonymGroup(std::move(request), kWordsTimeout);
                const auto reply = co_await std::move(pending);
                checkedDictionaryReply(reply);
                changed = true;
            }
            message = tolvane::tr(QStringLiteral("text_analysis.import.synonyms_done"),
                QStringLiteral("导入成功：已导入 {count} 个同义词组"), {{QStringLiteral("count"), groups.size()}});
        } else {
            QString dictionaryId;
            const QString dictionaryName = name.value_or(QString());
            if (!dictionaryName.isEmpty()) {
                fa::UpsertDictionaryRequest create;
                create.set_space_id(space.toStdString());
                create.set_name(dictionaryName.toStdString());
                create.set_language(language.toStdString());
                create.set_description("导入的词典");
                auto pending = client->upsertDictionary(std::move(create), kCreateTimeout);
                const auto created = co_await std::move(pending);
                checkedDictionaryReply(created);
                changed = true;
                dictionaryId = QString::fromStdString(created.dictionary().id());
            }
            const auto meta = dictionaryImportMeta(space, dictionaryId, path, language, dictionaryName,
                read->bytes.size());
            auto pending = client->importDictionary(
                dictionaryImportFrames(read->bytes, meta), kImportTimeout);
            const auto reply = co_await std::move(pending);
            checkedDictionaryReply(reply);
            changed = true;
            message = tolvane::tr(QStringLiteral("text_analysis.import.entries_done"),
                QStringLiteral("导入成功：已导入 {count} 条词条"), {{QStringLiteral("count"), reply.imported_count()}});
        }
    } catch (const FileTooLargeError& tooLarge) {
        failure = std::current_exception();
        refusal = tolvane::tr(QStringLiteral("text_analysis.import.file_too_large"),
            QStringLiteral("{name} 文件过大（{size} MB），最大支持 {limit} MB"),
            {{QStringLiteral("name"), QFileInfo(tooLarge.path()).fileName()},
                {QStringLiteral("size"), wholeMegabytes(tooLarge.bytes())},
                {QStringLiteral("limit"), wholeMegabytes(tooLarge.maxBytes())}});
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // A refused file says why in its own words; any other failure shows the public message.
        finishWithError(refusal.isEmpty() ? publicErrorMessage(failure) : refusal, true);
        if (changed) {
            invalidateImportTarget(language, type);
            if (type == DictionaryType::user)
                context.invalidateDictionaryEntries();
        }
        co_return;
    }
    finishWithMessage(message, true);
    invalidateImportTarget(language, type);
    if (type == DictionaryType::user)
        context.invalidateDictionaryEntries();
}

QCoro::Task<> DictionaryOperationNotifier::exportDictionary(QString dictionaryId, QString language,
    QString outputPath)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    std::exception_ptr failure;
    int count = 0;
    try {
        auto client = context.requireClient();
        fa::ExportDictionaryRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_dictionary_id(dictionaryId.toStdString());
        request.set_language(language.toStdString());

        auto outcome = std::make_shared<ExportOutcome>();
        auto pending = std::make_shared<PendingValue<bool>>();
        auto settled = std::make_shared<bool>(false);
        auto settle = [pending, settled] {
            if (!std::exchange(*settled, true))
                pending->set(true);
        };
        StreamHandlers<fa::ExportDictionaryResponse> handlers;
        handlers.onMessage = [outcome, settle, settled](const fa::ExportDictionaryResponse& piece) {
            if (*settled)
                return;
            if (hasFailure(piece)) {
                outcome->failure = std::make_exception_ptr(commonPublicFailureFromError(&piece.error()));
                settle();
                return;
            }
            outcome->bytes.append(piece.content_chunk().data(), qsizetype(piece.content_chunk().size()));
            if (piece.done()) {
                outcome->count = piece.exported_count();
                settle();
            }
        };
        handlers.onFinished = [outcome, settle, settled, client](const CallStatus& end) {
            if (*settled)
                return;
            if (!end.ok())
                outcome->failure = std::make_exception_ptr(client->handleGrpcError(end.status));
            settle();
        };
        auto call = client->exportDictionary(std::move(request), kExportTimeout, std::move(handlers));
        PendingValue<bool>::Awaiter streamEnd(pending);
        co_await streamEnd;
        call.reset();   // the rest of the stream is not read once `done` arrived
        if (outcome->failure)
            std::rethrow_exception(outcome->failure);
        count = outcome->count;
        const QByteArray bytes = outcome->bytes;
        auto writing = onWorker([outputPath, bytes] { writeExportFile(outputPath, bytes); });
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        finishWithError(publicErrorMessage(failure), true);
        co_return;
    }
    finishWithMessage(tolvane::tr(QStringLiteral("text_analysis.export.done"), QStringLiteral("已导出 {count} 条词条到 {path}"),
                          {{QStringLiteral("count"), count}, {QStringLiteral("path"), outputPath}}),
        true);
}

} // namespace tolvane

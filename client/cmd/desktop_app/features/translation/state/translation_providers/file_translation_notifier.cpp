/*
 * Holds the files picked for translation and runs them in batches, writing each outcome back into
 * its item. translateAll() and retranslateFile() only choose items; both pass copies to
 * runFiles(), which builds the requests, hands them to parts_.operation and reports through
 * updateFile(). isTranslatingAll locks the list from before the first suspension until the run
 * ends. Code that resumes later checks alive, then the generation, before it touches the state.
 */
#include "features/translation/state/translation_providers/file_translation_notifier.h"

#include "features/translation/domain/models/translation_failure.h"

#include <QUuid>

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {

// The whole text wins when it is not empty; otherwise the segments are joined with a blank line
// between them, and no segments give an empty string. result.final must be set.
QString resultContent(const TranslationResult& result)
{
    const QString whole = QString::fromStdString(result.final->translated_content());
    if (!whole.isEmpty()) {
        return whole;
    }
    QStringList parts;
    for (const auto& segment : result.segments) {
        parts.append(QString::fromStdString(segment->translated_text()));
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

void FileTranslationNotifier::addFiles(const QList<FileTranslateRecord>& files)
{
    if (state().isTranslatingAll) {
        return;
    }
    FileTranslationState next = state();
    for (const auto& record : files) {
        FileTranslateItem item;
        // A new id per entry keeps two additions of the same path apart; removal and updates go by
        // this id, not by path or position.
        item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        item.name = record.name;
        item.path = record.path;
        next.files.append(item);
    }
    setState(std::move(next));
}

void FileTranslationNotifier::removeFile(const QString& id)
{
    if (state().isTranslatingAll) {
        return;
    }
    FileTranslationState next = state();
    next.files.removeIf([&id](const FileTranslateItem& item) { return item.id == id; });
    setState(std::move(next));
}

void FileTranslationNotifier::clearAll()
{
    changeUnlessBusy([](FileTranslationState& next) { next.files.clear(); });
}

void FileTranslationNotifier::setOutputConfig(const FileTranslationOutputConfig& config)
{
    changeUnlessBusy([&config](FileTranslationState& next) { next.outputConfig = config; });
}

// Edits a fresh copy of the current state, so results already written to other items are kept. An
// id that is not in the list changes no item.
void FileTranslationNotifier::updateFile(const QString& id, const std::function<void(FileTranslateItem&)>& change)
{
    FileTranslationState next = state();
    for (auto& item : next.files) {
        if (item.id == id) {
            change(item);
        }
    }
    setState(std::move(next));
}

QCoro::Task<void> FileTranslationNotifier::retranslateFile(QString id)
{
    if (state().isTranslatingAll) {
        co_return;
    }
    QList<FileTranslateItem> list;
    // The status is not looked at, so a done or failed file can run again. An unknown id leaves
    // the list empty and runFiles() returns at once.
    for (const auto& item : state().files) {
        if (item.id == id) {
            list.append(item);
            break;
        }
    }
    co_await runFiles(std::move(list));
}

QCoro::Task<void> FileTranslationNotifier::translateAll()
{
    if (state().isTranslatingAll) {
        co_return;
    }
    QList<FileTranslateItem> list;
    for (const auto& item : state().files) {
        // Failed files are left out: an item in error runs again only through retranslateFile().
        if (item.status == FileTranslateStatus::idle) {
            list.append(item);
        }
    }
    co_await runFiles(std::move(list));
}

QCoro::Task<void> FileTranslationNotifier::runFiles(QList<FileTranslateItem> list)
{
    if (list.isEmpty()) {
        co_return;
    }
    const int generation = ++generation_;
    const FileTranslationState remembered = state();
    {
        FileTranslationState next = state();
        next.isTranslatingAll = true;
        setState(std::move(next));
    }
    auto alive = alive_;
    try {
        const tl::PrepareTranslationRequest base = parts_.request(remembered.sourceLanguage, remembered.targetLanguage);
        // Built in list order, so request i belongs to list[i]; onResult relies on this to find
        // the item for an index.
        QList<tl::PrepareTranslationRequest> requests;
        for (const auto& item : list) {
            tl::PrepareTranslationRequest request = base;
            tl::TranslationFileInput* file = request.mutable_file();
            file->set_file_path(item.path.toStdString());
            file->set_file_name(item.name.toStdString());
            tl::TranslateFileOutputConfig* output = file->mutable_output();
            output->set_output_dir(remembered.outputConfig.outputDir.toStdString());
            output->set_format(fileOutputFormatValue(remembered.outputConfig.format));
            output->set_preserve_layout(remembered.outputConfig.preserveLayout);
            output->set_translate_code_blocks(remembered.outputConfig.translateCodeBlocks);
            requests.append(request);
        }
        for (const auto& item : list) {
            updateFile(item.id, [](FileTranslateItem& file) { file.status = FileTranslateStatus::translating; });
        }
        // Thrown inside the try so that the catch below turns the files just marked translating
        // into errors and the flag still comes down.
        if (!parts_.operation) {
            throw TranslationFailure(TranslationFailureKind::cancelled);
        }
        // The captured copy of list keeps the mapping from index to id fixed for the whole run.
        // alive is tested first because current() is a member call and needs the notifier to
        // exist.
        auto onResult = [this, alive, generation, list](int index, const TranslationResult& result) {
            if (!*alive || !current(generation) || index >= list.size()) {
                return;
            }
            const QString content = resultContent(result);
            const QString output = QString::fromStdString(result.final->output_path());
            updateFile(list[index].id, [&](FileTranslateItem& file) {
                file.status = FileTranslateStatus::done;
                file.translatedContent = content;
                file.outputPath = output;
            });
        };
        co_await parts_.operation->run(std::move(requests), onResult);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (*alive && current(generation)) {
            const QString message = translationFailureMessage(error);
            for (const auto& item : list) {
                updateFile(item.id, [&message](FileTranslateItem& file) {
                    // Results that arrived before the failure stay: if a run of three files throws
                    // after the first result, that file remains done and the other two get the
                    // same message.
                    if (file.status != FileTranslateStatus::done) {
                        file.status = FileTranslateStatus::error;
                        file.errorMessage = message;
                    }
                });
            }
        }
    }
    // Reached after a caught failure too, so both endings unlock the list. A run that is no longer
    // current must leave the flag alone.
    if (*alive && current(generation)) {
        FileTranslationState next = state();
        next.isTranslatingAll = false;
        setState(std::move(next));
    }
}

const NotifierProvider<FileTranslationNotifier> fileTranslationProvider{
    "fileTranslationProvider", translationTabFactory<FileTranslationNotifier>(TranslationEntry::files),
    {TOLVANE_TRANSLATION_ENTRY_DEPENDENCIES}};

} // namespace tolvane

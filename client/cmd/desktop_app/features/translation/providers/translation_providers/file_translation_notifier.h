#pragma once

// The file tab: local text files translated by the node agent, one prepare request per file, one
// consent for the batch, executed one after another; each file turns done as soon as its own
// result is checked. Rebuilt (emptied) when the routing scope changes.
//
//   auto& files = container.read(fileTranslationProvider);
//   files.addFiles(translatableFileRecords(paths));
//   co_await files.translateAll();           // never throws

#include "features/translation/providers/translation_providers/file_translation_state.h"
#include "features/translation/providers/translation_providers/translation_entry_parts.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class FileTranslationNotifier : public Notifier<FileTranslationState> {
    Q_OBJECT
public:
    explicit FileTranslationNotifier(TranslationEntryParts parts);
    ~FileTranslationNotifier() override;

    void addFiles(const QList<FileTranslateRecord>& files);
    void removeFile(const QString& id);
    QCoro::Task<void> retranslateFile(QString id);
    QCoro::Task<void> translateAll();
    void clearAll();
    void setOutputConfig(const FileTranslationOutputConfig& config);
    void setSourceLanguage(const QString& code);
    void setTargetLanguage(const QString& code);
    void dispose() { disposed_ = true; }

private:
    QCoro::Task<void> runFiles(QList<FileTranslateItem> list);
    void updateFile(const QString& id, const std::function<void(FileTranslateItem&)>& change);
    bool current(int generation) const { return !disposed_ && generation == generation_; }

    TranslationEntryParts parts_;
    int generation_ = 1;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<FileTranslationNotifier> fileTranslationProvider;

} // namespace tolvane

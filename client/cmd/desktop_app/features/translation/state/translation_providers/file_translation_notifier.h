#pragma once

// The file tab: local text files translated by the node agent, one prepare request per file, one
// consent for the batch, executed one after another; each file turns done as soon as its own
// result is checked. Rebuilt (emptied) when the routing scope changes.
//
//   auto& files = container.read(fileTranslationProvider);
//   files.addFiles(translatableFileRecords(paths));
//   co_await files.translateAll();           // never throws

#include "features/translation/state/translation_providers/file_translation_state.h"
#include "features/translation/state/translation_providers/translation_tab_notifier.h"

namespace tolvane {

class FileTranslationNotifier : public TranslationTabNotifier<FileTranslationState> {
    Q_OBJECT
public:
    using TranslationTabNotifier::TranslationTabNotifier;

    void addFiles(const QList<FileTranslateRecord>& files);
    void removeFile(const QString& id);
    QCoro::Task<void> retranslateFile(QString id);
    QCoro::Task<void> translateAll();
    void clearAll();
    void setOutputConfig(const FileTranslationOutputConfig& config);

private:
    bool busy() const override { return state().isTranslatingAll; }
    QCoro::Task<void> runFiles(QList<FileTranslateItem> list);
    void updateFile(const QString& id, const std::function<void(FileTranslateItem&)>& change);
};

extern const NotifierProvider<FileTranslationNotifier> fileTranslationProvider;

} // namespace tolvane

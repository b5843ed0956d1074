#pragma once

// The file tab: the toolbar (output settings, counts, clear, translate all), the output panel,
// and the files with their status (or the drop zone while there are none).

#include "core/state/subscription.h"

#include <QSet>
#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
struct FileTranslateItem;

class FileTranslationTab : public QWidget {
    Q_OBJECT
public:
    explicit FileTranslationTab(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void render();
    QWidget* outputPanel();
    QWidget* fileCard(const FileTranslateItem& file);
    void pickFiles();
    void addPaths(const QStringList& paths);
    void saveTranslated(const FileTranslateItem& file);

    ProviderContainer& scope_;
    QVBoxLayout* layout_;
    bool showOutputConfig_ = false;
    QSet<QString> expanded_;
    Subscription watch_;
};

} // namespace tolvane

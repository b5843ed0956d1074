#pragma once

// The source and target language fields of an entry: drop-downs from the chosen target's complete
// catalogue, otherwise free code fields with a hint; enabled only with a selectable chosen target,
// a settled directory and an idle operation. The owner keeps the codes and calls setCodes.
//
//   auto* languages = new TranslationLanguages(scope, TranslationEntry::text,
//       [&](QString code) { text.setSourceLanguage(code); }, [&](QString code) { text.setTargetLanguage(code); });
//   languages->setCodes(state.sourceLanguage, state.targetLanguage);

#include "features/translation/domain/models/translation_entry.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace tolvane {

class ProviderContainer;

class TranslationLanguages : public QWidget {
    Q_OBJECT
public:
    using CodeChange = std::function<void(const QString&)>;

    TranslationLanguages(ProviderContainer& scope, TranslationEntry entry, CodeChange onSource, CodeChange onTarget,
        QWidget* parent = nullptr);

    void setCodes(const QString& source, const QString& target);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* field(bool source, bool enabled, const QList<QPair<QString, QString>>* options);

    ProviderContainer& scope_;
    TranslationEntry entry_;
    CodeChange onSource_, onTarget_;
    QString source_, target_;
    bool compact_ = false;
    QBoxLayout* layout_;
    Subscription directoryWatch_, choiceWatch_, operationWatch_;
};

} // namespace tolvane

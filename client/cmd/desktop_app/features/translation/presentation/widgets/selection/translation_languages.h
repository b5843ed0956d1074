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

#include <QList>
#include <QPair>

#include <functional>

class QBoxLayout;
class QComboBox;

namespace tolvane {

class ProviderContainer;
class ThemedTextField;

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
    // The two forms of one side's field, both made once.
    struct Side {
        QWidget* listed = nullptr;  // its label over the drop-down
        QComboBox* combo = nullptr;
        QWidget* typed = nullptr;  // the code field over its hint
        ThemedTextField* text = nullptr;
    };
    Side buildSide(bool source);
    void showSide(const Side& side, bool enabled, const QList<QPair<QString, QString>>* options, const QString& current);
    // Each change of the directory, the choice, the operation or the codes shows the form the
    // chosen target's catalogue allows, in place.
    void sync();

    ProviderContainer& scope_;
    TranslationEntry entry_;
    CodeChange onSource_, onTarget_;
    QString sourceCode_, targetCode_;
    bool compact_ = false;
    QBoxLayout* layout_;
    Side source_, target_;
    Subscription directoryWatch_, choiceWatch_, operationWatch_;
};

} // namespace tolvane

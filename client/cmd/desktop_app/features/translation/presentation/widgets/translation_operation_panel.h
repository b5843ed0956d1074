#pragma once

// The gated operation of an entry in front of the user: progress and cancel while busy, the status
// view when the outcome is unknown, and the consent dialog while the operation awaits consent.
// The dialog opens on the next turn after that phase is reached and closes when the phase
// changes; closing it any other way cancels the operation. When the panel is given another entry
// or goes away while busy, the operation it showed is cancelled.
//
//   auto* panel = new TranslationOperationPanel(scope, TranslationEntry::text);
//   panel->setEntry(TranslationEntry::files);

#include "features/translation/domain/models/translation_entry.h"

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;
class TranslationConsentCard;

class TranslationOperationPanel : public QWidget {
    Q_OBJECT
public:
    TranslationOperationPanel(ProviderContainer& scope, TranslationEntry entry, QWidget* parent = nullptr);
    ~TranslationOperationPanel() override;

    void setEntry(TranslationEntry entry);
    TranslationEntry entry() const { return entry_; }
    ResponsiveDialog* consentDialog() const { return dialog_; }

private:
    void watch();
    void build();
    void changed();
    void requestDialog();
    void openDialog();
    void dialogGone(ResponsiveDialog* dialog);
    void closeDialog();
    void leaveEntry();

    ProviderContainer& scope_;
    TranslationEntry entry_;
    QVBoxLayout* layout_;
    QPointer<ResponsiveDialog> dialog_;
    ResponsiveDialog* recorded_ = nullptr;
    QPointer<TranslationConsentCard> card_;
    int dialogRequests_ = 0;
    bool busy_ = false;
    std::function<void()> capturedCancel_;
    Subscription operationWatch_;
};

} // namespace tolvane

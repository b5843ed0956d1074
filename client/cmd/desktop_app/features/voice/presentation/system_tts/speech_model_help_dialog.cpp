/*
 * Puts the help into a read-only text box of fixed width and opens it in a dialog whose close
 * button finishes it.
 */
#include "features/voice/presentation/system_tts/speech_model_help_dialog.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int kHelpWidth = 560;

} // namespace

void openSpeechModelHelpDialog(QWidget* parent, const QString& title, const QString& help, const QString& textKey,
    const QString& closeLabel)
{
    auto* box = new QPlainTextEdit(help);
    box->setReadOnly(true);
    // textKey becomes the object name for finding the box; it is not shown.
    box->setObjectName(textKey);
    box->setFixedWidth(kHelpWidth);
    auto* close = appButton(ButtonVariant::text, closeLabel);
    auto* dialog = new ResponsiveDialog(parent, titledDialogSettings(title, box, {close}));
    // No pointer to the dialog is kept here, so it has to free itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->open();
}

} // namespace tolvane

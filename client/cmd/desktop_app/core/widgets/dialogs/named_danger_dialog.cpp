/*
 * Builds a confirmation whose button unlocks only when the typed text equals a given name. The
 * widgets are made first, by a static function, because the base class needs its finished frame at
 * construction; the private constructor then keeps pointers to them and connects them. One
 * comparison, matches, decides both whether the button is enabled and whether a click counts.
 * Answers leave through finishWith, which emits the signal and closes the dialog.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/named_danger_dialog.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/theme/theme_context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// For the name "Report", neither "report" nor "Report " matches. An empty name never matches, or
// the untouched field would already unlock the button.
bool NamedDangerDialog::matches(const QString& typed, const QString& name)
{
    return !name.isEmpty() && typed == name;
}

// Static, as it runs before the dialog exists: it may use the parent and the settings but no
// member. The widgets start without a parent and join the dialog when the base lays out the frame.
NamedDangerDialog::Parts NamedDangerDialog::buildParts(QWidget* parent, const Settings& s)
{
    QLineEdit* input = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* confirm = nullptr;
    const double windowHeight = windowSizeOf(parent).height();
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, int(DialogMetrics::namedDangerFieldGap));
    column->addWidget(new DialogMessage(s.message, windowHeight));
    auto* label = new QLabel(s.inputLabel);
    label->setTextFormat(Qt::PlainText);
    input = new QLineEdit;
    input->setObjectName(s.inputKey);
    input->setAccessibleName(s.inputLabel);
    input->setPlaceholderText(s.inputLabel);
    // No completion or prediction for a confirmation text.
    input->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText |
                               Qt::ImhSensitiveData);
    label->setBuddy(input);
    column->addWidget(label);
    column->addWidget(input);

    auto* scroll = new FittingScrollArea(body);
    // The message is already capped at 320 by itself; this bounds message, label and field
    // together. A window of 700 allows 360, one of 500 allows 320.
    scroll->setMaximumHeight(int(responsiveDialogMaxHeight(
        windowHeight, 260, DialogMetrics::namedDangerPreferredHeight)));

    cancel = new QPushButton(s.cancelLabel);
    cancel->setObjectName(s.cancelKey);
    setButtonVariant(cancel, ButtonVariant::text);
    confirm = new QPushButton(s.confirmLabel);
    confirm->setObjectName(s.confirmKey);
    setButtonVariant(confirm, ButtonVariant::danger);
    // Qt would otherwise let Enter in the field press a default button, which could be Cancel.
    // Enter is handled by the returnPressed connection instead.
    for (auto* b : {cancel, confirm}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(s.title);
    settings.content = scroll;
    // This order is also the Tab order after the body. The field is in the content, so the base's
    // firstStop prefers it to these buttons for the opening focus.
    settings.actions = {cancel, confirm};
    settings.shapeRadius = DialogMetrics::appDialogRadius;
    settings.semanticLabel = s.title;
    return Parts{settings, input, cancel, confirm};
}

// buildParts takes the settings by const reference, so the name is intact whichever argument is
// evaluated first.
NamedDangerDialog::NamedDangerDialog(QWidget* parent, Settings settings)
    : NamedDangerDialog(parent, settings.name, buildParts(parent, settings))
{
}

NamedDangerDialog::NamedDangerDialog(QWidget* parent, const QString& name, Parts parts)
    : ResponsiveDialog(parent, parts.frame),
      name_(name),
      input_(parts.input),
      cancel_(parts.cancel),
      confirm_(parts.confirm)
{
    // The field starts empty and textChanged fires only on a change, so the locked state has to be
    // set here.
    confirm_->setEnabled(false);
    connect(input_, &QLineEdit::textChanged, this,
            [this](const QString& text) { confirm_->setEnabled(matches(text, name_)); });
    // Cancel answers false, while Escape answers none because the frame names no escapeButton.
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        // Compared again at the click, so the answer rests on the text itself and not only on the
        // button's state.
        if (matches(input_->text(), name_)) {
            finishWith(true);
        }
    });
    // Enter goes through the button's click, so it passes the same check and has no separate way
    // to confirm.
    connect(input_, &QLineEdit::returnPressed, confirm_, [this] {
        if (confirm_->isEnabled()) {
            confirm_->click();
        }
    });
}

}  // namespace tolvane

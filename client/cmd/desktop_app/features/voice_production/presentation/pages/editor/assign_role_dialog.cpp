/*
 * Builds the role dialog and settles which role it reports. The content is made first, since the
 * base class takes its frame settings on construction, and the private constructor then wires the
 * finished widgets. From there chosen_ is the single source for the chips: choose() and typing
 * change it, and showChips() copies it to the buttons. confirm() reads chosen_ first and the text
 * field second.
 */
#include "features/voice_production/presentation/pages/editor/assign_role_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

// Carries the widgets from buildParts() to the private constructor, which needs the frame for its
// base class and the pointers for its members and connections.
struct AssignRoleDialog::Parts {
    ResponsiveDialogSettings frame;
    QList<QPushButton*> chips;
    QLineEdit* field = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
};

// Static because it runs before the dialog object exists, so no signal can be connected here.
// Without roles, the heading, chips and divider are left out and only the text field remains.
AssignRoleDialog::Parts AssignRoleDialog::buildParts(const QStringList& roles)
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.assign_role"), QStringLiteral("分配角色"));
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    if (!roles.isEmpty()) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.select_existing_role"), QStringLiteral("选择已有角色:")),
            styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 6, chips);
        for (int i = 0; i < roles.size(); ++i) {
            auto* chip = appButton(ButtonVariant::filterChip, roles[i], QStringLiteral("voice_assign_role_%1").arg(i));
            chip->setCheckable(true);
            flow->addWidget(chip);
            parts.chips << chip;
        }
        column->addWidget(chips);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
    }
    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("novel.or_input_new_role"), QStringLiteral("或输入新角色名")),
        QStringLiteral("voice_assign_new_role"));
    field->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("novel.new_role_hint"), QStringLiteral("如：林黛玉、narrator")));
    parts.field = field->lineEdit();
    column->addWidget(field);
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("voice_assign_cancel"));
    parts.ok = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.ok"), QStringLiteral("确定")), QStringLiteral("voice_assign_confirm"));
    parts.frame = titledDialogSettings(title, content, {parts.cancel, parts.ok});
    return parts;
}

AssignRoleDialog::AssignRoleDialog(QWidget* parent, QStringList roles, OnAssign onAssign)
    : AssignRoleDialog(parent, std::move(onAssign), buildParts(roles))
{
}

AssignRoleDialog::AssignRoleDialog(QWidget* parent, OnAssign onAssign, Parts parts)
    : ResponsiveDialog(parent, parts.frame), onAssign_(std::move(onAssign)), chips_(parts.chips), field_(parts.field)
{
    setObjectName(QStringLiteral("voice_assign_role_dialog"));
    for (auto* chip : chips_) {
        connect(chip, &QPushButton::clicked, this, [this, chip] { choose(chip->text()); });
    }
    // textEdited reports the user's typing only, so the clear() in choose() does not come back
    // here. The first character typed drops the chosen chip.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty()) {
            chosen_.reset();
            showChips();
        }
    });
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts.ok, &QPushButton::clicked, this, &AssignRoleDialog::confirm);
}

AssignRoleDialog* AssignRoleDialog::open(QWidget* parent, QStringList roles, OnAssign onAssign)
{
    return openDeletingOnClose(new AssignRoleDialog(parent, std::move(roles), std::move(onAssign)));
}

// Choosing the same role twice takes the choice back. With "A" chosen, "B" replaces it and empties
// the field; a second "B" leaves nothing chosen.
void AssignRoleDialog::choose(const QString& role)
{
    if (chosen_ == role) {
        chosen_.reset();
    } else {
        chosen_ = role;
        field_->clear();
    }
    // Needed after every click, because a checkable button flips only its own state and the chip
    // chosen before would stay checked.
    showChips();
}

void AssignRoleDialog::showChips()
{
    for (auto* chip : chips_) {
        // An empty optional equals no string, so without a choice each chip is unchecked.
        // setChecked() does not emit clicked, so this does not lead back into choose().
        chip->setChecked(chosen_ == chip->text());
    }
}

void AssignRoleDialog::confirm()
{
    // A chip's role is taken as it stands, while typed text is trimmed: " narrator " becomes
    // "narrator", and spaces alone count as no input.
    const QString role = chosen_ ? *chosen_ : field_->text().trimmed();
    if (role.isEmpty()) {
        return;
    }
    // The dialog is finished before the callback is called, so the caller's work does not start
    // while the dialog still waits for an answer. `role` is a local copy, and an empty callback is
    // allowed.
    finishWith(true);
    if (onAssign_) {
        onAssign_(role);
    }
}

} // namespace tolvane::voice_production

/*
 * Builds one confirmation row per table entry and keeps the approve button enabled only while all
 * of them are ticked. Approving stores a declaration and closes with true; cancelling clears it
 * and closes with false. The coroutine that opens the dialog copies the declaration out at the
 * moment of the answer, because the dialog deletes itself on close.
 */
#include "features/knowledge/presentation/form/network_sharing_declaration_dialog.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// One row's translation key, the text used as its fallback, and its object name. The object name
// is read as Latin-1, so it has to stay plain ASCII.
struct Statement {
    const char* key;
    const char* fallback;
    const char* objectName;
};

// Needs exactly as many entries as checks_ has slots, now four. The constructor loops over checks_
// and indexes this table, so a missing entry would be read past the end and an extra one would
// never be shown.
const Statement kStatements[] = {
    {"knowledge.network_sharing_declaration.rights", "我确认有权分享知识库中的文件和相关内容。",
        "knowledge-sharing-rights-confirmation"},
    {"knowledge.network_sharing_declaration.no_infringement", "我确认分享内容不侵犯第三方版权或其他合法权益。",
        "knowledge-sharing-no-infringement-confirmation"},
    {"knowledge.network_sharing_declaration.audit", "我了解分享、检索和下载行为可能留下审计记录。",
        "knowledge-sharing-audit-confirmation"},
    {"knowledge.network_sharing_declaration.takedown", "我了解违规或被投诉的内容可能被限制、撤销或下架。",
        "knowledge-sharing-takedown-confirmation"},
};

ResponsiveDialogSettings sharingDeclarationFrameFor(QWidget* body, QPushButton* cancel, QPushButton* approve)
{
    return titledDialogSettings(t("knowledge.network_sharing_declaration.title", "分享前声明"),
        new FittingScrollArea(body), {cancel, approve});
}

} // namespace

// The body and buttons are created in the delegation, so the same pointers reach both the base
// class's frame and the constructor that fills them.
NetworkSharingDeclarationDialog::NetworkSharingDeclarationDialog(QWidget* parent)
    : NetworkSharingDeclarationDialog(parent, new QWidget,
          appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("knowledge-sharing-declaration-cancel")),
          appButton(ButtonVariant::filled, t("knowledge.network_sharing_declaration.approve", "确认并开启"),
              QStringLiteral("knowledge-sharing-declaration-approve")))
{
}

NetworkSharingDeclarationDialog::NetworkSharingDeclarationDialog(QWidget* parent, QWidget* body, QPushButton* cancel,
    QPushButton* approve)
    : ResponsiveDialog(parent, sharingDeclarationFrameFor(body, cancel, approve))
    , approve_(approve)
{
    setObjectName(QStringLiteral("knowledge-sharing-declaration"));
    auto* column = columnLayout(body, {0, 0, 0, 0}, 8);
    // Keeps the body at least as large as its layout needs, so the scroll area around it scrolls
    // the rows instead of squeezing them.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(themedLabel(t("knowledge.network_sharing_declaration.introduction",
                                      "开启后，其他用户可能发现你的知识能力并请求高亮片段或原文件。请逐项确认。"),
        styleLook(&TextTheme::bodyMedium, onSurface())));
    // checks_ starts with null pointers and is filled row by row, so allTicked must not run before
    // this loop is done. Each toggle later tests all the boxes again, so clearing one disables
    // approval as well.
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        // Every opening starts cleared.
        auto* row = new DeclarationCheck(false, t(kStatements[i].key, kStatements[i].fallback),
            [this](bool) { approve_->setEnabled(allTicked()); }, QString::fromLatin1(kStatements[i].objectName));
        checks_[i] = row->box();
        column->addWidget(row);
    }
    cancel->setAutoDefault(false);
    approve->setAutoDefault(false);
    approve->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, [this] {
        declaration_.reset();
        finishWith(false);
    });
    // The boxes are tested again here, so a declaration is never made on the button's enabled
    // state alone.
    connect(approve, &QPushButton::clicked, this, [this] {
        if (!allTicked())
            return;
        // Records the language tag of the application's default locale along with the approval.
        declaration_ = NetworkSharingDeclaration::approvedNow(QLocale().bcp47Name());
        finishWith(true);
    });
}

bool NetworkSharingDeclarationDialog::allTicked() const
{
    for (const QCheckBox* check : checks_) {
        if (!check->isChecked())
            return false;
    }
    return true;
}

// Gives the declaration after approval and none otherwise, including when the dialog is dismissed
// without either button, since declaration_ is set only on approval.
QCoro::Task<std::optional<NetworkSharingDeclaration>> showNetworkSharingDeclarationDialog(QWidget* parent)
{
    QPointer<NetworkSharingDeclarationDialog> dialog = new NetworkSharingDeclarationDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    std::optional<NetworkSharingDeclaration> declaration;
    // The lambda writes into a local of this coroutine's frame, which stays alive across the
    // await. The dialog is read while it is emitting the signal and so still exists; after the
    // await it may already be deleted.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
        [&declaration, raw = dialog.data()](std::optional<bool>) { declaration = raw->declaration(); });
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
    co_return declaration;
}

} // namespace tolvane

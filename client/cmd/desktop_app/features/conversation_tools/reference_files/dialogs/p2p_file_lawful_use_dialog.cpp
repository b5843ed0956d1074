/*
 * Collects a legal basis and four confirmations and turns them into a declaration message. Every
 * change of the combo box or a checkbox runs refresh(), which asks declaration() whether the form
 * is complete and enables approve accordingly. Approve builds the declaration once more and stores
 * it before finishing the dialog; reject clears it. The coroutine at the end copies the stored
 * value when the dialog answers, so an empty optional means that nothing was declared.
 */
#include "features/conversation_tools/reference_files/dialogs/p2p_file_lawful_use_dialog.h"

#include "features/conversation_tools/reference_files/dialogs/p2p_file_transfer_labels.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

namespace {

// The order here is the order in the combo box. UNSPECIFIED is left out because it serves as the
// placeholder and must not be selectable.
constexpr lan::P2PFileLawfulUseBasis kBases[] = {
    lan::P2P_FILE_LAWFUL_USE_BASIS_RIGHTS_HOLDER,
    lan::P2P_FILE_LAWFUL_USE_BASIS_LICENSED,
    lan::P2P_FILE_LAWFUL_USE_BASIS_PUBLIC_DOMAIN,
    lan::P2P_FILE_LAWFUL_USE_BASIS_LEGAL_EXCEPTION,
    lan::P2P_FILE_LAWFUL_USE_BASIS_ENTERPRISE_AUTHORIZATION,
};

struct Statement {
    const char* key;
    const char* fallback;
    const char* objectName;
};

// Shares its index with checks_, whose size bounds the loop that reads this table, so both must
// keep the same length. A further statement also needs its own confirmation field set in
// declaration().
const Statement kStatements[] = {
    {"rag.p2p_lawful_use.lawful_access", "我确认对该文件具有合法访问或使用依据。", "rag-p2p-lawful-access-confirmation"},
    {"rag.p2p_lawful_use.no_redistribution", "我不会将该文件用于未经授权的传播。", "rag-p2p-no-redistribution-confirmation"},
    {"rag.p2p_lawful_use.cross_node", "我了解跨节点传输可能受所在地法规和组织策略约束。", "rag-p2p-cross-node-confirmation"},
    {"rag.p2p_lawful_use.audit", "我了解本次声明和传输结果会写入本地审计记录。", "rag-p2p-audit-confirmation"},
};

ResponsiveDialogSettings frameFor(QWidget* body, QPushButton* reject, QPushButton* approve)
{
    const QString title = t("rag.p2p_lawful_use.title", "原文件下载声明");
    // Scrolls only when the window is too short for it.
    return titledDialogSettings(title, new FittingScrollArea(body), {reject, approve});
}

} // namespace

P2PFileLawfulUseDialog::P2PFileLawfulUseDialog(QWidget* parent, const QString& fileName)
    : P2PFileLawfulUseDialog(parent, fileName, new QWidget,
          appButton(ButtonVariant::text, t("rag.p2p_transfer_consent.reject", "不接收"),
              QStringLiteral("rag-p2p-transfer-consent-reject")),
          appButton(ButtonVariant::filled, t("rag.p2p_transfer_consent.approve", "仅本次允许"),
              QStringLiteral("rag-p2p-transfer-consent-approve")))
{
}

// approve_ is set in the initializer list because refresh() uses it, and the callbacks that call
// refresh() are created further down.
P2PFileLawfulUseDialog::P2PFileLawfulUseDialog(QWidget* parent, const QString& fileName, QWidget* body,
    QPushButton* reject, QPushButton* approve)
    : ResponsiveDialog(parent, frameFor(body, reject, approve))
    , approve_(approve)
{
    auto* column = columnLayout(body, {0, 0, 0, 0}, 0);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(themedLabel(t("rag.p2p_lawful_use.introduction",
                                      "你将从Quelta共享网络下载“{file}”的原文件。请选择你的合法使用依据，并逐项确认。",
                                      {{QStringLiteral("file"), fileName}}),
        styleLook(&TextTheme::bodyMedium, onSurface())));
    column->addSpacing(16);
    column->addWidget(themedLabel(t("rag.p2p_lawful_use.basis", "合法使用依据"),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    column->addSpacing(4);
    basis_ = new QComboBox;
    basis_->setObjectName(QStringLiteral("rag-p2p-lawful-use-basis"));
    basis_->setAccessibleName(t("rag.p2p_lawful_use.basis", "合法使用依据"));
    basis_->setPlaceholderText(p2pLawfulUseBasisLabel(lan::P2P_FILE_LAWFUL_USE_BASIS_UNSPECIFIED));
    // The enum value travels as item data, so declaration() does not depend on the position of an
    // entry and the list can be reordered.
    for (auto basis : kBases)
        basis_->addItem(p2pLawfulUseBasisLabel(basis), static_cast<int>(basis));
    // QComboBox selects the first item added to an empty box. Resetting to -1 shows the
    // placeholder and makes the user choose a basis.
    basis_->setCurrentIndex(-1);
    applyInputLook(basis_);
    column->addWidget(basis_);
    column->addSpacing(8);
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        // Every opening starts cleared.
        auto* row = new DeclarationCheck(false, t(kStatements[i].key, kStatements[i].fallback),
            [this](bool) { refresh(); }, QString::fromLatin1(kStatements[i].objectName));
        // declaration() reads the box itself, so the row has to hand it over here.
        checks_[i] = row->box();
        column->addWidget(row);
    }
    column->addSpacing(8);
    column->addWidget(themedLabel(t("rag.p2p_lawful_use.notice", "本声明不替代版权许可、权限审批、跨境检查或内容下架要求。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    reject->setAutoDefault(false);
    approve->setAutoDefault(false);
    // Connected only after the boxes exist: adding the first item changes the index, and a refresh
    // at that moment would reach checks_ entries that are still null.
    connect(basis_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(reject, &QPushButton::clicked, this, [this] {
        answered_.reset();
        finishWith(false);
    });
    connect(approve, &QPushButton::clicked, this, [this] {
        // Built anew at the click, so the timestamp is the moment of approval and not that of the
        // last change. If the form is incomplete the dialog stays open.
        answered_ = declaration();
        if (answered_)
            finishWith(true);
    });
    // Nothing is chosen yet, so this first call disables approve.
    refresh();
}

// Serves both as the completeness test and as the builder: with a basis and three of four ticks it
// returns none. The time differs from call to call, so two results for the same form are not
// identical.
std::optional<lan::P2PFileLawfulUseDeclaration> P2PFileLawfulUseDialog::declaration() const
{
    if (basis_->currentIndex() < 0)
        return std::nullopt;
    for (const auto* check : checks_) {
        if (!check->isChecked())
            return std::nullopt;
    }
    lan::P2PFileLawfulUseDeclaration declaration;
    declaration.set_schema_version(1);
    declaration.set_basis(static_cast<lan::P2PFileLawfulUseBasis>(basis_->currentData().toInt()));
    declaration.set_statement_id(kStatementId);
    declaration.set_statement_version(1);
    // The default QLocale as a BCP 47 tag, for example "de" for German.
    declaration.set_statement_locale(QLocale().bcp47Name().toStdString());
    // The four confirmations can be set to true outright, because the loop above has returned
    // unless every box is ticked.
    declaration.set_lawful_access_confirmed(true);
    declaration.set_no_unauthorized_redistribution_confirmed(true);
    declaration.set_cross_node_transfer_understood(true);
    declaration.set_audit_record_understood(true);
    declaration.set_declared_at_unix_ms(QDateTime::currentMSecsSinceEpoch());
    return declaration;
}

void P2PFileLawfulUseDialog::refresh()
{
    approve_->setEnabled(declaration().has_value());
}

// Takes fileName by value so that it stays valid while the coroutine is suspended. The result is
// empty after a refusal or when the dialog answers without an approval.
QCoro::Task<std::optional<lan::P2PFileLawfulUseDeclaration>> showP2PFileLawfulUseDialog(QWidget* parent,
    QString fileName)
{
    QPointer<P2PFileLawfulUseDialog> dialog = new P2PFileLawfulUseDialog(parent, fileName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // The answer is read when the dialog answers, before it is deleted.
    std::optional<lan::P2PFileLawfulUseDeclaration> declaration;
    // The raw pointer is valid here because the dialog itself is emitting the signal; after the
    // co_await it may already be deleted.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
        [&declaration, raw = dialog.data()](std::optional<bool>) { declaration = raw->answered(); });
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
    co_return declaration;
}

} // namespace tolvane

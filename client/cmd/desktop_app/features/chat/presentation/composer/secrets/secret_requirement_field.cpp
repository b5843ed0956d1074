/*
 * Shows one required secret with its destination and digest, and controls how the typed text
 * leaves the field. The value gets out through takeValue(), which empties the field as it reads,
 * and the destructor wipes whatever is still there. Each change of the text, wiping included, is
 * announced through edited() so that an owner can recheck whether it may submit.
 */
#include "features/chat/presentation/composer/secrets/secret_requirement_field.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/utils/secret_wipe.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <openssl/crypto.h>

namespace tolvane {
namespace {

constexpr int kFieldGap = 6;

} // namespace

SecretRequirementField::SecretRequirementField(const SkillSecretInputRequirement& requirement, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, kFieldGap);
    column->addWidget(themedLabel(QString::fromStdString(requirement.skillTitle),
        styleLook(&TextTheme::titleSmall, onSurface())));

    auto* field = new ThemedTextField(QString::fromStdString(requirement.key),
        MCPDebugKeys::llmSkillSecretInput(QString::fromStdString(requirement.dependencyId)));
    input_ = field->lineEdit();
    input_->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "•" (U+2022), whatever the platform style would pick.
    input_->setStyleSheet(input_->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }"));
    // No completion, prediction or correction may see the secret.
    input_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
        | Qt::ImhNoAutoUppercase | Qt::ImhPreferLatin);
    connect(input_, &QLineEdit::textChanged, this, &SecretRequirementField::edited);
    auto* fieldRow = rowLayout({0, 0, 0, 0});
    fieldRow->addWidget(field, 1);
    if (requirement.optional) {
        fieldRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.skill_secret.optional"), QStringLiteral("Optional")),
            styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    }
    column->addLayout(fieldRow);

    column->addWidget(themedLabel(QString::fromStdString(requirement.environmentName) + QStringLiteral(" → ")
            + QString::fromStdString(requirement.scriptRelativePath),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    QLabel* digest = themedLabel(digestLine(requirement.consumerSha256), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // Selectable, so that the user can copy the digest and compare it elsewhere.
    digest->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(digest);
}

// The line edit is a child and still exists here; children are deleted later, in the base
// destructor.
SecretRequirementField::~SecretRequirementField()
{
    wipe();
}

// The digest is raw bytes, not text: the two bytes 0x0F 0xA0 read "SHA-256: 0fa0", and a full
// 32-byte digest gives 64 digits.
QString SecretRequirementField::digestLine(const std::string& digest)
{
    return QStringLiteral("SHA-256: ") + QString::fromLatin1(QByteArray::fromStdString(digest).toHex());
}

// Text is not trimmed, so a single space counts as filled.
bool SecretRequirementField::isFilled() const
{
    return !input_->text().isEmpty();
}

// The intermediate UTF-8 buffer is cleansed before it is freed, as freeing alone would leave the
// secret in memory. The returned string is then the caller's to wipe. A second call returns an
// empty string.
std::string SecretRequirementField::takeValue()
{
    QByteArray utf8 = input_->text().toUtf8();
    std::string value(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    OPENSSL_cleanse(utf8.data(), static_cast<std::size_t>(utf8.size()));
    wipe();
    return value;
}

void SecretRequirementField::wipe()
{
    // Our copy shares the field's buffer; once the field lets go (setText also drops its undo
    // history), the copy is the buffer's sole owner and can overwrite it.
    QString held = input_->text();
    // An empty field has nothing to overwrite, and returning here makes repeated wipes harmless
    // and silent: no edited() follows.
    if (held.isEmpty()) {
        return;
    }
    // Must come before the overwrite. While the field still shares the buffer, writing to `held`
    // would detach it and wipe a fresh copy instead.
    input_->setText(QString());
    wipeSecret(held);
}

} // namespace tolvane

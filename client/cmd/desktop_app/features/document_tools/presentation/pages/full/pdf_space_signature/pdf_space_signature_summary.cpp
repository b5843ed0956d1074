// The space signature views: the tinted space box of both pages, the certificate hint, the
// status panel and the verification result with one tile per signature.

#include "features/document_tools/presentation/pages/full/pdf_space_signature/pdf_space_signature_page.h"

#include "core/i18n/tr_literal.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

QColor tertiaryOf(const ThemeData& theme)
{
    return theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
}

ColorFn muted()
{
    return onSurfaceVariant();
}

// Label and value: stacked below 600 wide, else side by side sharing the width 2 to 5.
class SignatureInfoRow : public QWidget {
public:
    SignatureInfoRow(const QString& label, const QString& value)
    {
        label_ = themedElidedLabel(label, 2, styleLook(&TextTheme::bodySmall, muted()));
        value_ = themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600));
        value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        arrange(false);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const bool compact = Breakpoints::isCompact(event->size().width());
        if (compact != compact_) {
            arrange(compact);
        }
    }

private:
    void arrange(bool compact)
    {
        compact_ = compact;
        delete layout();
        QBoxLayout* box = compact ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(compact ? 4 : 12);
        box->addWidget(label_, compact ? 0 : 2, Qt::AlignTop);
        box->addWidget(value_, compact ? 0 : 5, Qt::AlignTop);
    }

    QWidget* label_;
    QLabel* value_;
    bool compact_ = false;
};

QWidget* spaceBox(const QString& glyph, const QString& title, const SpaceIdentity& space, const QString& notice)
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        const QColor colour = tertiaryOf(theme);
        return TintedBox::Look{withAlpha(colour, 0.08), {withAlpha(colour, 0.24), 1}, 12};
    });
    box->setObjectName(QStringLiteral("pdf_space_box"));
    auto* column = columnLayout(box, {16, 16, 16, 16}, 0);
    auto* heading = rowLayout(8);
    heading->addWidget(glyphLabel(glyph, 20, [](const ThemeData& theme) { return tertiaryOf(theme); }));
    heading->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    column->addLayout(heading);
    column->addSpacing(12);
    column->addWidget(new SignatureInfoRow(t("document_tools.space_signature.current_space", "当前 Space"), space.displayName));
    column->addSpacing(4);
    column->addWidget(new SignatureInfoRow(QStringLiteral("Space ID"), space.spaceId));
    if (!notice.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(themedLabel(notice, styleLook(&TextTheme::bodySmall, muted())));
    }
    return box;
}

QWidget* signatureTile(const doc::PDFSignatureVerification& signature)
{
    auto* tile = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 10};
    });
    tile->setObjectName(QStringLiteral("pdf_space_signature_tile"));
    auto* column = columnLayout(tile, {16, 16, 16, 16}, 0);
    const bool valid = signature.valid();
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(valid ? QStringLiteral("verified") : QStringLiteral("remove_moderator"), 20,
                                 [valid](const ThemeData& theme) {
                                     return valid ? statusVisualOf(theme).success : statusVisualOf(theme).error;
                                 }));
    const QString signer = signature.signer_name().empty()
                               ? t("document_tools.space_signature.unknown_signer", "未知签名者")
                               : QString::fromStdString(signature.signer_name());
    header->addWidget(themedElidedLabel(signer, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    column->addLayout(header);
    column->addSpacing(12);
    column->addWidget(new SignatureInfoRow(t("document_tools.space_signature.signature_bytes", "签名字节"),
                                           signature.cryptographic_valid() ? t("document_tools.space_signature.valid", "有效")
                                                                           : t("document_tools.space_signature.invalid", "无效")));
    column->addSpacing(4);
    column->addWidget(new SignatureInfoRow(QStringLiteral("Space CA"),
                                           signature.trusted_space_certificate()
                                               ? t("document_tools.space_signature.trusted", "可信")
                                               : t("document_tools.space_signature.untrusted", "不可信")));
    if (!signature.reason().empty()) {
        column->addSpacing(4);
        column->addWidget(new SignatureInfoRow(t("document_tools.space_signature.reason", "原因"),
                                               QString::fromStdString(signature.reason())));
    }
    if (!signature.fingerprint_sha256().empty()) {
        column->addSpacing(4);
        column->addWidget(new SignatureInfoRow(t("document_tools.space_signature.fingerprint", "指纹"),
                                               QString::fromStdString(signature.fingerprint_sha256())));
    }
    if (!signature.error().empty()) {
        column->addSpacing(8);
        column->addWidget(themedLabel(QString::fromStdString(signature.error()),
                                      styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).error; })));
    }
    return tile;
}

}  // namespace

QWidget* buildSpaceSignatureOptions(const SpaceIdentity& space)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pdf_space_signature_options"));
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 12);
    column->addWidget(spaceBox(QStringLiteral("verified_user"), t("document_tools.space_signature.internal_sign", "Space 内部签名"),
                               space,
                               t("document_tools.space_signature.notice",
                                 "此签名仅用于当前 Space 内部协作校验，不等同于公开 CA 可信签名；外部 PDF 阅读器可能显示证书不受信任。")));
    auto* hint = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 10);
    auto* row = rowLayout(hint, {12, 12, 12, 12}, 8);
    row->addWidget(glyphLabel(QStringLiteral("info"), 18, [](const ThemeData& theme) { return theme.colorScheme.primary; }), 0,
                   Qt::AlignTop);
    row->addWidget(themedLabel(t("document_tools.space_signature.certificate_hint",
                                 "签名证书由 Space CA 签发，首次签名时会自动申请本机文档签名证书，私钥只保存在本机。"
                                 "需要对外法律效力或公网可信时，应使用受信任 CA 签发的证书。"),
                               styleLook(&TextTheme::bodySmall, muted())),
                   1);
    column->addWidget(hint);
    return panel;
}

QWidget* buildSpaceHeaderCard(const SpaceIdentity& space)
{
    return spaceBox(QStringLiteral("fact_check"), t("document_tools.space_signature.internal_verify", "Space 内部验签"), space,
                    QString());
}

QWidget* buildSignatureStatusPanel(const QString& glyph, const QColor& colour, const QString& title, const QString& message)
{
    auto* panel = new TintedBox([colour](const ThemeData&) {
        return TintedBox::Look{withAlpha(colour, 0.08), {withAlpha(colour, 0.22), 1}, 12};
    });
    panel->setObjectName(QStringLiteral("pdf_space_status_panel"));
    auto* row = rowLayout(panel, {16, 16, 16, 16}, 12);
    row->addWidget(glyphLabel(glyph, 22, [colour](const ThemeData&) { return colour; }), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, [colour](const ThemeData&) { return colour; }, 1.0, 700),
                                       QStringLiteral("pdf_space_status_title")));
    texts->addWidget(themedLabel(message, styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("pdf_space_status_message")));
    row->addLayout(texts, 1);
    return panel;
}

QWidget* buildVerificationResult(const doc::VerifyPDFSignatureResponse& response)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("pdf_space_verification_result"));
    auto* column = columnLayout(view, {0, 0, 0, 0}, 0);
    const ThemeData& theme = themeOf(view);
    const bool valid = response.valid();
    const QString message = !response.message().empty()
                                ? QString::fromStdString(response.message())
                                : t("document_tools.space_signature.signature_count", "共检测到 {count} 个签名",
                                    {{QStringLiteral("count"), QString::number(response.signature_count())}});
    column->addWidget(buildSignatureStatusPanel(valid ? QStringLiteral("verified") : QStringLiteral("warning"),
                                                valid ? statusVisualOf(theme).success : statusVisualOf(theme).warning,
                                                valid ? t("document_tools.space_signature.signature_valid", "签名有效")
                                                      : t("document_tools.space_signature.signature_invalid", "签名未通过"),
                                                message));
    column->addSpacing(12);
    for (const doc::PDFSignatureVerification& signature : response.signatures()) {
        column->addWidget(signatureTile(signature));
        column->addSpacing(8);
    }
    return view;
}

}  // namespace tolvane

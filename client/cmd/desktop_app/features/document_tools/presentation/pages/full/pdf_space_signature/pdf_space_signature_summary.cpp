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
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

ColorFn muted()
{
    return onSurfaceVariant();
}

// Label and value: stacked below 600 wide, else side by side sharing the width 2 to 5.
class SignatureInfoRow : public QWidget {
public:
    // Both labels are created without a parent. arrange() adds them to a layout on this widget,
    // which makes them its children. The row starts side by side, and the first resize to a
    // compact width stacks it.
    SignatureInfoRow(const QString& label, const QString& value)
    {
        label_ = themedElidedLabel(label, 2, styleLook(&TextTheme::bodySmall, muted()));
        value_ = themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600));
        value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        arrange(false);
    }

    void setValue(const QString& value) { value_->setText(value); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const bool compact = Breakpoints::isCompact(event->size().width());
        // The layout is rebuilt only when the width crosses the breakpoint. Resizes that stay on
        // one side keep the existing layout, which adapts the labels by itself.
        if (compact != compact_) {
            arrange(compact);
        }
    }

private:
    void arrange(bool compact)
    {
        compact_ = compact;
        // A widget that already has a layout does not accept a second one, so the old one must go
        // first. Deleting a layout does not delete its widgets: both labels stay children of the
        // row and are added again below.
        delete layout();
        QBoxLayout* box = boxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this, {0, 0, 0, 0}, compact ? 4 : 12);
        // Side by side, the stretches share what the gap leaves: in a row 712 wide, 12 go to the
        // gap and the other 700 split into 200 and 500, if the labels' minimum widths allow it.
        // Stacked, a stretch would act on the height, so both are 0.
        box->addWidget(label_, compact ? 0 : 2, Qt::AlignTop);
        box->addWidget(value_, compact ? 0 : 5, Qt::AlignTop);
    }

    QWidget* label_;
    QLabel* value_;
    bool compact_ = false;
};

// The tinted box of the space: its heading, the space's name and id, and an optional notice.
class SpaceBox : public TintedBox {
public:
    SpaceBox(const QString& glyph, const QString& title, const SpaceIdentity& space, const QString& notice)
        : TintedBox([](const ThemeData& theme) {
              const QColor colour = tertiaryOrSecondary(theme);
              return TintedBox::Look{withAlpha(colour, 0.08), {withAlpha(colour, 0.24), 1}, 12};
          })
    {
        setObjectName(QStringLiteral("pdf_space_box"));
        auto* column = columnLayout(this, {16, 16, 16, 16}, 0);
        auto* heading = rowLayout(8);
        heading->addWidget(glyphLabel(glyph, 20, tertiaryOrSecondary));
        heading->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
        column->addLayout(heading);
        column->addSpacing(12);
        // The two rows are kept as members so that setSpace() can change their values later
        // without rebuilding the box.
        name_ = new SignatureInfoRow(t("document_tools.space_signature.current_space", "当前 Space"), space.displayName);
        column->addWidget(name_);
        column->addSpacing(4);
        id_ = new SignatureInfoRow(QStringLiteral("Space ID"), space.spaceId);
        column->addWidget(id_);
        // The gap is added together with the notice, so a box with an empty notice ends right
        // after the id row.
        if (!notice.isEmpty()) {
            column->addSpacing(12);
            column->addWidget(themedLabel(notice, styleLook(&TextTheme::bodySmall, muted())));
        }
    }

    // Replaces the two values only; the heading and the notice stay as they were built. The
    // strings are shown as given, so any trimming or fallback has to happen before this call.
    void setSpace(const SpaceIdentity& space)
    {
        name_->setValue(space.displayName);
        id_->setValue(space.spaceId);
    }

private:
    SignatureInfoRow* name_;
    SignatureInfoRow* id_;
};

// A status: its glyph and title in a colour of the theme, over its message.
class SignatureStatusPanel : public TintedBox {
public:
    SignatureStatusPanel()
        : TintedBox([this](const ThemeData& theme) {
              // The look reads colour_ whenever it is asked for, so a later setStatus() changes
              // the tint as well. Until a colour has been set, colour_ is empty and the theme's
              // onSurface stands in; calling an empty function would throw.
              const QColor colour = colour_ ? colour_(theme) : theme.colorScheme.onSurface;
              return TintedBox::Look{withAlpha(colour, 0.08), {withAlpha(colour, 0.22), 1}, 12};
          })
    {
        setObjectName(QStringLiteral("pdf_space_status_panel"));
        auto* row = rowLayout(this, {16, 16, 16, 16}, 12);
        glyph_ = glyphLabel(QStringLiteral("error"), 22, onSurface());
        row->addWidget(glyph_, 0, Qt::AlignTop);
        auto* texts = columnLayout(4);
        title_ = themedElidedLabel(QString(), 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700), QStringLiteral("pdf_space_status_title"));
        texts->addWidget(title_);
        message_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("pdf_space_status_message"));
        texts->addWidget(message_);
        row->addLayout(texts, 1);
    }

    void setStatus(const QString& glyph, ColorFn colour, const QString& title, const QString& message)
    {
        // One colour drives the tint, the glyph and the title, while the message keeps the
        // onSurface look from the constructor. colour_ has to be stored before update(), because
        // the box's look takes its colour from there.
        colour_ = colour;
        setLabelGlyph(glyph_, glyph, colour);
        setThemedLook(title_, styleLook(&TextTheme::titleSmall, colour, 1.0, 700));
        title_->setText(title);
        message_->setText(message);
        update();
    }

private:
    ColorFn colour_;
    QLabel* glyph_;
    ElidedLabel* title_;
    QLabel* message_;
};

// Takes a pointer to a member of StatusVisualTheme and returns a function that reads that member
// from whichever theme it is handed. The colour is thus looked up per theme instead of being fixed
// when the label is made.
ColorFn statusColour(QColor StatusVisualTheme::*tone)
{
    return [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; };
}

// One signature: whether it holds, who signed, its bytes and certificate, and what it says.
class SignatureTile : public TintedBox {
public:
    // Builds all rows once with empty values; setSignature() fills them and decides which optional
    // ones show. The tile has nothing meaningful to show before that first call.
    SignatureTile()
        : TintedBox([](const ThemeData& theme) {
              return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 10};
          })
    {
        setObjectName(QStringLiteral("pdf_space_signature_tile"));
        column_ = columnLayout(this, {16, 16, 16, 16}, 0);
        auto* header = rowLayout(8);
        glyph_ = glyphLabel(QStringLiteral("verified"), 20, statusColour(&StatusVisualTheme::success));
        header->addWidget(glyph_);
        signer_ = themedElidedLabel(QString(), 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700));
        header->addWidget(signer_, 1);
        column_->addLayout(header);
        column_->addSpacing(12);
        bytes_ = new SignatureInfoRow(t("document_tools.space_signature.signature_bytes", "签名字节"), QString());
        column_->addWidget(bytes_);
        column_->addSpacing(4);
        authority_ = new SignatureInfoRow(QStringLiteral("Space CA"), QString());
        column_->addWidget(authority_);
        // The optional rows carry their gaps above them.
        reason_ = optionalRow(4, new SignatureInfoRow(t("document_tools.space_signature.reason", "原因"), QString()));
        fingerprint_ = optionalRow(4, new SignatureInfoRow(t("document_tools.space_signature.fingerprint", "指纹"), QString()));
        error_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, statusColour(&StatusVisualTheme::error)));
        errorRow_ = optionalRow(8, error_);
    }

    void setSignature(const doc::PDFSignatureVerification& signature)
    {
        // Three separate flags of the reply are shown: valid() picks the glyph and its colour,
        // cryptographic_valid() the bytes row, and trusted_space_certificate() the Space CA row.
        // They can differ, for instance intact bytes with a certificate that is not from the
        // space, so none is derived from another here.
        const bool valid = signature.valid();
        setLabelGlyph(glyph_, valid ? QStringLiteral("verified") : QStringLiteral("remove_moderator"),
                      statusColour(valid ? &StatusVisualTheme::success : &StatusVisualTheme::error));
        signer_->setText(signature.signer_name().empty() ? t("document_tools.space_signature.unknown_signer", "未知签名者")
                                                         : QString::fromStdString(signature.signer_name()));
        bytes_->setValue(signature.cryptographic_valid() ? t("document_tools.space_signature.valid", "有效")
                                                         : t("document_tools.space_signature.invalid", "无效"));
        authority_->setValue(signature.trusted_space_certificate() ? t("document_tools.space_signature.trusted", "可信")
                                                                  : t("document_tools.space_signature.untrusted", "不可信"));
        showOptional(reason_, QString::fromStdString(signature.reason()));
        showOptional(fingerprint_, QString::fromStdString(signature.fingerprint_sha256()));
        // The error row holds a plain label rather than a SignatureInfoRow, so it is shown and set
        // here directly and must not go through showOptional().
        errorRow_->setVisible(!signature.error().empty());
        error_->setText(QString::fromStdString(signature.error()));
    }

private:
    // Wraps the row in a holder whose top margin is the gap. Hiding the holder removes row and gap
    // together, whereas spacing added to the column itself would remain as a blank strip.
    QWidget* optionalRow(int gap, QWidget* row)
    {
        auto* holder = new QWidget;
        columnLayout(holder, {0, gap, 0, 0}, 0)->addWidget(row);
        column_->addWidget(holder);
        return holder;
    }
    // Expects a holder from optionalRow() whose single item is a SignatureInfoRow. The cast is
    // unchecked, so a holder around another kind of widget would be undefined behaviour. An empty
    // value hides the whole holder.
    static void showOptional(QWidget* holder, const QString& value)
    {
        holder->setVisible(!value.isEmpty());
        static_cast<SignatureInfoRow*>(holder->layout()->itemAt(0)->widget())->setValue(value);
    }

    QVBoxLayout* column_;
    QLabel* glyph_;
    ElidedLabel* signer_;
    SignatureInfoRow* bytes_;
    SignatureInfoRow* authority_;
    QWidget* reason_;
    QWidget* fingerprint_;
    QWidget* errorRow_;
    QLabel* error_;
};

// The status of a verification over one tile per signature, 8 apart.
class VerificationResult : public QWidget {
public:
    VerificationResult()
    {
        setObjectName(QStringLiteral("pdf_space_verification_result"));
        column_ = columnLayout(this, {0, 0, 0, 0}, 0);
        status_ = new SignatureStatusPanel;
        column_->addWidget(status_);
        column_->addSpacing(12);
    }

    // Can be called repeatedly on the same view: the status is overwritten and the tiles are
    // reused. A response without signatures leaves the status panel alone on view.
    void setResponse(const doc::VerifyPDFSignatureResponse& response)
    {
        const bool valid = response.valid();
        // The response's own message wins; only when it is empty does the text fall back to a
        // count. That count is the signature_count() field, while the tiles below follow the
        // length of the signatures list.
        const QString message = !response.message().empty()
                                    ? QString::fromStdString(response.message())
                                    : t("document_tools.space_signature.signature_count", "共检测到 {count} 个签名",
                                        {{QStringLiteral("count"), QString::number(response.signature_count())}});
        status_->setStatus(valid ? QStringLiteral("verified") : QStringLiteral("warning"),
                      statusColour(valid ? &StatusVisualTheme::success : &StatusVisualTheme::warning),
                      valid ? t("document_tools.space_signature.signature_valid", "签名有效")
                            : t("document_tools.space_signature.signature_invalid", "签名未通过"),
                      message);
        const int count = response.signatures_size();
        for (int i = 0; i < count; ++i) {
            // Tiles are created only when the list outgrows those already there. After a response
            // with 3 signatures, one with 2 creates nothing, and one with 4 adds a single tile.
            if (i >= tiles_.size()) {
                auto* holder = new QWidget;
                // The 8 below the tile belongs to the holder, so hiding the holder also removes
                // the gap.
                auto* spaced = columnLayout(holder, {0, 0, 0, 8}, 0);
                auto* tile = new SignatureTile;
                spaced->addWidget(tile);
                column_->addWidget(holder);
                tiles_.append({holder, tile});
            }
            // A reused tile still carries the previous signature. setSignature() sets each value
            // and each optional row's visibility, so nothing of the old one shows through.
            tiles_.at(i).second->setSignature(response.signatures(i));
            tiles_.at(i).first->setVisible(true);
        }
        // Surplus tiles are hidden, not deleted. Going from 3 signatures to 1 hides the tiles at 1
        // and 2, and the loop above shows them again when a longer list arrives.
        for (qsizetype i = count; i < tiles_.size(); ++i) {
            tiles_.at(i).first->setVisible(false);
        }
    }

private:
    QVBoxLayout* column_;
    SignatureStatusPanel* status_;
    QList<std::pair<QWidget*, SignatureTile*>> tiles_;
};

}  // namespace

// The space box lies inside a plain panel here, next to the certificate hint, so showSpace() has
// to search for it among the panel's children.
QWidget* buildSpaceSignatureOptions(const SpaceIdentity& space)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pdf_space_signature_options"));
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 12);
    column->addWidget(new SpaceBox(QStringLiteral("verified_user"), t("document_tools.space_signature.internal_sign", "Space 内部签名"), space,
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

// Returns the space box itself, without a panel around it and, given the empty notice, without a
// notice.
QWidget* buildSpaceHeaderCard(const SpaceIdentity& space)
{
    return new SpaceBox(QStringLiteral("fact_check"), t("document_tools.space_signature.internal_verify", "Space 内部验签"), space, QString());
}

void showSpace(QWidget* view, const SpaceIdentity& space)
{
    // Covers a view that is itself the box, as buildSpaceHeaderCard() returns it. SpaceBox has no
    // Q_OBJECT, so qobject_cast cannot recognise it and dynamic_cast is used. The view must not be
    // null, since the search below dereferences it.
    if (auto* box = dynamic_cast<SpaceBox*>(view)) {
        box->setSpace(space);
        return;
    }
    // Covers a panel that contains the box. findChildren() searches all levels, so the box may sit
    // at any depth; a view without one is left unchanged.
    for (QWidget* child : view->findChildren<QWidget*>()) {
        if (auto* box = dynamic_cast<SpaceBox*>(child)) {
            box->setSpace(space);
        }
    }
}

QWidget* buildSignatureStatusPanel()
{
    return new SignatureStatusPanel;
}

void showSignatureStatus(QWidget* panel, const QString& glyph, ColorFn colour, const QString& title, const QString& message)
{
    // The panel must come from buildSignatureStatusPanel(). The cast is not checked, so any other
    // widget would be undefined behaviour.
    static_cast<SignatureStatusPanel*>(panel)->setStatus(glyph, std::move(colour), title, message);
}

QWidget* buildVerificationResult()
{
    return new VerificationResult;
}

void showVerificationResult(QWidget* view, const doc::VerifyPDFSignatureResponse& response)
{
    // Likewise needs a view made by buildVerificationResult(), as this cast is unchecked too.
    static_cast<VerificationResult*>(view)->setResponse(response);
}

}  // namespace tolvane

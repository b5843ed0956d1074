#include "features/translation/presentation/widgets/selection/translation_languages.h"

#include "core/widgets/layout/clear_layout.h"
#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/selection/translation_languages_check.h"
#include "features/translation/state/selection/translation_selection_controller.h"

#include "features/translation/presentation/widgets/tinted_box.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kFieldGap = 8;
constexpr int kCompactWidth = 600;

using Options = QList<QPair<QString, QString>>;

// Adds `code` with `text`, a later entry of the same code replacing the text of the earlier one.
void addOption(Options& options, const QString& code, const QString& text)
{
    for (auto& option : options) {
        if (option.first == code) {
            option.second = text;
            return;
        }
    }
    options.append({code, text});
}
} // namespace

TranslationLanguages::TranslationLanguages(ProviderContainer& scope, TranslationEntry entry, CodeChange onSource,
    CodeChange onTarget, QWidget* parent)
    : QWidget(parent), scope_(scope), entry_(entry), onSource_(std::move(onSource)), onTarget_(std::move(onTarget)),
      layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kFieldGap);
    directoryWatch_ = scope_.listen(translationDirectoryProvider, this, [this] { rebuild(); });
    choiceWatch_ = scope_.listen(translationSelectionProvider(entry_), this, [this] { rebuild(); });
    operationWatch_ = scope_.listen(translationOperationProvider(entry_), this, [this] { rebuild(); });
    rebuild();
}

void TranslationLanguages::setCodes(const QString& source, const QString& target)
{
    if (source == source_ && target == target_) {
        return;
    }
    source_ = source;
    target_ = target;
    rebuild();
}

void TranslationLanguages::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool compact = event->size().width() < kCompactWidth;
    if (compact != compact_) {
        compact_ = compact;
        layout_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
}

QWidget* TranslationLanguages::field(bool source, bool enabled, const Options* options)
{
    const QString control = source ? QStringLiteral("source") : QStringLiteral("target");
    const QString label = source ? tolvane::tr(QStringLiteral("translation.source_language"), QStringLiteral("源语言"))
                                 : tolvane::tr(QStringLiteral("translation.target_language"), QStringLiteral("目标语言"));
    const QString current = source ? source_ : target_;
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 2);
    if (options) {
        column->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        auto* combo = new QComboBox;
        combo->setObjectName(translationControlKey(entry_, control));
        for (const auto& [code, text] : *options) {
            combo->addItem(text, code);
        }
        combo->setCurrentIndex(combo->findData(current));
        combo->setEnabled(enabled);
        connect(combo, &QComboBox::activated, this, [this, combo, source](int index) {
            if (!combo->isEnabled() || index < 0) {
                return;
            }
            const QString code = combo->itemData(index).toString();
            (source ? onSource_ : onTarget_)(code);
        });
        column->addWidget(combo);
    } else {
        auto* text = new ThemedTextField(label, translationControlKey(entry_, control));
        text->lineEdit()->setText(current);
        text->setEnabled(enabled);
        connect(text->lineEdit(), &QLineEdit::textEdited, this, [this, source](const QString& code) {
            // The owner's echo must not rebuild the field being typed in.
            (source ? source_ : target_) = code;
            (source ? onSource_ : onTarget_)(code);
        });
        column->addWidget(text);
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.language.verify"), QStringLiteral("输入语言代码，准备时核实支持范围")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    return box;
}

void TranslationLanguages::rebuild()
{
    clearLayout(layout_);
    const auto& directory = scope_.read(translationDirectoryProvider).state();
    const auto& choice = scope_.read(translationSelectionProvider(entry_)).state();
    const bool busy = scope_.read(translationOperationProvider(entry_)).state().busy();
    Frozen<brivanta::facade::translation::TranslationTarget> target;
    if (choice.selection && directory.hasValue()) {
        target = directory.value().matching(*choice.selection);
    }
    const bool enabled = target && target->selectable() && !directory.isLoading() && !directory.hasError() && !busy;
    if (target && target->language_catalog_complete()) {
        Options sources;
        Options targets;
        if (target->supports_auto_detect()) {
            addOption(sources, kAutoDetectLanguage, tolvane::tr(QStringLiteral("translation.auto_detect"), QStringLiteral("自动检测")));
        }
        for (const auto& language : target->languages()) {
            const QString code = QString::fromStdString(language.code());
            // A language the app knows reads in the chosen language, whatever the target called it.
            const QString name = tolvane::tr(QStringLiteral("translation.language_name.") + code,
                language.name().empty() ? code : QString::fromStdString(language.name()));
            if (language.supports_source()) {
                addOption(sources, code, name);
            }
            if (language.supports_target() && code != source_) {
                addOption(targets, code, name);
            }
        }
        layout_->addWidget(field(true, enabled, &sources), 1);
        layout_->addWidget(field(false, enabled, &targets), 1);
    } else {
        layout_->addWidget(field(true, enabled, nullptr), 1);
        layout_->addWidget(field(false, enabled, nullptr), 1);
    }
}

} // namespace tolvane

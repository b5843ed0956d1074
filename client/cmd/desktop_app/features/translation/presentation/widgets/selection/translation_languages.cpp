/*
 * Lets the user pick a source and a target language, as codes, in a form that depends on how much
 * the chosen target tells about its languages. Listeners on the directory, the entry's selection
 * and its operation, together with setCodes(), all end in sync(), which reads the whole state
 * again and hands both sides to showSide(). An edit goes out through the owner's callbacks and
 * comes back through setCodes(), so the owner's codes decide what a drop-down shows after a
 * refill. The target list depends on the source code, which is why both sides are always refreshed
 * together.
 */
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
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kFieldGap = 8;
// The width below which the two sides stack: at 599 pixels they stand one above the other, at 600
// side by side.
constexpr int kLanguagesCompactWidth = 600;

using Options = QList<QPair<QString, QString>>;

// Adds `code` with `text`, a later entry of the same code replacing the text of the earlier one.
void addOption(Options& options, const QString& code, const QString& text)
{
    // Replacing the text in place keeps the entry's position. With "en" added as "English" and
    // later as "EN", the list holds one "en", where the first one stood, reading "EN".
    for (auto& option : options) {
        if (option.first == code) {
            option.second = text;
            return;
        }
    }
    options.append({code, text});
}
} // namespace

// `scope` is kept by reference and must outlive the widget. The layout has to exist before the
// sides, as buildSide() adds its box to it.
TranslationLanguages::TranslationLanguages(ProviderContainer& scope, TranslationEntry entry, CodeChange onSource,
    CodeChange onTarget, QWidget* parent)
    : QWidget(parent), scope_(scope), entry_(entry), onSource_(std::move(onSource)), onTarget_(std::move(onTarget)),
      layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kFieldGap);
    source_ = buildSide(true);
    target_ = buildSide(false);
    // The listeners come after both sides are built because sync() uses their widgets without a
    // null check. The direct call below gives the fields their first state without waiting for a
    // change.
    directoryWatch_ = scope_.listen(translationDirectoryProvider, this, [this] { sync(); });
    choiceWatch_ = scope_.listen(translationSelectionProvider(entry_), this, [this] { sync(); });
    operationWatch_ = scope_.listen(translationOperationProvider(entry_), this, [this] { sync(); });
    sync();
}

void TranslationLanguages::setCodes(const QString& source, const QString& target)
{
    // Stops the echo of a typed code. Typing "e" has already stored "e" here, so when the owner
    // answers with the same pair nothing is refilled. A pick from a drop-down is not stored
    // beforehand, so its echo differs and goes on to sync().
    if (source == sourceCode_ && target == targetCode_) {
        return;
    }
    sourceCode_ = source;
    targetCode_ = target;
    sync();
}

void TranslationLanguages::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // `compact_` starts as false, matching the left-to-right layout made by the constructor. The
    // direction is set just when the width crosses the limit, not on each resize step.
    const bool compact = event->size().width() < kLanguagesCompactWidth;
    if (compact != compact_) {
        compact_ = compact;
        layout_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
}

// Builds one side and adds it to the layout; sync() later decides which of its two forms is
// visible. Both forms get the same control key, since they stand for the same control.
TranslationLanguages::Side TranslationLanguages::buildSide(bool source)
{
    // Both forms of the field, made once: the drop-down of a complete catalogue, or the free code
    // field with its hint; the target's catalogue shows one.
    const QString control = source ? QStringLiteral("source") : QStringLiteral("target");
    const QString label = source ? tolvane::tr(QStringLiteral("translation.source_language"), QStringLiteral("源语言"))
                                 : tolvane::tr(QStringLiteral("translation.target_language"), QStringLiteral("目标语言"));
    Side side;
    auto* box = new QWidget;
    auto* forms = columnLayout(box, {0, 0, 0, 0}, 0);
    side.listed = new QWidget;
    auto* listed = columnLayout(side.listed, {0, 0, 0, 0}, 2);
    listed->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    side.combo = new QComboBox;
    side.combo->setObjectName(translationControlKey(entry_, control));
    QComboBox* combo = side.combo;
    // QComboBox emits `activated` for a user's pick and not for setCurrentIndex(), so refilling
    // the list in showSide() never reports a choice. The combo is captured as its own pointer
    // because `side` is a local that is gone once this method returns.
    connect(combo, &QComboBox::activated, this, [this, combo, source](int index) {
        if (!combo->isEnabled() || index < 0) {
            return;
        }
        // The code travels as the item's data, put there by showSide(); the visible text is a
        // translated name and cannot serve as the code.
        const QString code = combo->itemData(index).toString();
        (source ? onSource_ : onTarget_)(code);
    });
    listed->addWidget(combo);
    forms->addWidget(side.listed);
    side.typed = new QWidget;
    auto* typed = columnLayout(side.typed, {0, 0, 0, 0}, 2);
    side.text = new ThemedTextField(label, translationControlKey(entry_, control));
    // `textEdited` is not emitted by setText(), so codes written by showSide() do not come back as
    // edits. The code is stored before the callback runs: a sync() set off by the owner then finds
    // the field's text equal to the stored code and leaves the caret alone.
    connect(side.text->lineEdit(), &QLineEdit::textEdited, this, [this, source](const QString& code) {
        (source ? sourceCode_ : targetCode_) = code;
        (source ? onSource_ : onTarget_)(code);
    });
    typed->addWidget(side.text);
    typed->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.language.verify"), QStringLiteral("输入语言代码，准备时核实支持范围")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    forms->addWidget(side.typed);
    // The same stretch for both boxes shares the room equally between source and target.
    layout_->addWidget(box, 1);
    return side;
}

// A null `options` selects the free code field. A list that is present but empty still selects the
// drop-down, which then has nothing to offer.
void TranslationLanguages::showSide(const Side& side, bool enabled, const Options* options, const QString& current)
{
    side.listed->setVisible(options != nullptr);
    side.typed->setVisible(options == nullptr);
    if (options) {
        // Clearing and refilling moves the current index several times; the blocker keeps those
        // passing values from being emitted until the function leaves this branch.
        const QSignalBlocker quiet(side.combo);
        side.combo->clear();
        for (const auto& [code, text] : *options) {
            side.combo->addItem(text, code);
        }
        // findData() gives -1 for a code not in the list, which leaves the drop-down with no entry
        // selected. The stored code is not changed by that.
        side.combo->setCurrentIndex(side.combo->findData(current));
        side.combo->setEnabled(enabled);
    } else {
        // The field being typed in keeps its text and caret: the owner's echo is the same code.
        if (side.text->lineEdit()->text() != current) {
            side.text->lineEdit()->setText(current);
        }
        side.text->setEnabled(enabled);
    }
}

void TranslationLanguages::sync()
{
    const auto& directory = scope_.read(translationDirectoryProvider).state();
    const auto& choice = scope_.read(translationSelectionProvider(entry_)).state();
    const bool busy = scope_.read(translationOperationProvider(entry_)).state().busy();
    // Stays null without a selection or without a directory value. A null target leads to the free
    // code fields, disabled but still showing the current codes.
    Frozen<brivanta::facade::translation::TranslationTarget> target;
    if (choice.selection && directory.hasValue()) {
        target = directory.value().matching(*choice.selection);
    }
    // Enabling is decided apart from the form. If the directory has a value while it is loading or
    // carries an error, the matching target's catalogue can still be shown, but it cannot be used.
    const bool enabled = target && target->selectable() && !directory.isLoading() && !directory.hasError() && !busy;
    if (target && target->language_catalog_complete()) {
        Options sources;
        Options targets;
        // Added before the catalogue, so it heads the list, and to the sources alone: a target has
        // to be a definite language.
        if (target->supports_auto_detect()) {
            addOption(sources, kAutoDetectLanguage, tolvane::tr(QStringLiteral("translation.auto_detect"), QStringLiteral("自动检测")));
        }
        for (const auto& language : target->languages()) {
            // The name is looked up by code, with a fallback: the target's own name for the
            // language, or the bare code if that name is empty.
            const QString code = QString::fromStdString(language.code());
            // A language the app knows reads in the chosen language, whatever the target called it.
            const QString name = tolvane::tr(QStringLiteral("translation.language_name.") + code,
                language.name().empty() ? code : QString::fromStdString(language.name()));
            if (language.supports_source()) {
                addOption(sources, code, name);
            }
            // Keeps the source language out of the targets. With source "en", a language
            // supporting both directions appears among the sources but not among the targets; if
            // the target code is also "en", its drop-down shows no selection.
            if (language.supports_target() && code != sourceCode_) {
                addOption(targets, code, name);
            }
        }
        showSide(source_, enabled, &sources, sourceCode_);
        showSide(target_, enabled, &targets, targetCode_);
    } else {
        showSide(source_, enabled, nullptr, sourceCode_);
        showSide(target_, enabled, nullptr, targetCode_);
    }
}

} // namespace tolvane

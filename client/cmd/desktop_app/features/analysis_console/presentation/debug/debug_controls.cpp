/*
 * Builds the small labelled inputs of the debug cards as plain widgets, with no class of their
 * own. Both builders start from the same column with a capped width and a small caption, put the
 * input below it and pass the user's edits to a callback, so the caller holds the value and the
 * widget only shows it. The language list is built separately, as pairs in the shape the drop-down
 * takes.
 */
#include "features/analysis_console/presentation/debug/debug_controls.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QVBoxLayout* controlColumn(QWidget* box, const QString& label, int maxWidth)
{
    box->setMaximumWidth(maxWidth);
    auto* column = columnLayout(box, {0, 0, 0, 0}, 2);
    column->addWidget(themedLabel(label, sizeLook(11, 500, hintColor())));
    return column;
}

} // namespace

QWidget* debugDropdown(const QString& key, const QString& label, int maxWidth,
    const QList<QPair<QVariant, QString>>& entries, const QVariant& current, std::function<void(QVariant)> onChanged)
{
    auto* box = new QWidget;
    auto* column = controlColumn(box, label, maxWidth);
    auto* combo = new QComboBox;
    combo->setObjectName(key);
    combo->setAccessibleName(label);
    applyInputLook(combo);
    for (const auto& [value, text] : entries)
        combo->addItem(text, value);
    // `findData` gives -1 for a value that is not among the entries; `qMax` turns that into 0, so
    // the first entry shows instead of a blank box.
    combo->setCurrentIndex(qMax(0, combo->findData(current)));
    // `activated` fires for a user's choice and not for the `setCurrentIndex` above, so building
    // the control reports nothing. The callback receives the entry's value, not its text.
    QObject::connect(combo, &QComboBox::activated, box,
        [combo, onChanged = std::move(onChanged)](int index) { onChanged(combo->itemData(index)); });
    column->addWidget(combo);
    return box;
}

QWidget* debugNumberField(const QString& key, const QString& label, const QString& helper, int maxWidth, int value,
    int fallback, std::function<void(int)> onChanged)
{
    auto* box = new QWidget;
    auto* column = controlColumn(box, label, maxWidth);
    auto* edit = new QLineEdit(QString::number(value));
    edit->setObjectName(key);
    edit->setAccessibleName(label);
    applyInputLook(edit);
    // `textEdited` leaves out changes made by code. With a fallback of 100, " 42 " reports 42,
    // while "4x" and an emptied field both report 100; the typed text itself stays as it is.
    QObject::connect(edit, &QLineEdit::textEdited, box, [fallback, onChanged = std::move(onChanged)](const QString& text) {
        bool ok = false;
        const int parsed = text.trimmed().toInt(&ok);
        onChanged(ok ? parsed : fallback);
    });
    column->addWidget(edit);
    if (!helper.isEmpty())
        column->addWidget(themedLabel(helper, sizeLook(11, 400, hintColor())));
    return box;
}

QList<QPair<QVariant, QString>> debugLanguageEntries(bool withAutoSegment)
{
    QList<QPair<QVariant, QString>> entries{{QStringLiteral("auto"),
        tolvane::tr(QStringLiteral("analysis.debug.language.auto_detect"), QStringLiteral("🔍 自动检测"))}};
    // Goes in second, so "auto" keeps index 0, the entry `debugDropdown` falls back to when the
    // current value is unknown.
    if (withAutoSegment)
        entries.append({QStringLiteral("auto_segment"),
            tolvane::tr(QStringLiteral("analysis.debug.language.auto_segment"), QStringLiteral("🔀 自动+分段"))});
    entries.append({QStringLiteral("zh"), tolvane::tr(QStringLiteral("analysis.debug.language.zh"), QStringLiteral("🇨🇳 中文"))});
    entries.append({QStringLiteral("en"), tolvane::tr(QStringLiteral("analysis.debug.language.en"), QStringLiteral("🇺🇸 English"))});
    entries.append({QStringLiteral("ja"), tolvane::tr(QStringLiteral("analysis.debug.language.ja"), QStringLiteral("🇯🇵 日本語"))});
    entries.append({QStringLiteral("de"), tolvane::tr(QStringLiteral("analysis.debug.language.de"), QStringLiteral("🇩🇪 Deutsch"))});
    entries.append({QStringLiteral("fr"), tolvane::tr(QStringLiteral("analysis.debug.language.fr"), QStringLiteral("🇫🇷 Français"))});
    entries.append({QStringLiteral("es"), tolvane::tr(QStringLiteral("analysis.debug.language.es"), QStringLiteral("🇪🇸 Español"))});
    return entries;
}

} // namespace tolvane

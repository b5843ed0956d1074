#pragma once

// A dialog that asks for one text: a title, optional muted lines, one field and its buttons. It
// answers the field's text (trimmed unless `trim` is off), the empty text for the clear button,
// or none when cancelled or dismissed.
//
//   std::optional<QString> name = co_await askLanText(this, {.title = tr("lan.share_name", "共享名称"), ...});

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

struct LanTextPromptOptions {
    QString title;
    QStringList lines;  // muted, above the field
    QString label;
    QString hint;
    QString initial;
    QString glyph;  // before the text, none when empty
    bool password = false;
    bool trim = true;
    int maxLength = 0;
    QString fieldKey = QStringLiteral("lan_text_prompt_field");
    QString cancelLabel;
    QString confirmLabel;
    std::optional<QString> clearLabel;  // a danger-coloured button answering ""
    QString notice;  // a warning box above the field, none when empty
    QString helper;  // a muted line below the field
    // A refusal of the text shown under the field, the dialog staying open; none accepts it.
    std::function<std::optional<QString>(const QString&)> validate;
    bool requireText = false;  // a blank text is not answered: the dialog stays
    bool numeric = false;
};

QCoro::Task<std::optional<QString>> askLanText(QWidget* parent, LanTextPromptOptions options);

} // namespace tolvane

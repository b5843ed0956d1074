#pragma once

// A one-field prompt of the standard dialog width: the space name prompts, the invitation prompt
// and the member remark prompt. It answers the trimmed text, or none when cancelled or dismissed.
//
//   auto name = co_await promptSpaceText(this, {.title = ..., .label = ..., .maxLength = 100});

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

struct SpaceTextPromptOptions {
    QString title;
    QString label;
    QString initialValue;
    int maxLength = 100;
    QString confirmLabel;  // "确定" when empty
    // Confirming an empty text does nothing (the name prompts); the remark may be saved empty.
    bool requireText = true;
    bool confirmOnEnter = true;
    QString note;  // under the field, when set
    QString fieldKey;
};

QCoro::Task<std::optional<QString>> promptSpaceText(QWidget* parent, SpaceTextPromptOptions options);

}  // namespace tolvane

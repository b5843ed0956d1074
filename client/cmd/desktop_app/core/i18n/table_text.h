#pragma once

// A text of the tables named by its key and fallback, looked up each time it is shown, so that
// it reads in the language in force then. A part that shows a text later than it is made keeps
// this, not the words of the moment.
//
//   const TableText cancel{"video_tools.cancel_waiting", "Cancel waiting"};
//   button->setText(cancel.shown());

#include "core/i18n/tr_literal.h"

#include <QString>

namespace tolvane {

struct TableText {
    const char* key = nullptr;  // none: no text
    const char* fallback = nullptr;

    QString shown() const { return key ? t(key, fallback) : QString(); }
};

}  // namespace tolvane

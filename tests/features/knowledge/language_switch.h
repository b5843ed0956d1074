#pragma once

// What the knowledge screens' in-place suites do between steps: let the loop and the deferred
// deletions run, and switch the language as the app does.

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tolvane::test {

inline void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// As the app switches: the new table, the LanguageChange on each window, every text set again.
inline void use(brivanta::common::Language language)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
    retranslateWidgets(QApplication::allWidgets());
}

} // namespace tolvane::test

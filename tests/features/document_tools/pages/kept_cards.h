#pragma once

// What a test of a page that keeps one card a listed file reads: the keys of the Tab stops the
// page offers now, in the order Tab reaches them, and the cards of removed files deleted.
//
//   EXPECT_EQ(tabStopKeys(page), (QStringList{"tool_page_back", "..._clear", ...}));
//   removeButton->click();
//   deleteWhatWasLetGo();

#include "core/widgets/focus/focus_order.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace tolvane::test {

inline QStringList tabStopKeys(QWidget* page)
{
    QStringList keys;
    for (const QWidget* stop : tabStopsBySection({page})) {
        keys.append(stop->objectName().isEmpty() ? QString::fromLatin1(stop->metaObject()->className()) : stop->objectName());
    }
    return keys;
}

inline void deleteWhatWasLetGo()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tolvane::test

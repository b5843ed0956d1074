#include "core/i18n/heap_after_release.h"

#include "core/async/after_teardown.h"
#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/translated_texts.h"
#include "core/utils/heap_give_back.h"

#include <QCoreApplication>

namespace tolvane {

namespace {

// The asks whose turn has not come yet: only the last of them does the work, so that it comes
// after everything the earlier ones' releases deleted later.
int asksWaiting = 0;

}  // namespace

void giveBackAfterRelease()
{
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    ++asksWaiting;
    afterTeardown([] {
        if (--asksWaiting > 0) {
            return;
        }
        TranslatedTexts::forgetUnshown();
        launchGuarded(runOnWorker([] { giveBackFreeHeap(); }));
    });
}

}  // namespace tolvane

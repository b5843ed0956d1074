#pragma once

// Holds the markdown editor's worker jobs at their start until a test lets them go.

#include "features/document_tools/text/pages/markdown/markdown_editor_jobs.h"

#include <QSemaphore>
#include <QTest>

#include <memory>

namespace tolvane::testing {

// Holds worker jobs at their start until the test lets them go; a job held when the test ends is
// let go then, so no worker waits for ever.
struct JobHold {
    struct Gates {
        QSemaphore entered;
        QSemaphore gate;
    };
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();

    ~JobHold() { gates->gate.release(1000); }
    // Called by the job on its worker.
    static void pass(const std::shared_ptr<Gates>& gates)
    {
        gates->entered.release();
        gates->gate.acquire();
    }
    // The loop turns until a job has reached the hold.
    bool waitForEntry() const
    {
        return QTest::qWaitFor([&] { return gates->entered.tryAcquire(); });
    }
    void letGo() const { gates->gate.release(); }

    // The standard jobs with both writes held.
    MarkdownEditorJobs heldWrites() const
    {
        MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
        jobs.replaceFile = [gates = gates, replace = jobs.replaceFile](const QString& path, const QString& text) {
            pass(gates);
            replace(path, text);
        };
        jobs.writeNewFile = [gates = gates, write = jobs.writeNewFile](const QString& path, const QString& text) {
            pass(gates);
            return write(path, text);
        };
        return jobs;
    }
};

}  // namespace tolvane::testing

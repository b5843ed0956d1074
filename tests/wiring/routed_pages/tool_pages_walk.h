#pragma once

// The walks of every tool page: the fake node agent as a process (agent_connection.h), and the
// fixture that finds each tool the way a user does (a card of a tool route's catalogue), gives it
// its inputs (answered by SampleInputs) and waits for the work a press started.

#include "agent_connection.h"
#include "sample_inputs.h"
#include "tool_catalogues.h"
#include "work_under_way.h"


#include "testing/fake_node_agent/pump_until.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <vector>

namespace tolvane::test {

// Made before the app's scope, which takes them.
struct ToolInputs {
    std::shared_ptr<SampleInputs> inputs = std::make_shared<SampleInputs>();
};

class ToolPagesWalk : public AgentConnection, public ToolInputs, public ToolCatalogues {
protected:
    explicit ToolPagesWalk(Language language = Language::LANGUAGE_ZH_CN)
        : ToolCatalogues({filePickerProvider.overrideWithValue(std::shared_ptr<FilePicker>(inputs)),
                          textToolIoProvider.overrideWithValue(std::shared_ptr<TextToolIo>(inputs))},
                         language)
    {
    }

    using Work = WorkUnderWay;
    static Work work() { return WorkUnderWay::now(); }
    // Runs the loop until the works and calls started since `before` have all ended; `tapped`
    // names the tap in a failure. The limit tells a run that never ends, not a pace: a
    // file-writing run on a loaded machine (a parallel build, the sanitizers) took over 20 s once.
    void settleBackTo(const Work& before, const QString& tapped)
    {
        const bool ended = pumpUntil([&before] { return before.endedSince(); }, std::chrono::seconds(120));
        EXPECT_TRUE(ended) << "a run did not end after " << tapped.toStdString() << ": " << before.leftSince().toStdString();
        settle();
    }
    static QString pressedOn(const QString& tool, const QWidget* button)
    {
        return tool + QStringLiteral(" › ") + QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(' ')
            + button->objectName();
    }

    // Types into the empty fields and taps what asks for files or folders, so the run has input.
    void giveInputs(QWidget* tool)
    {
        // The texts a run works on (lines to encode, text to count), typed where a field is empty.
        QList<QPointer<QWidget>> fields;
        for (QWidget* field : shownOf(tool, [](QWidget* w) {
                 if (auto* line = qobject_cast<QLineEdit*>(w)) {
                     return !line->isReadOnly() && line->text().isEmpty();
                 }
                 auto* text = qobject_cast<QPlainTextEdit*>(w);
                 return text && !text->isReadOnly() && text->toPlainText().isEmpty();
             })) {
            fields.append(field);
        }
        for (const QPointer<QWidget>& field : fields) {
            if (field && isShownAndEnabled(field)) {
                QTest::keyClicks(field, QStringLiteral("https://tolvane.test/a1"));
            }
        }
        settle();
        QList<QPointer<QWidget>> taps;
        for (QWidget* widget : shownOf(tool, asksForInput)) {
            taps.append(widget);
        }
        for (const QPointer<QWidget>& widget : taps) {
            if (widget.isNull() || !isShownAndEnabled(widget)) {
                continue;
            }
            const Work before = work();
            const QString tapped = pressedOn(router().location(), widget);
            tap(widget);
            closeOpenDialogs();
            settleBackTo(before, tapped);
        }
    }

    QList<QUrl> sampleLinks() const
    {
        QList<QUrl> links;
        for (const QString& sample : inputs->samples) {
            links.append(QUrl::fromLocalFile(sample));
        }
        return links;
    }

};

}  // namespace tolvane::test
/*
 * Lets tests drive the controller through real widgets: they click the toolbar icon and the
 * panel's buttons, then read child widgets and collected error messages. The button and its window
 * are built with the fixture object, before SetUp() loads the translations and starts listening
 * for feedback. A thread has to be selected before openPanel(), and helpers that look inside the
 * panel need it open. Expected texts go through the same translation table as the panel, so tests
 * compare keys and not wording.
 */
#pragma once

// The chat toolbar's computer button in a themed window, with the current project, the Chinese
// texts and the feedback the panel publishes.

#include "tests/features/computer_use/computer_use_fixture.h"

#include "features/chat/presentation/toolbar/computer_button.h"
#include "features/computer_use/presentation/computer_control_button.h"
#include "features/computer_use/presentation/computer_panel.h"
#include "features/chat/projects/project_providers.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include "testing/themed_placement/themed_placement.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tolvane::test {

class ComputerPanelTest : public ComputerUseTest {
protected:
    void SetUp() override
    {
        ComputerUseTest::SetUp();
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // Only messages of error severity are kept, so an empty list means that no error was
        // shown.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (event && event->severity == AppFeedbackSeverity::error)
                errors.append(event->message);
        });
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // An empty thread gives a project without a thread. The events are processed here so that the
    // button has taken in the change on return.
    void selectThread(const QString& thread)
    {
        ChatProject project;
        project.id = QStringLiteral("p-1");
        project.threadId = thread;
        container.read(currentProjectProvider).setProject(project);
        QCoreApplication::processEvents();
    }

    QToolButton* icon() const { return button->controlButton()->icon(); }
    ComputerPanel* panel() const { return button->controlButton() ? button->controlButton()->panel() : nullptr; }

    // Gives null while no panel exists, and also when the child has another type than W.
    template <class W = QPushButton>
    W* find(const char* name) const
    {
        if (!panel())
            return nullptr;
        return panel()->findChild<W*>(MCPDebugKeys::computer(QString::fromLatin1(name)));
    }
    QString phaseText() const { return find<QLabel>("phase")->text(); }
    static QString phaseOf(const char* name) { return tolvane::tr(QStringLiteral("llm.computer.phase.") + name); }

    void openPanel()
    {
        QTest::mouseClick(icon(), Qt::LeftButton);
        ASSERT_TRUE(panel());
    }

    // The visible environment notice.
    QString environment() const
    {
        for (QLabel* label : panel()->findChildren<QLabel*>(MCPDebugKeys::computer(QStringLiteral("environment")))) {
            if (label->isVisibleTo(panel()))
                return label->text();
        }
        return {};
    }

    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        ASSERT_FALSE(frame.isNull());
        EXPECT_TRUE(frame.save(QDir::temp().absoluteFilePath(QStringLiteral("computer_%1.png").arg(name))));
    }

    QStringList errors;
    // Declared after errors and so destroyed before it: the callback never appends to a list that
    // is gone.
    Subscription feedbackWatch;
    ComputerButton* button = new ComputerButton(container);
    // Built from button, which therefore has to be declared first.
    ThemedPlacement placed{button, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

} // namespace tolvane::test

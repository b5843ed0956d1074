#pragma once

// The dialogs' tests' window and helpers: a shown window the dialogs are layers of, a watch of what
// an open dialog does while it should rest, the loop run for some turns, a body of wrapping lines,
// and a layer opened over a widget.

#include "core/widgets/dialogs/app_dialog.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "testing/coro/wait_for_task.h"
#include "testing/dialog_keys/dialog_keys.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/dialogs/named_danger_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/router/opening_control.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/theme/theme_context.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tolvane {

struct Dialogs : ::testing::Test {
    QWidget window;
    // Dialogs are layers of a shown window, as in the app.
    void SetUp() override
    {
        window.resize(1000, 900);
        window.show();
    }

    template <typename T = QPushButton>
    T* find(QWidget* dialog, const char* key)
    {
        return dialog->findChild<T*>(QString::fromLatin1(key));
    }
};

// What reaches an open dialog's barrier and surface while it should have nothing to do: a paint
// of the barrier, a layout request of the surface, or a move or resize of the surface (a refit).
class DialogActivity : public QObject {
public:
    explicit DialogActivity(ResponsiveDialog* dialog) : dialog_(dialog)
    {
        dialog->installEventFilter(this);
        dialog->surface()->installEventFilter(this);
    }
    int paints = 0;
    int layouts = 0;
    int refits = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_) {
            paints += event->type() == QEvent::Paint;
        } else {
            layouts += event->type() == QEvent::LayoutRequest;
            refits += event->type() == QEvent::Move || event->type() == QEvent::Resize;
        }
        return false;
    }

private:
    ResponsiveDialog* dialog_;
};

// Runs the event loop for a number of turns: whatever an idle dialog schedules for itself comes
// back within a turn or two, so a dialog that keeps itself busy shows up within these.
inline void spin(int turns = 40)
{
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline QWidget* wrappedLines(int count)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto* line = new QLabel(QStringLiteral("a line that wraps across the width of the dialog, line %1").arg(i));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    return body;
}

inline ResponsiveDialog* openLayer(QWidget* over, ResponsiveDialogSettings settings)
{
    auto* dialog = new ResponsiveDialog(over, std::move(settings));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

}  // namespace tolvane

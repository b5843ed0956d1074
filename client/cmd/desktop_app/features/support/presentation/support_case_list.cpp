/*
 * Shows a list of support cases as clickable rows, or a spinner, an error with a retry, or an
 * empty line in its place. All four views are built in the constructor and share one layout;
 * show() picks the visible one and syncs the rows with the given cases. A row holds its own copy
 * of its case and passes that copy to the open callback when clicked. Later data for the same key
 * goes through setCase, whose signal makes the bound labels read the copy again.
 */
#include "features/support/presentation/support_case_list.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "features/support/presentation/support_labels.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace support = brivanta::facade::support;

// A case row, its divider under it: tapping it opens the case.
class SupportCaseRow : public QWidget {
    Q_OBJECT
public:
    SupportCaseRow(const support::SupportCase& supportCase, SupportCaseList::Open open)
        : case_(supportCase), open_(std::move(open))
    {
        setObjectName(MCPDebugKeys::supportCase(QString::fromStdString(supportCase.case_id())));
        // Ties the texts bound below to caseChanged. The sign at the left is chosen once here and
        // isn't bound, which is why the read flag is part of the row's key.
        const Follow follow(this, &SupportCaseRow::caseChanged);
        auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
        auto* line = rowLayout({12, 10, 8, 10}, 12);
        line->addWidget(glyphLabel(supportCase.acknowledged() ? QStringLiteral("mark_email_read")
                                                              : QStringLiteral("mark_email_unread"),
            24, onSurfaceVariant()));
        auto* texts = new QVBoxLayout;
        QLabel* subject = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
        bindText(subject, follow, [this] { return QString::fromStdString(case_.subject()); });
        texts->addWidget(subject);
        ElidedLabel* status = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        bindText(status, follow, [this] {
            return joinedParts({supportStatusLabel(case_.status()), QString::fromStdString(case_.content_preview())},
                QStringLiteral(" · "));
        });
        texts->addWidget(status);
        line->addLayout(texts, 1);
        line->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant()));
        column->addLayout(line);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        column->addWidget(divider);
    }

    // The copy is replaced before the signal goes out, because the bound texts read case_ when it
    // arrives.
    void setCase(const support::SupportCase& supportCase)
    {
        case_ = supportCase;
        emit caseChanged();
    }

signals:
    void caseChanged();

protected:
    // A release outside the row's rectangle is ignored, so a press can be taken back by dragging
    // off the row.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The row's own divider is no part of the press.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            open_(case_);
    }

private:
    support::SupportCase case_;
    SupportCaseList::Open open_;
};

SupportCaseList::SupportCaseList(const QString& key, std::function<void()> retry, Open open, QWidget* parent)
    : QWidget(parent), open_(std::move(open))
{
    setObjectName(key);
    auto* list = columnLayout(this, {0, 0, 0, 0});
    loading_ = centredContentHolder(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)));
    list->addWidget(loading_);

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    failureText_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("support_cases_error"));
    failureText_->setAlignment(Qt::AlignCenter);
    column->addWidget(failureText_);
    QPushButton* again = appButton(ButtonVariant::outlined, QString(), QStringLiteral("support_cases_retry"));
    bindText(again, {}, [] { return tolvane::tr(QStringLiteral("support.retry")); });
    connect(again, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    column->addWidget(again, 0, Qt::AlignHCenter);
    failure_ = centredContentHolder(box);
    list->addWidget(failure_);

    QLabel* emptyLine = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("support_cases_empty"));
    bindText(emptyLine, {}, [] { return tolvane::tr(QStringLiteral("support.list.empty")); });
    empty_ = centredContentHolder(emptyLine);
    list->addWidget(empty_);

    rows_ = new QWidget;
    rowColumn_ = columnLayout(rows_, {0, 0, 0, 0}, 0);
    // Takes up the spare height when the rows don't fill the viewport, since the resizable scroll
    // area stretches their holder to its own size.
    rowColumn_->addStretch(1);
    auto* scroll = new QScrollArea;
    followContentForTabStop(scroll);
    scroll->setWidget(rows_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    list->addWidget(scroll);
    // Up to here rows_ is the holder inside the scroll area; from now on it is the scroll area,
    // the widget that show() has to hide. rowColumn_ still points to the holder's layout.
    rows_ = scroll;

    cases_ = std::make_unique<KeyedWidgets<support::SupportCase, SupportCaseRow>>(KeyedWidgets<support::SupportCase, SupportCaseRow>::Parts{
        .keyOf = [](const support::SupportCase& supportCase) {
            // A case "c7" has the key "c7", a separator and "0" while unread, and "1" at the end
            // once read. The changed key gets a newly made row, and with it the right sign.
            return QString::fromStdString(supportCase.case_id()) + QChar(0x1f) + QString::number(int(supportCase.acknowledged()));
        },
        .make = [this](const support::SupportCase& supportCase) { return new SupportCaseRow(supportCase, open_); },
        .update = [](SupportCaseRow* row, const support::SupportCase& supportCase) { row->setCase(supportCase); }});
}

// Defined here because the header merely declares SupportCaseRow, and destroying cases_ may need
// the full type.
SupportCaseList::~SupportCaseList() = default;

// Cases win over everything: with three cases and an error the rows stay and the error isn't
// shown. With no cases, loading comes before the error, and the empty line is left for when
// neither applies. The name hides QWidget::show(), so a call without arguments on this type
// doesn't compile.
void SupportCaseList::show(const QList<support::SupportCase>& cases, bool loading, const QString& error)
{
    QWidget* shown = rows_;
    if (cases.isEmpty()) {
        if (loading) {
            shown = loading_;
        } else if (!error.isEmpty()) {
            failureText_->setText(error);
            shown = failure_;
        } else {
            shown = empty_;
        }
    }
    // Runs for an empty list too, so the set of rows follows the cases whichever view is shown.
    placeInOrder(rowColumn_, cases_->sync(cases));
    for (QWidget* view : {loading_, failure_, empty_, rows_}) {
        view->setVisible(view == shown);
    }
}

} // namespace tolvane

#include "support_case_list.moc"

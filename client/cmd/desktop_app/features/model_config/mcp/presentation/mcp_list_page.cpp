/*
 * Builds a page with a fixed header and status line above a scrolling column. Derived pages call
 * resetColumn() and then add their widgets and sections again, while the header, its actions and
 * the status stay untouched by that.
 */
#include "features/model_config/mcp/presentation/mcp_list_page.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 12;
constexpr int kSectionTop = 8;

} // namespace

MCPListPage::MCPListPage(const QString& title, QWidget* parent) : QWidget(parent)
{
    fillWithThemeSurface(this);
    auto* outer = new QVBoxLayout(this);
    // No bottom margin here: the column inside the scroll area carries it instead, so content
    // scrolls right to the page's lower edge.
    outer->setContentsMargins(kMargin, kMargin, kMargin, 0);
    outer->setSpacing(kGap);
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface())), 1);
    actions_ = new QHBoxLayout;
    header->addLayout(actions_);
    outer->addLayout(header);
    // The colour is chosen from statusIsError_ when the look is evaluated, not fixed at
    // construction, so the flag has to match the text shown.
    status_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, [this](const ThemeData& theme) {
        return statusIsError_ ? theme.colorScheme.error : theme.colorScheme.onSurfaceVariant;
    }));
    status_->setObjectName(QStringLiteral("mcp_page_status"));
    status_->setWordWrap(true);
    status_->hide();
    outer->addWidget(status_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, kMargin);
    column_->setSpacing(kGap);
    scroll->setWidget(content_);
    outer->addWidget(scroll, 1);
}

void MCPListPage::setStatus(const QString& text, bool isError)
{
    // Set along with the colour applied below, so the look from the constructor and the label
    // agree.
    statusIsError_ = isError;
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
    const auto& colors = themeOf(this).colorScheme;
    setLabelColor(status_, isError ? colors.error : colors.onSurfaceVariant);
}

QString MCPListPage::status() const
{
    return status_->text();
}

QVBoxLayout* MCPListPage::resetColumn()
{
    // Widgets added earlier must not be used after this; only the layout itself is kept for
    // refilling.
    clearLayout(column_);
    return column_;
}

void MCPListPage::addSection(const QString& title)
{
    // Comes on top of the column's own spacing, to set a section apart from what precedes it.
    column_->addSpacing(kSectionTop);
    column_->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface())));
}

} // namespace tolvane

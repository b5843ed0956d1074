/*
 * Filters a catalogue by what the user types. The field reports each text change through a
 * callback, the scope stores the text and signals, and sections find that scope by walking up
 * their parents and ask it which of their tools to show. Matching itself is a plain function over
 * titles and descriptions, kept apart from the widgets. The query is stored as typed and
 * normalized when it is read for matching.
 */
#include "core/router/leave_guard.h"
#include "core/widgets/cards/tool_catalog_search.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_watch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tolvane {

namespace {

constexpr int fieldBottomSpace = 24;
constexpr double symbolSize = 20;

}  // namespace

QString normalizedToolQuery(const QString& query)
{
    return query.trimmed().toLower();
}

// `q` must already be normalized, since just the entry texts are lower-cased here. For "pdf" in a
// section titled "Media" with the cards "PDF merge" and "Resize" and one other view, the result is
// 0 and 2; in a section titled "PDF tools" it is 0, 1 and 2. The indices stay in ascending order.
QList<int> visibleToolIndices(const QString& q, const QString& sectionTitle,
                              const QList<ToolCatalogEntry>& entries)
{
    QList<int> indices;
    const bool all = q.isEmpty() || sectionTitle.toLower().contains(q);
    for (int i = 0; i < entries.size(); ++i) {
        const auto& e = entries.at(i);
        if (all || !e.isToolCard || e.title.toLower().contains(q) ||
            e.description.toLower().contains(q)) {
            indices << i;
        }
    }
    return indices;
}

ToolCatalogSearchScope::ToolCatalogSearchScope(QWidget* parent) : QWidget(parent) {}

void ToolCatalogSearchScope::setQuery(const QString& query)
{
    // The raw texts are compared, so going from "pdf" to "pdf " still signals although both match
    // alike.
    if (query == query_) {
        return;
    }
    // The query is stored before the signal goes out because listeners read it back from the
    // scope.
    query_ = query;
    emit queryChanged();
}

ToolCatalogSearchScope* ToolCatalogSearchScope::scopeOf(const QWidget* context)
{
    // The search starts at the parent, so a widget is not its own scope. A null context finds
    // none.
    for (auto* w = context ? context->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* scope = qobject_cast<ToolCatalogSearchScope*>(w)) {
            return scope;
        }
    }
    return nullptr;
}

QString ToolCatalogSearchScope::queryOf(const QWidget* context)
{
    const auto* scope = scopeOf(context);
    // Without a scope the empty result acts as no filter, so a section outside a catalogue shows
    // all its tools.
    return scope ? normalizedToolQuery(scope->query()) : QString();
}

QList<QWidget*> ToolCatalogSearchScope::visibleTools(const QWidget* context,
                                                     const QString& sectionTitle,
                                                     const QList<QWidget*>& tools)
{
    // One entry is made per tool, in the same order, which lets the indices below point back into
    // `tools`. Titles are read from the cards each time, so a reworded card matches by its present
    // text.
    QList<ToolCatalogEntry> entries;
    for (auto* tool : tools) {
        const auto* card = qobject_cast<const ToolCard*>(tool);
        entries << (card ? ToolCatalogEntry{true, card->title(), card->description()}
                         : ToolCatalogEntry{false, {}, {}});
    }
    QList<QWidget*> visible;
    for (const int i : visibleToolIndices(queryOf(context), sectionTitle, entries)) {
        visible << tools.at(i);
    }
    return visible;
}

ToolCatalogSearchField::ToolCatalogSearchField(const QString& hintText, const QString& key,
                                               std::function<void(const QString&)> onChanged,
                                               QWidget* parent)
    : QWidget(parent), field_(new QLineEdit)
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, 12);
    // The padding of the theme's inputs, which a family of themes sets its own way.
    watchTheme(this, [this, row] {
        const auto& input = themeOf(this).components.input;
        const int horizontal = int(input.paddingHorizontal);
        const int vertical = int(input.paddingVertical) / 2;
        // Half the theme's vertical padding goes on each side, and the space under the box is
        // added to the bottom margin. A vertical padding of 12 gives 6 above and 6 + 24 = 30
        // below.
        row->setContentsMargins(horizontal, vertical, horizontal, vertical + fieldBottomSpace);
    });
    const auto muted = [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    row->addWidget(new IconLabel(AppIcon::search, symbolSize, muted));
    field_->setObjectName(key);
    // A query: leaving the catalogue loses nothing of the user's work.
    markLeavingLosesNothing(field_);
    field_->setPlaceholderText(hintText);
    field_->setAccessibleName(hintText);
    // The box around it is this widget's; the line edit itself draws no frame.
    field_->setFrame(false);
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 4px 0; }"));
    // The line edit takes the focus but this widget paints the border, so it has to watch the
    // focus events of its child.
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [onChanged](const QString& text) {
        if (onChanged) {
            onChanged(text);
        }
    });
    row->addWidget(field_, 1);
    row->addWidget(new IconLabel(AppIcon::tune, symbolSize, muted));
}

void ToolCatalogSearchField::paintEvent(QPaintEvent*)
{
    const auto& input = themeOf(this).components.input;
    QPainter painter(this);
    // The space below belongs to the widget but not to the box, so it is cut off before painting.
    const QRect box = rect().adjusted(0, 0, 0, -fieldBottomSpace);
    paintRoundedBox(painter, box, input.radius, input.fill,
                    field_->hasFocus() ? input.focusedBorder : input.border);
}

bool ToolCatalogSearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    // The event is only observed; it goes on to the line edit as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane

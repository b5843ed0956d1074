/*
 * Keeps a line edit and its suggestion list in step. The state is small: whether the list is open,
 * the query, the highlighted id and the options. Typing, key presses, clicks and new inputs change
 * that state and then call refresh(), which redraws the list from it. The highlight is held as a
 * model id and looked up among the current matches when needed, so it survives reordering. The
 * query is separate from the text in the field, and both an accepted suggestion and free text
 * leave through commit().
 */
#include "features/settings/model_providers/view/provider_model_field.h"

#include "features/settings/model_providers/view/provider_form_parts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Pixel limit of the suggestion list; a list that needs more than this scrolls, a shorter one
// shrinks to its rows.
constexpr int kListMaxHeight = 280;

// Position of the first match with this id. Gives nullopt both when there is no id and when the id
// is not among the matches, so callers need no separate test for a highlight that was filtered
// out.
std::optional<int> indexOf(const QList<ProviderModelOption>& matches, const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    for (int i = 0; i < matches.size(); ++i) {
        if (matches[i].modelId == *id)
            return i;
    }
    return std::nullopt;
}

} // namespace

// One suggestion of the list, kept while its id is among the matches and set to its label, its
// highlight and whether it is the value in the field.
class ProviderModelOptionRow : public TintedBox {
public:
    // The id text is set here and not in setOption(), because a row is kept for one id. The box
    // starts with an empty look function; the closing setOption() call gives it the first real
    // one.
    explicit ProviderModelOptionRow(const ProviderModelOption& option)
        : TintedBox(TintedBox::LookFn{})
    {
        setCursor(Qt::PointingHandCursor);
        auto* row = rowLayout(this, {8, 6, 8, 6}, 8);
        chevron_ = glyphLabel(QStringLiteral("chevron_right"), 18, onSurface());
        row->addWidget(chevron_);
        auto* texts = columnLayout(0);
        label_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
        texts->addWidget(label_);
        id_ = themedLabel(option.modelId, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        texts->addWidget(id_);
        row->addLayout(texts, 1);
        check_ = glyphLabel(QStringLiteral("check"), 18, [](const ThemeData& th) { return th.colorScheme.primary; });
        row->addWidget(check_);
        setOption(option, false, false);
    }

    void setOption(const ProviderModelOption& option, bool highlighted, bool current)
    {
        // The look is replaced only when the highlight changes. Since highlighted_ starts as
        // false, the first call with false would look like no change, and looked_ makes it go
        // through anyway.
        if (!looked_ || highlighted != highlighted_) {
            setLook([highlighted](const ThemeData& theme) {
                QColor fill = Qt::transparent;
                // A theme without a valid secondaryContainer colour falls back to secondary, so
                // the highlighted row still gets a fill.
                if (highlighted)
                    fill = theme.colorScheme.secondaryContainer.isValid() ? theme.colorScheme.secondaryContainer
                                                                          : theme.colorScheme.secondary;
                return TintedBox::Look{fill, {}, 6};
            });
            looked_ = true;
        }
        highlighted_ = highlighted;
        chevron_->setVisible(highlighted);
        if (label_->text() != option.shownLabel())
            label_->setText(option.shownLabel());
        // Without a label of its own the option needs no second line for the id.
        id_->setVisible(!option.label.isEmpty());
        check_->setVisible(current);
        markSelected(this, current);
    }

private:
    QLabel* chevron_;
    QLabel* label_;
    QLabel* id_;
    QLabel* check_;
    bool highlighted_ = false;
    bool looked_ = false;
};

// Rows are keyed by model id, and the update function is left empty on purpose: highlight and
// check mark depend on the field's state as well as the option, so refresh() sets them after the
// sync.
ProviderModelField::ProviderModelField(const QString& fieldKey, QWidget* parent)
    : QWidget(parent), field_(new ProviderTextField(t("settings.provider.model.id"), fieldKey)),
      rows_({.keyOf = [](const ProviderModelOption& option) { return option.modelId; },
          .make = [this](const ProviderModelOption& option) {
              auto* row = new ProviderModelOptionRow(option);
              const QString id = option.modelId;
              // The id is copied into the handler, so a click commits the row's own id whatever
              // the option list holds by then.
              connect(row, &TintedBox::clicked, this, [this, id] { commit(id); });
              return row;
          },
          .update = {}})
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    auto* row = rowLayout(4);
    row->addWidget(field_, 1);
    toggle_ = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_drop_down"), t("settings.provider.select_model"));
    // Without focus on click, pressing the button does not send the line edit a FocusOut, which
    // would clear its placeholder and end the composing state. The manual button below is set the
    // same way.
    toggle_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(toggle_, 0, Qt::AlignTop);
    column->addLayout(row);
    // The filter sees keys before the line edit does, which lets the list take the arrows, Enter
    // and Escape.
    lineEdit()->installEventFilter(this);

    candidate_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    markAsLiveStatus(candidate_);
    candidate_->hide();
    column->addWidget(candidate_);

    listCard_ = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 8};
    });
    auto* cardColumn = columnLayout(listCard_, {2, 2, 2, 2});
    auto* listBody = new QWidget;
    listBody->setAttribute(Qt::WA_TranslucentBackground);
    listColumn_ = columnLayout(listBody, {4, 4, 4, 4}, 0);
    noMatch_ = themedLabel(t("settings.provider.model.no_match"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    listColumn_->addWidget(noMatch_);
    manual_ = appButton(ButtonVariant::text, t("settings.provider.model.use_input"));
    manual_->setFocusPolicy(Qt::NoFocus);
    connect(manual_, &QPushButton::clicked, this, [this] { commit(text()); });
    listColumn_->addWidget(manual_, 0, Qt::AlignLeft);
    // A plain area of a set height: a fitting one would answer the layout with its body's stale hint.
    scroll_ = framelessScrollArea();
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(listBody);
    cardColumn->addWidget(scroll_);
    listCard_->hide();
    column->addWidget(listCard_);

    // QLineEdit emits textEdited for user edits only, not for setText(), so commit() and a
    // caller's setText() neither open the list nor emit edited.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ProviderModelField::typed);
    // A commit or a caller's setText changes the check mark.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (open_)
            refresh();
    });
    connect(toggle_, &QToolButton::clicked, this, [this] {
        setOpen(!open_);
        lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    refresh();
}

QLineEdit* ProviderModelField::lineEdit() const { return field_->lineEdit(); }
QString ProviderModelField::text() const { return field_->text(); }
void ProviderModelField::setText(const QString& text) { field_->setText(text); }

void ProviderModelField::setInputs(const QString& identity, const std::optional<QString>& automationPrefix,
    QList<ProviderModelOption> options)
{
    // Compared before identity_ is overwritten below. The object names also depend on order:
    // prefix() reads both prefix_ and identity_, so these must be assigned first.
    const bool newIdentity = identity != identity_;
    identity_ = identity;
    prefix_ = automationPrefix;
    options_ = std::move(options);
    toggle_->setObjectName(MCPDebugKeys::providerField(prefix() + QStringLiteral("_options")));
    noMatch_->setObjectName(MCPDebugKeys::providerField(prefix() + QStringLiteral("_no_match")));
    manual_->setObjectName(MCPDebugKeys::providerField(prefix() + QStringLiteral("_manual")));
    candidate_->setObjectName(MCPDebugKeys::providerField(prefix() + QStringLiteral("_candidate")));
    // Tests the old highlight against the new options under the current query. A highlighted id
    // that merely moved is kept; one that is gone is dropped.
    if (!indexOf(matches(), highlighted_))
        highlighted_.reset();
    if (newIdentity) {
        open_ = false;
        highlighted_.reset();
        query_.clear();
    }
    refresh();
}

bool ProviderModelField::validate()
{
    // Without a validator the error is nullopt, which counts as valid and is passed on to the
    // field just the same.
    const std::optional<QString> error = validator_ ? validator_(text()) : std::nullopt;
    field_->setError(error);
    return !error;
}

QList<ProviderModelOption> ProviderModelField::matches() const
{
    return matchProviderModelOptions(options_, query_);
}

// Leaves the query and the highlight alone. After Escape on the second match, pressing Down
// reopens the list and goes on to the third.
void ProviderModelField::setOpen(bool open)
{
    open_ = open;
    refresh();
}

// The value comes by reference and is still used after highlighted_ and query_ are cleared, so
// callers must not pass either of those members. Enter passes an id from its local list of matches
// instead. With the query cleared, the next opening matches against an empty query and not against
// the committed text.
void ProviderModelField::commit(const QString& value)
{
    lineEdit()->setText(value);
    lineEdit()->setCursorPosition(value.size());
    open_ = false;
    highlighted_.reset();
    query_.clear();
    refresh();
    emit committed(value);
    lineEdit()->setFocus(Qt::OtherFocusReason);
}

// A changed query starts without a highlight, so Enter right after typing commits the typed text
// and not a suggestion. The list is refreshed before edited goes out, so listeners see the new
// query and matches.
void ProviderModelField::typed(const QString& text)
{
    open_ = true;
    highlighted_.reset();
    query_ = text;
    refresh();
    emit edited(text);
}

bool ProviderModelField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        // A non-empty preedit string means an input method is still composing. Its Enter, Escape
        // and arrow presses belong to the input method until the text is settled.
        if (event->type() == QEvent::InputMethod)
            composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        else if (event->type() == QEvent::FocusIn)
            lineEdit()->setPlaceholderText(t("settings.provider.model.search"));
        else if (event->type() == QEvent::FocusOut) {
            // Leaving the field ends the composing state too; if it stayed true, handleKey() would
            // go on ignoring keys after focus returns.
            composing_ = false;
            // Unfocused and empty, the field's label stands where the hint would.
            lineEdit()->setPlaceholderText(QString());
        }
        else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Escape and Enter may be shortcuts of the dialog around the field; claim them while
            // the field acts on them.
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary KeyPress
                // instead of running a shortcut. Escape is claimed only while the list is open, so
                // with the list closed it still reaches the dialog, whereas Enter is claimed in
                // both states because it always commits.
                const bool ours = !composing_ && !key->isAutoRepeat()
                    && ((key->key() == Qt::Key_Escape && open_) || key->key() == Qt::Key_Return
                        || key->key() == Qt::Key_Enter);
                if (ours)
                    event->accept();
                return false;
            }
            return handleKey(key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ProviderModelField::handleKey(QKeyEvent* event)
{
    // A held key acts once: repeats go on to the line edit, so holding Enter does not commit again
    // and again.
    if (event->isAutoRepeat() || composing_)
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Closes the list but returns false, so Tab still moves the focus on.
        if (open_)
            setOpen(false);
        return false;
    case Qt::Key_Escape:
        if (!open_)
            return false;
        setOpen(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QList<ProviderModelOption> shown = matches();
        // A highlight kept from before the list was closed does not count; with the list closed,
        // Enter commits the text as it stands.
        const std::optional<int> at = open_ ? indexOf(shown, highlighted_) : std::nullopt;
        commit(at ? shown[*at].modelId : text());
        return true;
    }
    case Qt::Key_Down:
        moveHighlight(1);
        return true;
    case Qt::Key_Up:
        moveHighlight(-1);
        return true;
    default:
        return false;
    }
}

void ProviderModelField::moveHighlight(int step)
{
    open_ = true;
    const QList<ProviderModelOption> shown = matches();
    if (!shown.isEmpty()) {
        const int n = int(shown.size());
        const std::optional<int> at = indexOf(shown, highlighted_);
        // Wraps at both ends. With three matches, Down from index 2 gives (2 + 1) % 3 = 0, and Up
        // from index 0 gives 2. Without a highlight, Down starts at 0 and Up at 2.
        int next = 0;
        if (step > 0)
            next = at ? (*at + 1) % n : 0;
        else
            next = at && *at > 0 ? *at - 1 : n - 1;
        highlighted_ = shown[next].modelId;
    }
    refresh();
    // Scrolling waits for the next turn of the event loop, when rows just created or shown can
    // have been laid out. The state is tested again because the list may have closed or changed
    // meanwhile, and the timer is dropped if the field is destroyed.
    QTimer::singleShot(0, this, [this] {
        if (open_ && highlightedEntry_)
            scroll_->ensureWidgetVisible(highlightedEntry_, 0, 4);
    });
}

void ProviderModelField::refresh()
{
    const QList<ProviderModelOption> shown = matches();
    const std::optional<int> at = open_ ? indexOf(shown, highlighted_) : std::nullopt;
    markExpanded(lineEdit(), open_);
    // The spoken position counts from 1: index 2 of 12 matches is announced as 3 of 12. With no
    // highlight the line is hidden and its old text does not matter.
    if (at) {
        const ProviderModelOption& option = shown[*at];
        candidate_->setText(tolvane::tr(QStringLiteral("settings.provider.model.candidate"), std::nullopt,
            {{QStringLiteral("name"), option.shownLabel()}, {QStringLiteral("id"), option.modelId},
                {QStringLiteral("index"), QString::number(*at + 1)}, {QStringLiteral("count"), QString::number(shown.size())}}));
    }
    candidate_->setVisible(at.has_value());
    // Cleared before the early return below, so a pending scroll from moveHighlight() finds no row
    // once the list is closed.
    highlightedEntry_ = nullptr;
    listCard_->setVisible(open_);
    // Closed, the rows keep what they showed last: they are set again as the list opens.
    if (!open_)
        return;
    noMatch_->setVisible(shown.isEmpty());
    const int highlightedRow = at.value_or(-1);
    const QList<ProviderModelOptionRow*>& rows = rows_.sync(shown);
    for (int i = 0; i < rows.size(); ++i) {
        rows.at(i)->setObjectName(providerModelOptionKey(prefix(), shown[i].modelId));
        rows.at(i)->setOption(shown[i], i == highlightedRow, shown[i].modelId == text());
        if (i == highlightedRow)
            highlightedEntry_ = rows.at(i);
    }
    // Index 0 of the column is the no-match line, so the rows start at 1 and the manual button
    // stays last.
    placeInOrder(listColumn_, rows, 1);
    // Summed from the rows shown: the list body's own hint is stale until it is laid out again.
    const QMargins margins = listColumn_->contentsMargins();
    int wanted = margins.top() + margins.bottom();
    for (int i = 0; i < listColumn_->count(); ++i) {
        QWidget* row = listColumn_->itemAt(i)->widget();
        // Tests isHidden() and not isVisible(): a row whose parents are not on screen yet is not
        // visible, but it still needs its height counted.
        if (row != nullptr && !row->isHidden())
            wanted += row->sizeHint().height() + listColumn_->spacing();
    }
    // With margins of 4 + 4 and no spacing, rows adding up to 200 give 208, while rows adding up
    // to 400 give 408 and are held at 280.
    scroll_->setFixedHeight(std::min(kListMaxHeight, wanted));
}

} // namespace tolvane

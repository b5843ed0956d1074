/*
 * Stacks a progress ring, a failure line and a dropdown, and lets bindings on the catalogue's
 * state decide which of them is visible. entries() flattens the catalogue and the language into
 * rows, and fill() writes those rows into the combo box and finds the row of value_ again. A
 * user's pick goes the other way: the activated handler stores it in value_ and passes it to the
 * owner's callback. value_ is what carries the choice across refills, because the rows themselves
 * are thrown away each time.
 */
#include "features/knowledge/presentation/form/document_type_picker.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/localized_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace tolvane {

namespace {

constexpr double kRingSize = 16;

QString fieldLabel()
{
    return tolvane::tr(QStringLiteral("kb.document_type.label"), QStringLiteral("文档类型"));
}

// The outlined frame of the loading and failed states.
QWidget* frameWith(QWidget* inside)
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("knowledge_document_type_frame"));
    applyInputLook(frame);
    auto* row = rowLayout(frame, {12, 10, 12, 10});
    row->addWidget(themedLabel(fieldLabel(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    row->addStretch(1);
    row->addWidget(inside);
    return frame;
}

} // namespace

// scope is kept by reference and read again by the bindings, so the container must outlive the
// picker.
DocumentTypePicker::DocumentTypePicker(ProviderContainer& scope, QString value,
    std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , value_(std::move(value))
    , onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("knowledge_document_type_picker"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    const Follow catalogue{Follow(scope_, documentTypeGroupsProvider), Follow(scope_, languageProvider)};
    // Reads the provider afresh at each call, so the bindings below see the state of the moment
    // and not the one at construction.
    const auto state = [this]() -> const auto& { return scope_.read(documentTypeGroupsProvider).state(); };

    QWidget* loading = frameWith(new CircularProgress(kRingSize, 2, schemeColorOf(&ColorScheme::primary)));
    // A reload that still holds an earlier value leaves the ring hidden and the dropdown in place.
    bindShown(loading, catalogue, [state] { return state().isLoading() && !state().hasValue(); });
    column->addWidget(loading);

    QLabel* failure = themedLabel(QString(), styleLook(&TextTheme::bodySmall, kbErrorColor()));
    bindText(failure, catalogue, [state] {
        return state().hasError() ? tolvane::tr(QStringLiteral("kb.load_failed_with_error"), QStringLiteral("加载失败: {error}"),
                                        {{QStringLiteral("error"), publicErrorMessage(state().error())}})
                                  : QString();
    });
    QWidget* failed = frameWith(failure);
    // An error beside an earlier value keeps the dropdown too, so a failed refresh does not take
    // the choice away.
    bindShown(failed, catalogue, [state] { return state().hasError() && !state().hasValue(); });
    column->addWidget(failed);

    auto* box = new QWidget;
    auto* inner = columnLayout(box, {0, 0, 0, 0}, 4);
    inner->addWidget(themedLabel(fieldLabel(), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    dropdown_ = new QComboBox;
    dropdown_->setObjectName(QStringLiteral("knowledge_document_type"));
    dropdown_->setAccessibleName(fieldLabel());
    applyInputLook(dropdown_);
    // activated fires for a user's choice and not for setCurrentIndex, so a refill does not report
    // a change to the owner.
    connect(dropdown_, &QComboBox::activated, this, [this](int index) {
        const QString chosen = dropdown_->itemData(index).toString();
        // fill() disables the heading rows; this check also keeps a divider value out of value_
        // should one be activated.
        if (chosen.startsWith(QString::fromLatin1(kDividerPrefix)))
            return;
        value_ = chosen;
        if (onChanged_)
            onChanged_(chosen);
    });
    inner->addWidget(dropdown_);
    inner->addWidget(themedLabel(tolvane::tr(QStringLiteral("kb.document_type.helper"),
                                     QStringLiteral("设置后，该知识库下所有新文档使用此类型优化解析")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    bindShown(box, catalogue, [state] { return state().hasValue(); });
    column->addWidget(box);
    // Entry compares text, value and description, so a language switch that alters just a
    // description still refills the list.
    bindValue(dropdown_, catalogue, [this] { return entries(); }, [this](QComboBox*, const QList<Entry>& entries) { fill(entries); });
}

// Groups without types vanish together with their heading. For example, group A with two types, B
// with none and C with one give four rows: A's two, the heading of C, and C's one.
QList<DocumentTypePicker::Entry> DocumentTypePicker::entries() const
{
    QList<Entry> entries;
    const auto& state = scope_.read(documentTypeGroupsProvider).state();
    if (!state.hasValue())
        return entries;
    const Language language = scope_.read(languageProvider).state();
    bool first = true;
    for (const DocumentDomainGroup& group : state.value()) {
        if (group.types.empty())
            continue;
        if (!first) {
            const QString heading = resolveLocalizedText(group.labels, language, group.domain);
            entries.append({group.icon + QStringLiteral("  ") + heading, QString::fromLatin1(kDividerPrefix) + group.domain, {}});
        }
        // Set after the empty check above, so an empty group at the front does not give the first
        // visible group a heading.
        first = false;
        for (const DocumentTypeItem& type : group.types)
            entries.append({type.icon + QStringLiteral("  ") + type.label(language), type.value, type.description(language).value_or(QString())});
    }
    return entries;
}

void DocumentTypePicker::fill(const QList<Entry>& entries)
{
    // clear() and addItem() move the current index; the blocker keeps those passing positions from
    // the combo box's listeners until the final index is set.
    const QSignalBlocker quiet(dropdown_);
    dropdown_->clear();
    // The cast holds while the combo box keeps its default model, which is a QStandardItemModel.
    auto* model = qobject_cast<QStandardItemModel*>(dropdown_->model());
    int selected = -1;
    int emptyIndex = -1;
    for (const Entry& entry : entries) {
        dropdown_->addItem(entry.text, entry.value);
        const int index = dropdown_->count() - 1;
        if (entry.value.startsWith(QString::fromLatin1(kDividerPrefix))) {
            if (QStandardItem* item = model->item(index)) {
                item->setEnabled(false);
                QFont font = item->font();
                font.setWeight(QFont::DemiBold);
                item->setFont(font);
            }
            continue;
        }
        if (!entry.description.isEmpty())
            dropdown_->setItemData(index, entry.description, Qt::ToolTipRole);
        // The loop does not stop here, so of several rows with the same value the last is
        // selected, whereas emptyIndex below keeps the first.
        if (entry.value == value_)
            selected = index;
        if (entry.value.isEmpty() && emptyIndex < 0)
            emptyIndex = index;
    }
    // A stored type missing from the catalogue shows as itself and stays what is saved.
    if (selected < 0 && !value_.isEmpty() && scope_.read(documentTypeGroupsProvider).state().hasValue()) {
        dropdown_->addItem(value_, value_);
        selected = dropdown_->count() - 1;
    }
    // An empty value_ selects a row with an empty value if there is one; with neither found the
    // index is -1 and nothing is selected, as before the catalogue has loaded.
    dropdown_->setCurrentIndex(selected >= 0 ? selected : emptyIndex);
}

} // namespace tolvane

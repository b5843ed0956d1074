/*
 * Keeps a provider dropdown in step with a list that loads, fails or changes while the widget is
 * open. Bindings on the list decide which part is visible, while sync, run on each change, sets
 * the entries and the selection. A pick by the user and the automatic pick take the same two
 * steps: store the id in spec_.currentId, then call onSelect_.
 */
#include "features/knowledge/presentation/form/provider_dropdown.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/form/form_sections.h"

#include "features/model_providers/data/provider_selection.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

namespace tolvane {

namespace {

constexpr double kRingSize = 24;
const QString kSeparator = QStringLiteral("  ·  ");

// A provider that is the default for the requested capability gets a third part after its name and
// model, the translated "recommended" mark.
QString itemText(const ProviderDetail& provider)
{
    QStringList parts{provider.name, provider.modelName};
    if (provider.isDefaultForRequestedCapability)
        parts << tolvane::tr(QStringLiteral("kb.provider.recommended"), QStringLiteral("推荐"));
    return joinedParts(parts, kSeparator);
}

} // namespace

ProviderDropdown::ProviderDropdown(ProviderContainer& scope, const NotifierProvider<ProviderListNotifier>& list,
    ProviderDropdownSpec spec, std::function<void(const ProviderDetail&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , list_(list)
    , spec_(std::move(spec))
    , onSelect_(std::move(onSelect))
{
    setObjectName(spec_.key);
    auto* column = columnLayout(this, {0, 0, 0, 0});
    const Follow listChanges(scope_, list_);
    // Reads the container afresh at each call, so the bindings below see the current state and not
    // the one at construction.
    const auto listState = [this]() -> const AsyncValue<QList<ProviderDetail>>& { return scope_.read(list_).state(); };

    auto* ring = new CircularProgress(kRingSize, 3, schemeColorOf(&ColorScheme::primary));
    // Shown only while there is neither a value nor an error, so a list that already holds a value
    // does not fall back to the ring.
    bindShown(ring, listChanges, [listState] { return !listState().hasValue() && !listState().hasError(); });
    column->addWidget(ring, 0, Qt::AlignHCenter);

    QLabel* failure = themedLabel(QString(), styleLook(&TextTheme::bodySmall, kbErrorColor()));
    bindText(failure, listChanges, [listState] {
        return listState().hasError() ? tolvane::tr(QStringLiteral("kb.load_failed_with_error"), QStringLiteral("加载失败: {error}"),
                                            {{QStringLiteral("error"), publicErrorMessage(listState().error())}})
                                      : QString();
    });
    bindShown(failure, listChanges, [listState] { return listState().hasError(); });
    column->addWidget(failure);

    QWidget* empty = hintBox(QStringLiteral("info"), spec_.emptyText, kbOutlineColor());
    empty->setObjectName(spec_.key + QStringLiteral("_empty"));
    // An error takes precedence over a value, here as in listed(), so the failure line never
    // appears together with the notice or the dropdown.
    bindShown(empty, listChanges, [listState] { return !listState().hasError() && listState().hasValue() && listState().value().isEmpty(); });
    column->addWidget(empty);

    auto* choice = new QWidget;
    auto* inner = columnLayout(choice, {0, 0, 0, 0}, 4);
    inner->addWidget(themedLabel(spec_.label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    dropdown_ = new QComboBox;
    dropdown_->setObjectName(spec_.key + QStringLiteral("_dropdown"));
    dropdown_->setAccessibleName(spec_.label);
    applyInputLook(dropdown_);
    // activated is emitted only when the user picks an entry, not by setCurrentIndex, so sync can
    // set the index without reporting a choice.
    connect(dropdown_, &QComboBox::activated, this, [this](int index) {
        const QString id = dropdown_->itemData(index).toString();
        // The entry holds only an id, so the provider is looked up in the current list; an id no
        // longer listed is ignored.
        for (const ProviderDetail& provider : listed()) {
            if (provider.providerId == id) {
                // Stored before the callback, so a sync that the callback sets off already sees
                // the new choice.
                spec_.currentId = id;
                if (onSelect_)
                    onSelect_(provider);
                return;
            }
        }
    });
    inner->addWidget(dropdown_);
    bindShown(choice, listChanges, [this] { return !listed().isEmpty(); });
    column->addWidget(choice);

    // sync is also run once by hand, to take in a list that was loaded before this widget existed.
    watching_ = scope_.listen(list_, this, [this] { sync(); });
    sync();
}

QList<ProviderDetail> ProviderDropdown::listed() const
{
    const AsyncValue<QList<ProviderDetail>>& state = scope_.read(list_).state();
    return state.hasValue() && !state.hasError() ? state.value() : QList<ProviderDetail>();
}

void ProviderDropdown::sync()
{
    const QList<ProviderDetail> providers = listed();
    QList<ComboEntry> entries;
    entries.reserve(providers.size());
    for (const ProviderDetail& provider : providers)
        entries.append({itemText(provider), provider.providerId});
    setComboEntries(dropdown_, entries);
    // findData gives -1 for an id that is not listed, which leaves the dropdown blank.
    const int selected = dropdown_->findData(spec_.currentId);
    if (dropdown_->currentIndex() != selected)
        dropdown_->setCurrentIndex(selected);
    // A stored id that is missing from the list is kept, not replaced: with "p9" stored and only
    // "p1" and "p2" listed, nothing is selected and currentId stays "p9". The automatic pick is
    // for an empty id only.
    if (providers.isEmpty() || selected >= 0 || !spec_.currentId.isEmpty())
        return;
    if (const std::optional<ProviderDetail> preferred = preferredProviderForSelection(providers)) {
        QPointer<ProviderDropdown> self(this);
        const ProviderDetail chosen = *preferred;
        // Queued so that onSelect_ does not run inside the constructor, which also calls sync. The
        // provider is captured by value because the local list is gone by then.
        QMetaObject::invokeMethod(this, [self, chosen] {
            // The user, or an earlier queued pick, may have chosen in the meantime; the first
            // choice stands.
            if (!self || !self->spec_.currentId.isEmpty())
                return;
            self->spec_.currentId = chosen.providerId;
            // The index is looked up anew, since the entries may have changed while the call was
            // queued. Setting it emits no activated, which is why onSelect_ is called by hand.
            self->dropdown_->setCurrentIndex(self->dropdown_->findData(chosen.providerId));
            if (self->onSelect_)
                self->onSelect_(chosen);
        }, Qt::QueuedConnection);
    }
}

} // namespace tolvane

/*
 * Builds the error-coloured box that says why a model does not suit the device and offers a
 * CPU-capable one instead. The constructor makes the fixed parts once and binds them to the
 * changed signal; setSnapshot stores the blocked model and its fallback and then emits, whereupon
 * the bindings read both members again. The fallback's runtime selects one of three views: in use,
 * installing, or a button. A press on the button runs one of the two actions given to the
 * constructor.
 */
#include "features/plugins/presentation/models/model_compatibility_notice.h"

#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

// A function of the theme rather than a colour, so the colour is taken from whichever theme it is
// called with.
ColorFn danger()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

// One advice line: a dot and the text, handed back in `text`.
QWidget* adviceLine(const QString& line, QLabel*& text)
{
    auto* holder = new QWidget;
    auto* row = rowLayout(holder, {0, 0, 0, 0}, 6);
    auto* dot = glyphLabel(QStringLiteral("circle"), 5, danger());
    // The small dot sits in a label 18 high and both cells align to the top, which keeps it beside
    // the first line of a longer text.
    dot->setFixedHeight(18);
    row->addWidget(dot, 0, Qt::AlignTop);
    text = themedLabel(line, styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("model_advice_line"));
    row->addWidget(text, 1, Qt::AlignTop);
    return holder;
}

} // namespace

ModelCompatibilityNotice::ModelCompatibilityNotice(ModelFallbackActions actions, QWidget* parent)
    : InsetOutlinedBox([](const ThemeData& theme) {
          const StatusVisualTheme& status = statusVisualOf(theme);
          return TintedBox::Look{status.errorSurface, BorderSide{status.errorBorder, 1}, 8};
      }, parent)
{
    const Follow follow(this, &ModelCompatibilityNotice::changed);
    auto* column = columnLayout(this, {12, 12, 12, 12}, 4);
    auto* title = rowLayout(6);
    title->addWidget(glyphLabel(QStringLiteral("info"), 18, danger()));
    auto* heading = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, danger(), 1.0, 600));
    // Bound without the follow, since the heading does not depend on the snapshot.
    bindText(heading, {}, [] {
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.title"), QStringLiteral("当前设备暂不适合使用此模型"));
    });
    title->addWidget(heading, 1);
    column->addLayout(title);
    column->addSpacing(4);
    auto* advice = new QWidget;
    advice_ = columnLayout(advice, {0, 0, 0, 0}, 4);
    // The lines are texts of the tables: set in place, one made or dropped only as their number changes.
    bindValue(advice, follow, [this] { return compatibilityAdvice(snapshot_.compatibility()); },
        [this](QWidget*, const QStringList& lines) {
            // adviceLines_ and the layout run in parallel, entry i of one belonging to item i of
            // the other, so both shrink from the end together. Going from 3 lines to 1 drops two
            // and rewrites the first; going from 1 to 2 rewrites the first and adds one.
            while (adviceLines_.size() > lines.size()) {
                // takeAt hands over the layout item but leaves its widget alive, so the two are
                // disposed of separately, the widget first because it is reached through the item.
                QLayoutItem* item = advice_->takeAt(advice_->count() - 1);
                retireInPlace(item->widget());
                delete item;
                adviceLines_.removeLast();
            }
            for (int index = 0; index < lines.size(); ++index) {
                if (index < adviceLines_.size()) {
                    adviceLines_.at(index)->setText(lines.at(index));
                } else {
                    // The layout takes the holder, but later changes need the label inside it, so
                    // that is what the list remembers.
                    QLabel* text = nullptr;
                    advice_->addWidget(adviceLine(lines.at(index), text));
                    adviceLines_.append(text);
                }
            }
        });
    column->addWidget(advice);

    // The fallback, in one of its three states: in use, installing, or a button to install or enable it.
    auto* fallback = new QWidget;
    auto* fallbackColumn = columnLayout(fallback, {0, 4, 0, 0}, 0);
    bindShown(fallback, follow, [this] { return fallback_.has_value(); });
    // setSnapshot can emit with no fallback, and bindings of the hidden parts may still be
    // evaluated then. This and the helpers below therefore each cope with an empty fallback_.
    const auto model = [this] {
        return TrArgs{{QStringLiteral("model"), fallback_ ? QString::fromStdString(fallback_->definition().display_name()) : QString()}};
    };
    const auto active = [this] { return fallback_ && fallback_->runtime().is_active(); };
    // Being active takes precedence over a download, so an active model that is also downloading
    // shows as in use and the two lines never appear together.
    const auto installing = [this, active] {
        return fallback_ && !active() && fallback_->runtime().status() == pc::MODEL_RUNTIME_STATUS_DOWNLOADING;
    };
    const auto install = [this] {
        // Decides between installing and enabling. A failed model counts as one to install, so the
        // button offers the installation again; any other status, such as installed, means enable.
        const auto status = fallback_ ? fallback_->runtime().status() : pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED;
        return status == pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED || status == pc::MODEL_RUNTIME_STATUS_ERROR;
    };

    auto* inUse = new QWidget;
    auto* inUseRow = rowLayout(inUse, {0, 0, 0, 0}, 6);
    inUseRow->addWidget(glyphLabel(QStringLiteral("check_circle"), 18, [](const ThemeData& t) { return statusVisualOf(t).success; }));
    auto* inUseLine = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()));
    bindText(inUseLine, follow, [model] {
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_active"), QStringLiteral("CPU 兼容方案 {model} 已在使用中。"), model());
    });
    inUseRow->addWidget(inUseLine, 1);
    bindShown(inUse, follow, active);
    fallbackColumn->addWidget(inUse, 0, Qt::AlignLeft);

    auto* installingLine = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()));
    bindText(installingLine, follow, [model] {
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_installing"), QStringLiteral("CPU 兼容方案 {model} 正在安装。"), model());
    });
    bindShown(installingLine, follow, installing);
    fallbackColumn->addWidget(installingLine, 0, Qt::AlignLeft);

    auto* button = appButton(ButtonVariant::outlined, QString());
    button->setMinimumHeight(36);
    // The rest of the other two states. An installed but inactive fallback is neither in use nor
    // installing, so the button appears, with the enable text and the play glyph. Without a
    // fallback this is true as well, but the enclosing widget is hidden.
    const auto offered = [active, installing] { return !active() && !installing(); };
    bindText(button, follow, [model, install] {
        return install() ? tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_install"), QStringLiteral("安装 CPU 兼容方案：{model}"), model())
                         : tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_enable"), QStringLiteral("启用 CPU 兼容方案：{model}"), model());
    });
    bindValue(button, follow, install, [](QPushButton* part, bool installs) {
        setButtonGlyph(part, installs ? QStringLiteral("download") : QStringLiteral("play_arrow"));
    });
    bindShown(button, follow, offered);
    // Keyed by the blocked model while it is the part in sight.
    bindValue(button, follow, [this, offered] {
        // The name is cleared when the button is not offered, so a search by object name does not
        // find it while another view is shown.
        return fallback_ && offered() ? QStringLiteral("model_cpu_fallback_") + QString::fromStdString(snapshot_.definition().model_id()) : QString();
    }, [](QPushButton* part, const QString& key) { part->setObjectName(key); });
    // The actions move into this closure, their one user. The connection is made once, and
    // fallback_ is read at the press, so it serves each later snapshot too.
    connect(button, &QPushButton::clicked, this, [this, install, actions = std::move(actions)] {
        if (!fallback_) {
            return;
        }
        // The same test as for the label, so the action run fits the text shown. An action that
        // was not given is skipped.
        const auto& run = install() ? actions.install : actions.enable;
        if (run) {
            run(*fallback_);
        }
    });
    fallbackColumn->addWidget(button, 0, Qt::AlignLeft);
    column->addWidget(fallback);
}

// Both members have to be set before the signal, because the bindings read them when it comes. The
// snapshot and the fallback are stored as copies, so neither argument needs to outlive the call.
// Calling it again for another model reuses the parts.
void ModelCompatibilityNotice::setSnapshot(const pc::ModelSnapshot& snapshot, const ModelSnapshotList& models)
{
    snapshot_ = snapshot;
    fallback_ = cpuFallbackFor(snapshot, models);
    setObjectName(QStringLiteral("model_compatibility_") + QString::fromStdString(snapshot_.definition().model_id()));
    emit changed();
}

// The notice comes back filled but without a parent, so the caller has to place it in a layout or
// otherwise take ownership.
QWidget* modelCompatibilityNotice(const pc::ModelSnapshot& snapshot, const ModelSnapshotList& models, ModelFallbackActions actions)
{
    auto* notice = new ModelCompatibilityNotice(std::move(actions));
    notice->setSnapshot(snapshot, models);
    return notice;
}

} // namespace tolvane

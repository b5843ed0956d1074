#include "features/analysis_console/presentation/config/config_field_builders.h"
#include "core/i18n/tr.h"

#include "features/analysis_console/data/config_field_values.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/component_themes.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Runs an action when the left button is released over the watched widget: the read-only path
// opens the picker like the folder button.
class ReleaseRunner : public QObject {
public:
    ReleaseRunner(std::function<void()> action, QObject* parent) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

constexpr int kFieldSpacing = 4;

QVBoxLayout* fieldColumn(QWidget* owner)
{
    auto* column = columnLayout(owner, {0, 4, 0, 4}, kFieldSpacing);
    return column;
}

QWidget* textField(const QString& label, const QString& text, const QString& help,
    std::function<void(const QString&)> onEdited)
{
    auto* box = new QWidget;
    auto* column = fieldColumn(box);
    auto* field = new ThemedTextField(label, QStringLiteral("analysis_config_field"));
    field->lineEdit()->setText(text);
    field->setAccessibleName(label);
    QObject::connect(field->lineEdit(), &QLineEdit::textEdited, box, std::move(onEdited));
    column->addWidget(field);
    if (!help.isEmpty())
        column->addWidget(configHelpText(help));
    return box;
}

} // namespace

QWidget* configFieldLabel(const QString& label)
{
    return themedLabel(label, styleLook(&TextTheme::labelLarge, onSurface()));
}

QWidget* configHelpText(const QString& help)
{
    auto* text = themedElidedLabel(help, 2, styleLook(&TextTheme::bodySmall, hintColor()));
    return text;
}

QWidget* configIntField(const QString& label, std::int32_t value, const QString& help,
    std::function<void(std::int32_t)> onChanged)
{
    return textField(label, QString::number(value), help, [onChanged = std::move(onChanged)](const QString& text) {
        if (const auto parsed = parseConfigInt(text))
            onChanged(*parsed);
    });
}

QWidget* configDoubleField(const QString& label, double value, const QString& help,
    std::function<void(double)> onChanged)
{
    return textField(label, configDoubleText(value), help,
        [onChanged = std::move(onChanged)](const QString& text) { onChanged(parseConfigDouble(text)); });
}

QWidget* configBoolField(const QString& label, bool value, const std::optional<QString>& description,
    std::function<void(bool)> onChanged)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 4, 0, 4});
    auto* texts = columnLayout(2);
    texts->addWidget(configFieldLabel(label));
    if (description)
        texts->addWidget(configHelpText(*description));
    line->addLayout(texts, 1);
    auto* toggle = new AppSwitch;
    toggle->setObjectName(QStringLiteral("analysis_config_switch"));
    toggle->setAccessibleName(label);
    toggle->setChecked(value);
    QObject::connect(toggle, &AppSwitch::toggled, row, std::move(onChanged));
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

QWidget* configChoiceField(const QString& label, const QString& help, const QList<QPair<QVariant, QString>>& entries,
    const QVariant& shown, std::function<void(QVariant)> onChanged)
{
    auto* box = new QWidget;
    auto* column = fieldColumn(box);
    column->addWidget(configFieldLabel(label));
    if (!help.isEmpty())
        column->addWidget(configHelpText(help));
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("analysis_config_choice"));
    combo->setAccessibleName(label);
    applyInputLook(combo);
    for (const auto& [value, text] : entries)
        combo->addItem(text, value);
    combo->setCurrentIndex(qMax(0, combo->findData(shown)));
    QObject::connect(combo, &QComboBox::activated, box,
        [combo, onChanged = std::move(onChanged)](int index) { onChanged(combo->itemData(index)); });
    column->addWidget(combo);
    return box;
}

QWidget* configDirectoryField(ProviderContainer& scope, const QString& label, const QString& value, const QString& help,
    std::function<void(QString)> onChanged)
{
    auto* box = new QWidget;
    auto* column = fieldColumn(box);
    column->addWidget(configFieldLabel(label));
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit(value);
    path->setObjectName(QStringLiteral("analysis_config_directory"));
    path->setReadOnly(true);
    path->setPlaceholderText(
        tolvane::tr(QStringLiteral("analysis.config.directory_hint"), QStringLiteral("点击右侧按钮选择目录")));
    applyInputLook(path);
    row->addWidget(path, 1);
    auto* pick = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"),
        t("analysis.config.directory_pick", "选择目录"), QStringLiteral("analysis_config_directory_pick"));
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        t("analysis.config.directory_clear", "清除"), QStringLiteral("analysis_config_directory_clear"));
    clear->setVisible(!value.isEmpty());
    row->addWidget(pick);
    row->addWidget(clear);
    column->addLayout(row);
    if (!help.isEmpty())
        column->addWidget(configHelpText(help));

    auto changed = std::make_shared<std::function<void(QString)>>(std::move(onChanged));
    auto show = [path, clear, changed](const QString& chosen) {
        path->setText(chosen);
        clear->setVisible(!chosen.isEmpty());
        (*changed)(chosen);
    };
    auto select = [&scope, box, label, show]() {
        auto picker = scope.read(directoryPickerProvider);
        QPointer<QWidget> guard(box);
        launchGuarded(
            [](std::shared_ptr<DirectoryPicker> picker, QString title, QPointer<QWidget> guard,
                std::function<void(const QString&)> show) -> QCoro::Task<void> {
                const std::optional<QString> chosen = co_await picker->getDirectoryPath(title, guard.data());
                if (chosen && guard)
                    show(*chosen);
            }(picker,
                                                              tolvane::tr(QStringLiteral("analysis.config.directory_pick_title"),
                                                                  QStringLiteral("选择{label}"),
                                                                  {{QStringLiteral("label"), label}}),
                                                              guard, show));
    };
    QObject::connect(pick, &QToolButton::clicked, box, select);
    path->installEventFilter(new ReleaseRunner(select, path));
    QObject::connect(clear, &QToolButton::clicked, box, [show] { show(QString()); });
    return box;
}

} // namespace tolvane

#pragma once

// The frame of an environment page: a transparent page that follows its state holder's provider
// and shows the content for the record, three shimmering rows while a fetch runs, or the error
// view when the holder itself failed. A page builds only its content.
//
//   class CpuEnvPage : public EnvironmentHolderPage<CpuEnvNotifier> {
//       CpuEnvPage(ProviderContainer& scope) : EnvironmentHolderPage(scope, cpuEnvProvider) { rebuild(); }
//       QWidget* buildContent() override { ... record() ... }
//   };

#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QWidget>

#include <exception>

class QVBoxLayout;

namespace tolvane {

class EnvironmentPageFrame : public QWidget {
    Q_OBJECT
public:
    EnvironmentPageFrame(ProviderContainer& scope, const ProviderBase& provider, QWidget* parent = nullptr);

protected:
    // The data view of the holder's current record.
    virtual QWidget* buildContent() = 0;
    // The error view of a failed holder.
    virtual QWidget* buildError(const std::exception_ptr& error, const QString& text);
    // Whether the holder has a value (data, or loading/failed over an earlier one), fails, or loads.
    virtual bool hasValue() const = 0;
    virtual bool hasError() const = 0;
    virtual void refresh() = 0;
    virtual std::exception_ptr error() const = 0;
    virtual QString errorText() const = 0;

    // Shows the holder's state; call at the end of the subclass's constructor.
    void rebuild();
    // Builds the shown view again in the language now in force: the pages compose many texts
    // (counts with units, uptimes, label and value lines) that a lookup by text cannot find again.
    void changeEvent(QEvent* event) override;

    ProviderContainer& scope() const { return scope_; }

private:
    ProviderContainer& scope_;
    QVBoxLayout* layout_;
    QWidget* body_ = nullptr;
    Subscription subscription_;
};

// The frame over one holder type.
template <class Holder>
class EnvironmentHolderPage : public EnvironmentPageFrame {
public:
    EnvironmentHolderPage(ProviderContainer& scope, const NotifierProvider<Holder>& provider, QWidget* parent = nullptr)
        : EnvironmentPageFrame(scope, provider, parent), provider_(provider)
    {
    }

protected:
    Holder& holder() const { return scope().read(provider_); }
    const auto& record() const { return holder().state().value(); }
    bool hasValue() const override { return holder().state().hasValue(); }
    bool hasError() const override { return holder().state().hasError(); }
    void refresh() override { holder().refresh(); }
    std::exception_ptr error() const override { return holder().state().error(); }
    QString errorText() const override { return holder().state().errorText(); }

private:
    const NotifierProvider<Holder>& provider_;
};

} // namespace tolvane

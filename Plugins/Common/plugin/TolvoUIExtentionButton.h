#pragma once

#include <Tolvo.h>

#include <QObject>

// A tool button of the plug-in on the host's primary panel. The host owns the button; this
// object owns the host action behind it and reports the action's triggering as clicked().
class TolvoUIExtentionButton final : public QObject
{
    Q_OBJECT

public:
    // Adds the button to the host's primary panel. A failing host call throws std::exception
    // (through the COM error handler) and no button object is made.
    TolvoUIExtentionButton(const Tolvo::IUIPtr &ui, const _bstr_t &name, const _bstr_t &toolTip,
                           const _bstr_t &iconPath, bool enabled, QObject *parent = nullptr);

signals:
    void clicked();

public slots:
    void enable();
    void disable();

private:
    const Tolvo::IActionPtr m_action;
};

#pragma once

#include "QtAbstractEditorFactory.h"
#include "QtDoublePropertyManager.h"

// Spin boxes without buttons for number properties. An editor commits its value when editing
// finishes; a read-only factory's editors show the value without trailing zeros, greyed, and
// commit nothing.
class QtDoubleSpinBoxFactory final : public QtAbstractEditorFactory<QtDoublePropertyManager>
{
    Q_OBJECT

public:
    explicit QtDoubleSpinBoxFactory(QObject *parent = nullptr, bool readOnly = false);

protected:
    QWidget *createEditorFor(QtDoublePropertyManager *manager, QtProperty *property,
                             QWidget *parent) override;

private:
    void slotSetValue();

    const bool m_readOnly;
};

#pragma once

#include "QtAbstractEditorFactory.h"
#include "QtIntPropertyManager.h"

// Spin boxes for integer properties, with the property's range and step; a read-only factory's
// editors have no buttons and take no input. Open editors follow changes of their property.
class QtSpinBoxFactory final : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT

public:
    explicit QtSpinBoxFactory(QObject *parent = nullptr, bool readOnly = false);

protected:
    QWidget *createEditorFor(QtIntPropertyManager *manager, QtProperty *property,
                             QWidget *parent) override;
    void connectPropertyManager(QtIntPropertyManager *manager) override;

private:
    void slotSetValue(int value);

    const bool m_readOnly;
};

#pragma once

#include "QtAbstractEditorFactory.h"
#include "QtIntPropertyManager.h"

// Spin boxes for integer properties; a read-only factory's editors have no buttons and take no
// input.
class QtSpinBoxFactory final : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT

public:
    explicit QtSpinBoxFactory(QObject *parent = nullptr, bool readOnly = false);

protected:
    QWidget *createEditorFor(QtIntPropertyManager *manager, QtProperty *property,
                             QWidget *parent) override;

private:
    void slotSetValue(int value);

    const bool m_readOnly;
};

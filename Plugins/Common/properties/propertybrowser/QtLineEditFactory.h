#pragma once

#include "QtAbstractEditorFactory.h"
#include "QtStringPropertyManager.h"

// Line edits for text properties; a read-only factory's editors show the text for reading and
// copying only. An editor commits its text when editing finishes.
class QtLineEditFactory final : public QtAbstractEditorFactory<QtStringPropertyManager>
{
    Q_OBJECT

public:
    explicit QtLineEditFactory(QObject *parent = nullptr, bool readOnly = false);

protected:
    QWidget *createEditorFor(QtStringPropertyManager *manager, QtProperty *property,
                             QWidget *parent) override;

private:
    void slotSetValue();

    const bool m_readOnly;
};

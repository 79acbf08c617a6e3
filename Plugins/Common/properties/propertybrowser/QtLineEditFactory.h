#pragma once

#include "QtAbstractEditorFactory.h"
#include "QtStringPropertyManager.h"

class QLineEdit;
class QRegExp;

// Line edits for text properties; a read-only factory's editors show the text for reading and
// copying only. An editor commits its text when editing finishes. Open editors follow changes
// of their property.
class QtLineEditFactory final : public QtAbstractEditorFactory<QtStringPropertyManager>
{
    Q_OBJECT

public:
    explicit QtLineEditFactory(QObject *parent = nullptr, bool readOnly = false);

protected:
    QWidget *createEditorFor(QtStringPropertyManager *manager, QtProperty *property,
                             QWidget *parent) override;
    void connectPropertyManager(QtStringPropertyManager *manager) override;

private:
    void slotSetValue();
    static void setValidator(QLineEdit *editor, const QRegExp &regExp);

    const bool m_readOnly;
};

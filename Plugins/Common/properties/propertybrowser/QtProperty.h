#pragma once

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

class QtAbstractPropertyManager;

// One named property. Its manager creates and owns it and knows its value; a property may be a
// sub-property of several others. Changes are announced through the manager's signals.
class QtProperty final
{
public:
    ~QtProperty();

    QtProperty(const QtProperty &) = delete;
    QtProperty &operator=(const QtProperty &) = delete;

    QtAbstractPropertyManager *propertyManager() const;
    QList<QtProperty *> subProperties() const;

    QString propertyName() const;
    void setPropertyName(const QString &name);

    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isModified() const;
    void setModified(bool modified);

    // The caller's own identifier of what the property stands for; empty at first.
    QString propertyId() const;
    void setPropertyId(const QString &id);
    // Whether browsers draw the property's row in a bold font.
    bool isBold() const;
    void setBold(bool bold);

    // Whether the property shows a value (group properties do not), and its text.
    bool hasValue() const;
    QString valueText() const;

    void addSubProperty(QtProperty *property);
    // Inserts after `preceding`, or first when it is null or not a sub-property. A property
    // that is already a sub-property, this property itself or one of its ancestors is refused.
    void insertSubProperty(QtProperty *property, QtProperty *preceding);
    void removeSubProperty(QtProperty *property);

private:
    friend class QtAbstractPropertyManager;
    explicit QtProperty(QtAbstractPropertyManager *manager);

    bool isOrContains(const QtProperty *property) const;
    void notifyChanged();

    QtAbstractPropertyManager *const m_manager;
    QSet<QtProperty *> m_parents;
    QList<QtProperty *> m_subProperties;
    QString m_name;
    bool m_enabled = true;
    bool m_modified = false;
    QString m_id;
    bool m_bold = false;
};

// Signals carry it; declared so that queued connections and signal spies can hold it.
Q_DECLARE_METATYPE(QtProperty *)

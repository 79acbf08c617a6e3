#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QtProperty;

// Creates, owns and gives values to properties of one kind. Every change of a property, of its
// place among sub-properties or of its life is announced through the signals, which the
// browsers showing the property follow.
class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT

public:
    explicit QtAbstractPropertyManager(QObject *parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty *> properties() const;
    // Destroys every property of the manager, which takes them out of every browser.
    void clear();
    // A new property of this manager with the manager's initial value.
    QtProperty *addProperty(const QString &name = QString());

signals:
    void propertyInserted(QtProperty *newProperty, QtProperty *parentProperty,
                          QtProperty *precedingProperty);
    void propertyChanged(QtProperty *property);
    void propertyRemoved(QtProperty *property, QtProperty *parentProperty);
    void propertyDestroyed(QtProperty *property);

protected:
    virtual bool hasValue(const QtProperty *property) const;
    virtual QString valueText(const QtProperty *property) const;
    virtual void initializeProperty(QtProperty *property) = 0;
    virtual void uninitializeProperty(QtProperty *property);

private:
    friend class QtProperty;
    void announceInserted(QtProperty *property, QtProperty *parent, QtProperty *preceding);
    void announceChanged(QtProperty *property);
    void announceRemoved(QtProperty *property, QtProperty *parent);
    void announceDestroyed(QtProperty *property);

    std::vector<std::unique_ptr<QtProperty>> m_properties;
};

#pragma once

#include "QtAbstractPropertyManager.h"

#include <QHash>
#include <QRegExp>

// Properties holding a text, empty at first. A manager built with a number format holds
// numbers: every text it stores is a number written by formatNumber.
class QtStringPropertyManager final : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtStringPropertyManager(QObject *parent = nullptr);
    QtStringPropertyManager(QObject *parent, int precision, bool general);
    ~QtStringPropertyManager() override;

    // The property's text; empty for a property of another manager.
    QString value(const QtProperty *property) const;
    QRegExp regExp(const QtProperty *property) const;

public slots:
    // With a number format, a text that is not a number leaves the value as it is.
    void setValue(QtProperty *property, const QString &value);
    void setValue(QtProperty *property, double value);
    // A valid, non-empty expression refuses every later text that it does not match whole.
    void setRegExp(QtProperty *property, const QRegExp &regExp);

signals:
    void valueChanged(QtProperty *property, const QString &value);
    void regExpChanged(QtProperty *property, const QRegExp &regExp);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    struct NumberFormat
    {
        bool set = false;
        // Used by setValue(double) also without a set format.
        int precision = 6;
        bool general = true;
    };

    struct Data
    {
        QString value;
        QRegExp regExp;
    };

    void store(QtProperty *property, const QString &text);

    const NumberFormat m_numberFormat;
    QHash<const QtProperty *, Data> m_data;
};

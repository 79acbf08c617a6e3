/*
 * Keeps one text and one expression per property in a hash that initializeProperty fills and
 * uninitializeProperty empties. Both setValue overloads pass their text to store, which drops
 * texts for unknown properties, unchanged texts and texts the expression rejects. It announces
 * every other text with propertyChanged and then valueChanged. With a number format, incoming text
 * is parsed as a double and rewritten by formatNumber before store sees it.
 */
#include "QtStringPropertyManager.h"

#include "FormatNumber.h"

QtStringPropertyManager::QtStringPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent)
{}

QtStringPropertyManager::QtStringPropertyManager(QObject *parent, int precision, bool general)
    : QtAbstractPropertyManager(parent)
    , m_numberFormat{true, precision, general}
{}

QtStringPropertyManager::~QtStringPropertyManager()
{
    clear();
}

QString QtStringPropertyManager::value(const QtProperty *property) const
{
    return m_data.value(property).value;
}

QRegExp QtStringPropertyManager::regExp(const QtProperty *property) const
{
    return m_data.value(property).regExp;
}

void QtStringPropertyManager::setValue(QtProperty *property, const QString &value)
{
    if (!m_numberFormat.set) {
        store(property, value);
        return;
    }
    bool parsed = false;
    const double number = value.toDouble(&parsed);
    // A text that does not parse hands store the current value, which store drops as unchanged, so
    // "abc" keeps "1.5". A parsed text such as "1.50" is stored in formatNumber's form, not as
    // typed.
    store(property, parsed ? formatNumber(number, m_numberFormat.general, m_numberFormat.precision)
                           : this->value(property));
}

void QtStringPropertyManager::setValue(QtProperty *property, double value)
{
    store(property, formatNumber(value, m_numberFormat.general, m_numberFormat.precision));
}

void QtStringPropertyManager::setRegExp(QtProperty *property, const QRegExp &regExp)
{
    const auto data = m_data.find(property);
    if (data == m_data.end() || data->regExp == regExp)
        return;
    data->regExp = regExp;
    emit regExpChanged(property, regExp);
}

QString QtStringPropertyManager::valueText(const QtProperty *property) const
{
    return value(property);
}

void QtStringPropertyManager::initializeProperty(QtProperty *property)
{
    m_data.insert(property, Data());
}

void QtStringPropertyManager::uninitializeProperty(QtProperty *property)
{
    m_data.remove(property);
}

void QtStringPropertyManager::store(QtProperty *property, const QString &text)
{
    const auto data = m_data.find(property);
    if (data == m_data.end() || data->value == text)
        return;
    // An empty or invalid expression lets every text through. The expression is checked only when
    // a text is stored, not against the value already held when setRegExp sets it.
    if (!data->regExp.isEmpty() && data->regExp.isValid() && !data->regExp.exactMatch(text))
        return;
    data->value = text;
    emit propertyChanged(property);
    emit valueChanged(property, text);
}

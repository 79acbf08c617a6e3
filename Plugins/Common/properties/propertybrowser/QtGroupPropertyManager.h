#pragma once

#include "QtAbstractPropertyManager.h"

// Properties that only gather sub-properties under a title: they have no value.
class QtGroupPropertyManager final : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtGroupPropertyManager(QObject *parent = nullptr);
    ~QtGroupPropertyManager() override;

protected:
    bool hasValue(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
};

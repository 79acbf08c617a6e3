#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace PropertyBuilder {

// One row that describes a host object: what the panels show and what the estimate gathering
// looks up by id.
struct PropertyRecord
{
    QString id;      // fixed identifier, also sent to the estimating service
    QString caption; // display text
    QVariant value;  // double for measures, QString for names, int for reinforcement counts
    QString unit;    // "m", "m2", "m3", "kg", "kg/m3", "quantity" or empty
};

// Rows in the order a builder appends them; the order is part of each builder's contract.
using PropertyRecordList = QList<PropertyRecord>;

} // namespace PropertyBuilder

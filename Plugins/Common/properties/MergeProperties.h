#pragma once

#include "PropertyRecord.h"

namespace PropertyBuilder {

// The rows that stand for two objects together, paired by position: equal values stay, others
// become the multi-value marker; rows only one side has become optional. The result has a's
// ids and captions where both lists have rows and is as long as the longer list.
PropertyRecordList mergeProperties(PropertyRecordList a, PropertyRecordList b);

} // namespace PropertyBuilder

#pragma once

#include <functional>

class QAbstractItemModel;
class QObject;

// Calls `changed` as soon as the model announces any change of its rows, columns, layout or
// data, while `receiver` lives.
void onAnyModelChange(const QAbstractItemModel &model, const QObject *receiver,
                      const std::function<void()> &changed);

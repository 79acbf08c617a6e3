/*
 * Connects the model's announcements of row, column, layout and reset changes, and its
 * dataChanged, to one callback, with `receiver` as the connections' context, so Qt drops them when
 * it is destroyed.
 */
#include "ModelChanges.h"

#include <QAbstractItemModel>

void onAnyModelChange(const QAbstractItemModel &model, const QObject *receiver,
                      const std::function<void()> &changed)
{
    using Model = QAbstractItemModel;
    // These four signals share one signature, so their member pointers can sit in one list; the
    // others differ and are connected one by one.
    for (const auto signal : {&Model::rowsAboutToBeInserted, &Model::rowsAboutToBeRemoved,
                              &Model::columnsAboutToBeInserted, &Model::columnsAboutToBeRemoved})
        QObject::connect(&model, signal, receiver, changed);
    QObject::connect(&model, &Model::rowsAboutToBeMoved, receiver, changed);
    QObject::connect(&model, &Model::columnsAboutToBeMoved, receiver, changed);
    QObject::connect(&model, &Model::layoutAboutToBeChanged, receiver, changed);
    QObject::connect(&model, &Model::modelAboutToBeReset, receiver, changed);
    // Unlike the signals above, dataChanged comes after the change, not before it.
    QObject::connect(&model, &Model::dataChanged, receiver, changed);
}

#pragma once

#include "StandardsCatalog.h"

#include <QModelIndex>
#include <QStringList>

#include <memory>
#include <string>

class QAbstractItemModel;

// The catalogue the catalogue tests share, in answer order:
//   G1 "Бетонные работы"       S1 "Бетонирование стен"
//                               G11 "Перекрытия"   S2 "Бетонирование плит", S3 "Опалубка"
//   G2 "Отделочные работы"     S4 "Штукатурка", S5 "Штукатурка" (one name, two standards)
//   G3 "Кровля"                (a group without standards)
std::shared_ptr<WebService::StandardsCatalog> sampleCatalogue();

std::shared_ptr<CatalogItem> catalogItem(const std::string &code, const std::string &group,
                                         const std::string &name, const std::string &key);

// The column-0 index of the row with the catalogue id, searched depth first; invalid when none.
QModelIndex findRow(const QAbstractItemModel &model, const QString &id,
                    const QModelIndex &parent = QModelIndex());

// Every row the model shows, depth first, as the path of catalogue ids from the top level
// ("G1/G11/S2").
QStringList shownRows(const QAbstractItemModel &model);

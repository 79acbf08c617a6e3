#pragma once

#include <QStyledItemDelegate>

class QtTreePropertyBrowser;

// Opens the editor of a row's value from the factory bound to the property's manager. Editors
// commit to their property themselves, so nothing is written back into the tree's items.
class QtPropertyEditorDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    QtPropertyEditorDelegate(QtTreePropertyBrowser *browser, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QtTreePropertyBrowser *const m_browser;
};

#pragma once

#include "QtAbstractPropertyBrowser.h"

#include <QHash>

#include <functional>

class QModelIndex;
class QtPropertyEditorView;
class QTreeWidgetItem;

// Shows properties as a two-column tree of names and values. Group rows with the bold flag are
// bold; value rows of unmodified properties are grey. The header texts come from the
// translation callback. By default both columns stretch, the header is shown and the rows
// alternate their background colours.
class QtTreePropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    using Translate = std::function<QString(const char *context, const char *text)>;

    // How the columns take their widths, as the header's sections of the same names do.
    enum ResizeMode { Interactive, Stretch, Fixed, ResizeToContents };

    // An empty callback throws std::bad_function_call.
    explicit QtTreePropertyBrowser(Translate translate, QWidget *parent = nullptr);
    ~QtTreePropertyBrowser() override;

    ResizeMode resizeMode() const;
    void setResizeMode(ResizeMode mode);

    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);

    // Whether top-level rows keep room for the expand and collapse arrows; a list without
    // sub-properties looks better without.
    bool rootIsDecorated() const;
    void setRootIsDecorated(bool show);

    bool alternatingRowColors() const;
    void setAlternatingRowColors(bool enable);

    // The width of the name column, which the value column's left edge follows.
    int splitterPosition() const;
    void setSplitterPosition(int position);

signals:
    void collapsed(QtBrowserItem *item);
    void expanded(QtBrowserItem *item);
    // The user (or the program) made an existing item current.
    void selected(QtBrowserItem *item);

protected:
    void itemInserted(QtBrowserItem *item, QtBrowserItem *precedingItem) override;
    void itemRemoved(QtBrowserItem *item) override;
    void itemChanged(QtBrowserItem *item) override;

private:
    friend class QtPropertyEditorDelegate;
    QtProperty *propertyAt(const QModelIndex &index) const;

    void setUpTree();
    void updateItem(QTreeWidgetItem *treeItem, const QtProperty *property) const;
    static void setFirstColumnSpanned(QTreeWidgetItem *treeItem, bool spanned);
    void slotCurrentTreeItemChanged(QTreeWidgetItem *current);
    void slotCurrentBrowserItemChanged(QtBrowserItem *current);
    void setTreeCurrentItem(QTreeWidgetItem *treeItem);

    const Translate m_translate;
    QtPropertyEditorView *const m_treeWidget;
    QHash<const QtBrowserItem *, QTreeWidgetItem *> m_treeItemOf;
    QHash<const QTreeWidgetItem *, QtBrowserItem *> m_browserItemOf;
    bool m_currentSyncBlocked = false;
    ResizeMode m_resizeMode = Stretch;
};

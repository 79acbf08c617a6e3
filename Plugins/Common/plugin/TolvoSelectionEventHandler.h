#pragma once

#include "SelectionEventHandler.h"

#include <QObject>

#include <vector>

// Turns the host's selection events into Qt signals with the selected object ids.
class TolvoSelectionEventHandler final
    : public QObject
    , public Tolvo::SelectionEventHandler
{
    Q_OBJECT

public:
    explicit TolvoSelectionEventHandler(Tolvo::ISelection *selection);

    // Reads the host's current selection and emits it.
    void onSelectionChanged() override;

signals:
    void objectSelected(std::vector<TolvoObjectId> ids);

private:
    const Tolvo::ISelectionPtr m_selection;
};

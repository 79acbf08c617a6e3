/*
 * Answers each selection change by reading the selected ids from the held host selection and
 * emitting them with objectSelected().
 */
#include "TolvoSelectionEventHandler.h"

#include "ObjectIdArray.h"

TolvoSelectionEventHandler::TolvoSelectionEventHandler(Tolvo::ISelection *selection)
    : Tolvo::SelectionEventHandler(selection)
    , m_selection(selection)
{}

void TolvoSelectionEventHandler::onSelectionChanged()
{
    emit objectSelected(takeObjectIds(m_selection->GetObjectIds()));
}

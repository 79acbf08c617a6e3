/*
 * Declares the IExportedObject view of one object inside a shared geometry snapshot.
 */
#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// One model object that has geometry.
class ExportedObject final : public SnapshotObject<ExportedObject, Tolvo::IExportedObject>
{
public:
    ExportedObject(std::shared_ptr<HostSession> session,
                   std::shared_ptr<const GeometrySnapshot> snapshot,
                   const ExportedObjectData &object);

    HRESULT STDMETHODCALLTYPE get_Id(TolvoObjectId *result) override;
    HRESULT STDMETHODCALLTYPE get_MeshCount(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetMesh(LONG index, Tolvo::IMesh **result) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) override;

private:
    // Points into the snapshot; it is valid only while that snapshot lives, and this object keeps
    // it alive by sharing it.
    const ExportedObjectData &m_object; // inside the snapshot
};

} // namespace Host

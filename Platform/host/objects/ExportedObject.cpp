/*
 * Exposes one object of a geometry snapshot. Its id and name come straight from the stored data,
 * and its meshes are handed out one at a time as new ExportedMesh wrappers that share the same
 * snapshot.
 */
#include "ExportedObject.h"

#include "ExportedMesh.h"

namespace Host {

ExportedObject::ExportedObject(std::shared_ptr<HostSession> session,
                               std::shared_ptr<const GeometrySnapshot> snapshot,
                               const ExportedObjectData &object)
    : SnapshotObject(std::move(session), std::move(snapshot))
    , m_object(object)
{}

HRESULT ExportedObject::get_Id(TolvoObjectId *result)
{
    return getValue<Tolvo::IExportedObject>("IExportedObject::GetId", result,
                                            [this] { return m_object.id; });
}

HRESULT ExportedObject::get_MeshCount(LONG *result)
{
    return getValue<Tolvo::IExportedObject>("IExportedObject::GetMeshCount", result, [this] {
        return static_cast<LONG>(m_object.meshes.size());
    });
}

HRESULT ExportedObject::raw_GetMesh(LONG index, Tolvo::IMesh **result)
{
    return getObject<Tolvo::IExportedObject>("IExportedObject::GetMesh", result, [&] {
        // The mesh is passed by reference into the snapshot, which the new wrapper also keeps, so
        // that reference can outlive this object.
        const Mesh &mesh = m_object.meshes[checkedIndex(index, m_object.meshes.size())];
        return ExportedMesh::create(sharedSession(), snapshot(), mesh)
            ->newReferenceAs<Tolvo::IMesh>();
    });
}

HRESULT ExportedObject::get_Name(BSTR *result)
{
    return getText<Tolvo::IExportedObject>("IExportedObject::GetName", result,
                                           [this] { return m_object.name; });
}

} // namespace Host

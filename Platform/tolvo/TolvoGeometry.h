// The host's export of the model's triangle geometry.
#pragma once

#include "TolvoDeclarations.h"

namespace Tolvo {

// The triangulated geometry of a project, as the host exports it for other programs. Every
// grid of an exported object's meshes is also listed among the grid items, with its material.
struct IGeometryExporter : IDispatch
{
    // The model objects that have geometry.
    virtual HRESULT STDMETHODCALLTYPE get_Objects(IExportedObjectCollection **result) = 0;
    IExportedObjectCollectionPtr GetObjects();

    // Every grid of the model, each with its material.
    virtual HRESULT STDMETHODCALLTYPE get_GridItems(IGridItemCollection **result) = 0;
    IGridItemCollectionPtr GetGridItems();
};

// The exported objects of a project.
struct IExportedObjectCollection : IDispatch
{
    // Number of exported objects.
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG *result) = 0;
    LONG GetCount();

    // The exported object at index, from 0 to Count - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_Get(LONG index, IExportedObject **result) = 0;
    IExportedObjectPtr Get(LONG index);
};

// The geometry of one model object: one or more meshes.
struct IExportedObject : IDispatch
{
    // Id of the model object.
    virtual HRESULT STDMETHODCALLTYPE get_Id(TolvoObjectId *result) = 0;
    TolvoObjectId GetId();

    // Number of meshes.
    virtual HRESULT STDMETHODCALLTYPE get_MeshCount(LONG *result) = 0;
    LONG GetMeshCount();

    // The mesh at index, from 0 to MeshCount - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_GetMesh(LONG index, IMesh **result) = 0;
    IMeshPtr GetMesh(LONG index);

    // Name of the model object; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) = 0;
    _bstr_t GetName();
};

// One part of an object's geometry, made of grids.
struct IMesh : IDispatch
{
    // Number of grids.
    virtual HRESULT STDMETHODCALLTYPE get_GridCount(LONG *result) = 0;
    LONG GetGridCount();

    // The grid at index, from 0 to GridCount - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_GetGrid(LONG index, IGrid **result) = 0;
    IGridPtr GetGrid(LONG index);
};

// All grids of a project with their materials.
struct IGridItemCollection : IDispatch
{
    // Number of grid items.
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG *result) = 0;
    LONG GetCount();

    // The grid item at index, from 0 to Count - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_Get(LONG index, IGridItem **result) = 0;
    IGridItemPtr Get(LONG index);
};

// A grid together with the material it is drawn with.
struct IGridItem : IDispatch
{
    // The grid.
    virtual HRESULT STDMETHODCALLTYPE get_Grid(IGrid **result) = 0;
    IGridPtr GetGrid();

    // The grid's display material.
    virtual HRESULT STDMETHODCALLTYPE get_Material(IGridMaterial **result) = 0;
    IGridMaterialPtr GetMaterial();
};

// The display material of a grid.
struct IGridMaterial : IDispatch
{
    // Colour and opacity, each component from 0 to 65535.
    virtual HRESULT STDMETHODCALLTYPE get_Color(Color *result) = 0;
    Color GetColor();
};

// A triangle grid: triangles over the grid's own vertex list, with optional normals and
// texture coordinates given per vertex (at the vertex's index).
struct IGrid : IDispatch
{
    // Number of triangles.
    virtual HRESULT STDMETHODCALLTYPE get_TriangleCount(LONG *result) = 0;
    LONG GetTriangleCount();

    // The triangle at index: three indices into the vertex list.
    virtual HRESULT STDMETHODCALLTYPE raw_GetTriangle(LONG index, Triangle *result) = 0;
    Triangle GetTriangle(LONG index);

    // Number of vertices.
    virtual HRESULT STDMETHODCALLTYPE get_VertexCount(LONG *result) = 0;
    LONG GetVertexCount();

    // The vertex position at index, in model coordinates (millimetres).
    virtual HRESULT STDMETHODCALLTYPE raw_GetVertex(LONG index, Vector3F *result) = 0;
    Vector3F GetVertex(LONG index);

    // Number of normals: the vertex count, or 0 when the grid has none.
    virtual HRESULT STDMETHODCALLTYPE get_NormalCount(LONG *result) = 0;
    LONG GetNormalCount();

    // The unit normal at the vertex with this index.
    virtual HRESULT STDMETHODCALLTYPE raw_GetNormal(LONG index, Vector3F *result) = 0;
    Vector3F GetNormal(LONG index);

    // Number of texture coordinates: the vertex count, or 0 when the grid has none.
    virtual HRESULT STDMETHODCALLTYPE get_TextureCoordinateCount(LONG *result) = 0;
    LONG GetTextureCoordinateCount();

    // The texture coordinate at the vertex with this index, in millimetres of the texture.
    virtual HRESULT STDMETHODCALLTYPE raw_GetTextureCoordinate(LONG index, Vector2F *result) = 0;
    Vector2F GetTextureCoordinate(LONG index);
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline IExportedObjectCollectionPtr IGeometryExporter::GetObjects()
{
    IExportedObjectCollection *result = nullptr;
    const HRESULT hr = get_Objects(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGeometryExporter));
    IExportedObjectCollectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IGridItemCollectionPtr IGeometryExporter::GetGridItems()
{
    IGridItemCollection *result = nullptr;
    const HRESULT hr = get_GridItems(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGeometryExporter));
    IGridItemCollectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IExportedObjectCollection::GetCount()
{
    LONG result{};
    const HRESULT hr = get_Count(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IExportedObjectCollection));
    return result;
}

inline IExportedObjectPtr IExportedObjectCollection::Get(LONG index)
{
    IExportedObject *result = nullptr;
    const HRESULT hr = raw_Get(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IExportedObjectCollection));
    IExportedObjectPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline TolvoObjectId IExportedObject::GetId()
{
    TolvoObjectId result{};
    const HRESULT hr = get_Id(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IExportedObject));
    return result;
}

inline LONG IExportedObject::GetMeshCount()
{
    LONG result{};
    const HRESULT hr = get_MeshCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IExportedObject));
    return result;
}

inline IMeshPtr IExportedObject::GetMesh(LONG index)
{
    IMesh *result = nullptr;
    const HRESULT hr = raw_GetMesh(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IExportedObject));
    IMeshPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IExportedObject::GetName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Name(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IExportedObject));
    return _bstr_t(result, false);
}

inline LONG IMesh::GetGridCount()
{
    LONG result{};
    const HRESULT hr = get_GridCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IMesh));
    return result;
}

inline IGridPtr IMesh::GetGrid(LONG index)
{
    IGrid *result = nullptr;
    const HRESULT hr = raw_GetGrid(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IMesh));
    IGridPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IGridItemCollection::GetCount()
{
    LONG result{};
    const HRESULT hr = get_Count(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGridItemCollection));
    return result;
}

inline IGridItemPtr IGridItemCollection::Get(LONG index)
{
    IGridItem *result = nullptr;
    const HRESULT hr = raw_Get(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGridItemCollection));
    IGridItemPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IGridPtr IGridItem::GetGrid()
{
    IGrid *result = nullptr;
    const HRESULT hr = get_Grid(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGridItem));
    IGridPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IGridMaterialPtr IGridItem::GetMaterial()
{
    IGridMaterial *result = nullptr;
    const HRESULT hr = get_Material(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGridItem));
    IGridMaterialPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline Color IGridMaterial::GetColor()
{
    Color result{};
    const HRESULT hr = get_Color(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGridMaterial));
    return result;
}

inline LONG IGrid::GetTriangleCount()
{
    LONG result{};
    const HRESULT hr = get_TriangleCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline Triangle IGrid::GetTriangle(LONG index)
{
    Triangle result{};
    const HRESULT hr = raw_GetTriangle(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline LONG IGrid::GetVertexCount()
{
    LONG result{};
    const HRESULT hr = get_VertexCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline Vector3F IGrid::GetVertex(LONG index)
{
    Vector3F result{};
    const HRESULT hr = raw_GetVertex(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline LONG IGrid::GetNormalCount()
{
    LONG result{};
    const HRESULT hr = get_NormalCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline Vector3F IGrid::GetNormal(LONG index)
{
    Vector3F result{};
    const HRESULT hr = raw_GetNormal(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline LONG IGrid::GetTextureCoordinateCount()
{
    LONG result{};
    const HRESULT hr = get_TextureCoordinateCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

inline Vector2F IGrid::GetTextureCoordinate(LONG index)
{
    Vector2F result{};
    const HRESULT hr = raw_GetTextureCoordinate(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IGrid));
    return result;
}

} // namespace Tolvo

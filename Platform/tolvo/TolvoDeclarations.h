// Every interface of the host's automation API by name: interface ids, the application's
// class id and the smart-pointer types (IFooPtr) that the wrappers return.
#pragma once

#include "TolvoTypes.h"

#include <comdef.h>
#include <windows.h>

namespace Tolvo {

// The host application's class, for CoCreateInstance.
struct Application;

// Declaring every interface up front lets the interface definitions name one another in
// signatures, such as an IView ** result in IApplication, and lets the id and smart-pointer lists
// below name each type; a new interface needs an entry in all three lists.
struct IQuantityContainer;
struct IQuantity;
struct IObjectMaterial;
struct IMaterialManager;
struct IMaterial;
struct IObjectLayeredMaterial;
struct ILayeredMaterialManager;
struct ILayeredMaterial;
struct ILayerCollection;
struct ILayer;
struct IObjectReinforcement;
struct IReinforcementUnitUsageCollection;
struct IReinforcementUnitUsage;
struct IRebarUsageCollection;
struct IRebarUsage;
struct IReinforcementUnitStyleManager;
struct IReinforcementUnitStyle;
struct IRebarStyle;
// The geometry interfaces form one chain: the exporter gives the object collection, each object
// its meshes, each mesh its grids, while the grid-item collection pairs every grid with its grid
// material.
struct IGeometryExporter;
struct IExportedObjectCollection;
struct IExportedObject;
struct IMesh;
struct IGridItemCollection;
struct IGridItem;
struct IGridMaterial;
struct IGrid;
struct IProject;
struct IModel;
struct IModelObjectCollection;
struct IModelObject;
struct IPropertyManager;
struct IPropertyContainer;
struct IProperty;
struct IOperation;
struct IObjectMark;
struct ILevelObject;
struct ILevel;
struct IRoom;
// ISelection's host object is also a connection-point container, the source of _ISelectionEvents.
struct ISelection;
struct IView;
struct IModelView;
// IUI is where plug-ins create the IAction, IImage, IUIPanelExtension and IContextMenu objects
// declared next and register them with the host.
struct IUI;
struct IAction;
struct IImage;
struct IUIPanelExtension;
struct IContextMenu;
// IApplication is the entry point from which the active view, the UI, the project and the
// selection are reached.
struct IApplication;
// The event interfaces add no methods to IDispatch: a sink receives events through Invoke, and
// each source numbers its DISPIDs from 1, so the same number means a different event on another
// source.
struct _IApplicationEvents;
struct _ISelectionEvents;
struct _IActionEvents;

} // namespace Tolvo

// Application is a class id for CoCreateInstance, not an interface, so it gets an id here but no
// smart-pointer typedef below.
COM_DECLARE_UUID(Tolvo::Application, "BD802171-CFB6-4A3B-AAF4-CC464B093F02");
// Each line binds an id to its type for __uuidof, which the wrappers and the host objects use;
// QueryInterface, FindConnectionPoint and CoCreateInstance tell interfaces apart only by these
// ids, so no two may share one, and a changed id no longer matches code compiled with the old one.
COM_DECLARE_UUID(Tolvo::IQuantityContainer, "F178BB75-B579-4A1C-A383-27E9F7547D53");
COM_DECLARE_UUID(Tolvo::IQuantity, "B33962E9-4FBC-456F-8791-D87BF9A18CB1");
COM_DECLARE_UUID(Tolvo::IObjectMaterial, "D74076ED-3CE5-4534-B0E6-D1059AF5BC5D");
COM_DECLARE_UUID(Tolvo::IMaterialManager, "FD671FB4-BB35-4FBD-A530-DA9E41B0EC99");
COM_DECLARE_UUID(Tolvo::IMaterial, "C9BE6EE1-BA1C-4EBA-92B8-5F526727DEF8");
COM_DECLARE_UUID(Tolvo::IObjectLayeredMaterial, "2B6DD003-430B-4219-BDD6-DE0FC8C01A14");
COM_DECLARE_UUID(Tolvo::ILayeredMaterialManager, "AABC945D-BD72-4F3F-A1B7-0A52A4748526");
COM_DECLARE_UUID(Tolvo::ILayeredMaterial, "B8BAFA4A-337D-40FD-96C1-3E6352297B2C");
COM_DECLARE_UUID(Tolvo::ILayerCollection, "B0A98F88-18D9-44AE-9E30-AB2DE01E5CEC");
COM_DECLARE_UUID(Tolvo::ILayer, "1EEAC4AE-43D1-4C50-A691-16832A7ABBF7");
COM_DECLARE_UUID(Tolvo::IObjectReinforcement, "5B9585B7-7C51-4DA8-A7C1-42A6F6765637");
COM_DECLARE_UUID(Tolvo::IReinforcementUnitUsageCollection, "AC1DBDD3-CE15-46D3-B295-E37F766BAE91");
COM_DECLARE_UUID(Tolvo::IReinforcementUnitUsage, "2ECE18BB-2F66-4DA5-BD6B-79154FECFF2E");
COM_DECLARE_UUID(Tolvo::IRebarUsageCollection, "1FAFA7B1-BA09-4D65-B8B7-3A462329333E");
COM_DECLARE_UUID(Tolvo::IRebarUsage, "02CE3922-5A19-49C5-8146-293B64873B5E");
COM_DECLARE_UUID(Tolvo::IReinforcementUnitStyleManager, "9D555DCF-B954-4260-BB6C-97504765C60C");
COM_DECLARE_UUID(Tolvo::IReinforcementUnitStyle, "E7A103BA-D2D3-4DD0-8DBB-4EB0AB500BDD");
COM_DECLARE_UUID(Tolvo::IRebarStyle, "02394C10-B4E5-4F61-8BE6-4A07C0710335");
COM_DECLARE_UUID(Tolvo::IGeometryExporter, "0CA60D8C-C97E-454D-811D-2D5FD1E5E16F");
COM_DECLARE_UUID(Tolvo::IExportedObjectCollection, "A024EB4D-41F0-4C0D-8F51-88E7B38B4D2D");
COM_DECLARE_UUID(Tolvo::IExportedObject, "D68CCAC2-3375-4C69-800E-89780D6B9143");
COM_DECLARE_UUID(Tolvo::IMesh, "F3A661B0-10EF-4E6B-B2AD-069AABB90D4E");
COM_DECLARE_UUID(Tolvo::IGridItemCollection, "0608A57C-D118-49B1-9B5B-EA7AE7BF6E00");
COM_DECLARE_UUID(Tolvo::IGridItem, "91AF7D95-6BA2-4138-B614-06B6EF3D1417");
COM_DECLARE_UUID(Tolvo::IGridMaterial, "6B361081-8AB0-41D1-810A-74667B0A1171");
COM_DECLARE_UUID(Tolvo::IGrid, "BEB3C7B8-0BA3-484F-98AD-48225CF08567");
COM_DECLARE_UUID(Tolvo::IProject, "A29E2DE7-D179-46C1-9723-FD7C3550219D");
COM_DECLARE_UUID(Tolvo::IModel, "6C3C84E5-98F5-4BAA-81F3-5CF91E40632C");
COM_DECLARE_UUID(Tolvo::IModelObjectCollection, "9BAD30E3-F788-4A88-B1F6-C03FF0C05183");
COM_DECLARE_UUID(Tolvo::IModelObject, "03698C68-1002-4BE2-82A2-2045E852413A");
COM_DECLARE_UUID(Tolvo::IPropertyManager, "D6C8A087-D419-48E8-BFD2-87756D9D7002");
COM_DECLARE_UUID(Tolvo::IPropertyContainer, "7074B2EB-960A-43C1-881C-DA210C951357");
COM_DECLARE_UUID(Tolvo::IProperty, "472197A2-47D4-49DB-87D4-63E2CCB1AE7B");
COM_DECLARE_UUID(Tolvo::IOperation, "2284B332-32F0-4C9C-9C0E-7CB3A20D99DF");
COM_DECLARE_UUID(Tolvo::IObjectMark, "CD7A6A11-12C3-4C97-A4BD-B55FEAB18539");
COM_DECLARE_UUID(Tolvo::ILevelObject, "F2CFCBDF-9404-4F4C-8D58-2B8989A2B0CE");
COM_DECLARE_UUID(Tolvo::ILevel, "73DDFA17-F7A0-468A-9E73-64B04C7D074A");
COM_DECLARE_UUID(Tolvo::IRoom, "639FDFD0-EB4C-4E71-B419-8248D0BA7F19");
COM_DECLARE_UUID(Tolvo::ISelection, "13D4DD32-4F50-4F9C-BE0B-0EA727A69B33");
COM_DECLARE_UUID(Tolvo::IView, "91DE121B-A59E-443E-80C0-F0E285EBF5EE");
COM_DECLARE_UUID(Tolvo::IModelView, "0817E77E-B92F-4646-BAAB-D9DB78838737");
COM_DECLARE_UUID(Tolvo::IUI, "8D765E65-5320-4AA2-A7A1-84A505983A29");
COM_DECLARE_UUID(Tolvo::IAction, "3C1B1A34-78E5-41E2-8981-C83A1DF19644");
COM_DECLARE_UUID(Tolvo::IImage, "DE6DCB03-8D6A-4DB3-926B-7224536EE68A");
COM_DECLARE_UUID(Tolvo::IUIPanelExtension, "6EFEE906-1BDF-449F-BA6E-7D9E90662154");
COM_DECLARE_UUID(Tolvo::IContextMenu, "22E9725C-DA9A-49B4-9BF4-0291BEE3F00E");
// CoCreateInstance asks for this IApplication id together with Application's class id.
COM_DECLARE_UUID(Tolvo::IApplication, "17F78797-8488-4C19-8AB5-419B0601BD35");
// The three event ids are what a sink passes to FindConnectionPoint; each source's connection
// point is created with its event id, for example the selection's with _ISelectionEvents.
COM_DECLARE_UUID(Tolvo::_IApplicationEvents, "F86FDA01-87E4-4121-9015-F3FCAEDDB227");
COM_DECLARE_UUID(Tolvo::_ISelectionEvents, "3951C34B-23FA-45EE-84AB-36A6F86D8C70");
// Each ActionState creates its own connection point with the _IActionEvents id, so every action is
// advised separately.
COM_DECLARE_UUID(Tolvo::_IActionEvents, "BF9728F9-A271-40AB-B53E-B417E1997ADD");

namespace Tolvo {

// Each typedef makes IFooPtr a _com_ptr_t bound to the interface's id: it releases its reference
// when destroyed, and assigning a pointer of another interface type to it calls QueryInterface
// with that id. These lines must follow the id list, since __uuidof needs the id already bound.
_COM_SMARTPTR_TYPEDEF(IQuantityContainer, __uuidof(IQuantityContainer));
_COM_SMARTPTR_TYPEDEF(IQuantity, __uuidof(IQuantity));
_COM_SMARTPTR_TYPEDEF(IObjectMaterial, __uuidof(IObjectMaterial));
_COM_SMARTPTR_TYPEDEF(IMaterialManager, __uuidof(IMaterialManager));
_COM_SMARTPTR_TYPEDEF(IMaterial, __uuidof(IMaterial));
_COM_SMARTPTR_TYPEDEF(IObjectLayeredMaterial, __uuidof(IObjectLayeredMaterial));
_COM_SMARTPTR_TYPEDEF(ILayeredMaterialManager, __uuidof(ILayeredMaterialManager));
_COM_SMARTPTR_TYPEDEF(ILayeredMaterial, __uuidof(ILayeredMaterial));
_COM_SMARTPTR_TYPEDEF(ILayerCollection, __uuidof(ILayerCollection));
_COM_SMARTPTR_TYPEDEF(ILayer, __uuidof(ILayer));
_COM_SMARTPTR_TYPEDEF(IObjectReinforcement, __uuidof(IObjectReinforcement));
_COM_SMARTPTR_TYPEDEF(IReinforcementUnitUsageCollection,
                      __uuidof(IReinforcementUnitUsageCollection));
_COM_SMARTPTR_TYPEDEF(IReinforcementUnitUsage, __uuidof(IReinforcementUnitUsage));
_COM_SMARTPTR_TYPEDEF(IRebarUsageCollection, __uuidof(IRebarUsageCollection));
_COM_SMARTPTR_TYPEDEF(IRebarUsage, __uuidof(IRebarUsage));
_COM_SMARTPTR_TYPEDEF(IReinforcementUnitStyleManager, __uuidof(IReinforcementUnitStyleManager));
_COM_SMARTPTR_TYPEDEF(IReinforcementUnitStyle, __uuidof(IReinforcementUnitStyle));
_COM_SMARTPTR_TYPEDEF(IRebarStyle, __uuidof(IRebarStyle));
// The throwing wrappers Attach the reference a raw getter returns, so it is released once by the
// smart pointer and never AddRef'd again.
_COM_SMARTPTR_TYPEDEF(IGeometryExporter, __uuidof(IGeometryExporter));
_COM_SMARTPTR_TYPEDEF(IExportedObjectCollection, __uuidof(IExportedObjectCollection));
_COM_SMARTPTR_TYPEDEF(IExportedObject, __uuidof(IExportedObject));
_COM_SMARTPTR_TYPEDEF(IMesh, __uuidof(IMesh));
_COM_SMARTPTR_TYPEDEF(IGridItemCollection, __uuidof(IGridItemCollection));
_COM_SMARTPTR_TYPEDEF(IGridItem, __uuidof(IGridItem));
_COM_SMARTPTR_TYPEDEF(IGridMaterial, __uuidof(IGridMaterial));
_COM_SMARTPTR_TYPEDEF(IGrid, __uuidof(IGrid));
_COM_SMARTPTR_TYPEDEF(IProject, __uuidof(IProject));
_COM_SMARTPTR_TYPEDEF(IModel, __uuidof(IModel));
_COM_SMARTPTR_TYPEDEF(IModelObjectCollection, __uuidof(IModelObjectCollection));
_COM_SMARTPTR_TYPEDEF(IModelObject, __uuidof(IModelObject));
_COM_SMARTPTR_TYPEDEF(IPropertyManager, __uuidof(IPropertyManager));
_COM_SMARTPTR_TYPEDEF(IPropertyContainer, __uuidof(IPropertyContainer));
_COM_SMARTPTR_TYPEDEF(IProperty, __uuidof(IProperty));
_COM_SMARTPTR_TYPEDEF(IOperation, __uuidof(IOperation));
_COM_SMARTPTR_TYPEDEF(IObjectMark, __uuidof(IObjectMark));
_COM_SMARTPTR_TYPEDEF(ILevelObject, __uuidof(ILevelObject));
_COM_SMARTPTR_TYPEDEF(ILevel, __uuidof(ILevel));
_COM_SMARTPTR_TYPEDEF(IRoom, __uuidof(IRoom));
_COM_SMARTPTR_TYPEDEF(ISelection, __uuidof(ISelection));
_COM_SMARTPTR_TYPEDEF(IView, __uuidof(IView));
_COM_SMARTPTR_TYPEDEF(IModelView, __uuidof(IModelView));
_COM_SMARTPTR_TYPEDEF(IUI, __uuidof(IUI));
_COM_SMARTPTR_TYPEDEF(IAction, __uuidof(IAction));
_COM_SMARTPTR_TYPEDEF(IImage, __uuidof(IImage));
_COM_SMARTPTR_TYPEDEF(IUIPanelExtension, __uuidof(IUIPanelExtension));
_COM_SMARTPTR_TYPEDEF(IContextMenu, __uuidof(IContextMenu));
_COM_SMARTPTR_TYPEDEF(IApplication, __uuidof(IApplication));
// The event smart pointers query for the event ids, so converting another interface pointer to one
// succeeds only when the object answers QueryInterface for that event id.
_COM_SMARTPTR_TYPEDEF(_IApplicationEvents, __uuidof(_IApplicationEvents));
_COM_SMARTPTR_TYPEDEF(_ISelectionEvents, __uuidof(_ISelectionEvents));
_COM_SMARTPTR_TYPEDEF(_IActionEvents, __uuidof(_IActionEvents));

} // namespace Tolvo

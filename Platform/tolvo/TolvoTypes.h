// Value types of the host's automation API, shared by the host and its extensions.
#pragma once

#include <windows.h>

#include <cstdint>

// The id of an object of the host model; selections, views and the model use the same ids.
using TolvoObjectId = std::int32_t;

namespace Tolvo {

// Units of the quantity readers (IQuantity). The readers convert to the unit asked for.
enum LengthUnit { LengthUnit_Meter = 4 };
enum AreaUnit { AreaUnit_SquareMeter = 3 };
enum VolumeUnit { VolumeUnit_CubicMeter = 3 };
enum MassUnit { MassUnit_Kilogram = 2 };

// Icon of a message box (IUI::ShowMessageBox).
enum MessageBoxType { MessageBoxType_Information = 1, MessageBoxType_Error = 3 };

// Value type of a user property definition (IPropertyManager::RegisterProperty).
enum PropertyValueType { PropertyValueType_String = 2 };

// Where a context-menu extension appears (IUI::AddContextMenu).
enum ContextMenuContext { ContextMenuContext_ModelObjects = 2 };

// Colour and opacity of a grid's material; each component from 0 to 65535.
struct Color
{
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
    std::uint16_t alpha;
};

// A point or direction in model space.
struct Vector3F
{
    float x;
    float y;
    float z;
};

// A texture coordinate.
struct Vector2F
{
    float u;
    float v;
};

// One triangle of a grid: three indices into the grid's vertex list.
struct Triangle
{
    LONG a;
    LONG b;
    LONG c;
};

} // namespace Tolvo

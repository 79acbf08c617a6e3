/*
 * Holds the one table of quantities that the plug-in reads from host quantity containers, in
 * display order. Each entry pairs a host quantity GUID with the row id, a caption translated under
 * the "property" context, the unit text and a reader. Every reader goes through readIfValued,
 * which checks HasValue before converting, and converts to the single unit that matches its
 * entry's unit text. The table is built on the first call to quantityDescriptors() and then shared
 * by reference; appendQuantityRows walks it to turn a container into rows.
 */
#include "QuantityDescriptor.h"

#include "PropertyTexts.h"

#include <PluginFunctors.h>

namespace PropertyBuilder {
namespace {

// A quantity without value gives no number; with one, the reader converts it to the unit the
// row shows.
template<class Read>
std::pair<bool, double> readIfValued(const Tolvo::IQuantityPtr &quantity, Read &&read)
{
    // HasValue is checked before reading, so a quantity with no value yields a false flag instead
    // of a conversion. The 0.0 carries no meaning, and callers must test the flag before using the
    // number.
    if (!quantity->HasValue())
        return {false, 0.0};
    // Any exception from the conversion is not caught here; it passes to whoever called the
    // getter, up through appendQuantityRows.
    return {true, read(quantity)};
}

// Reads lengths in meters, for the entries whose unit is meterUnit; for instance, a held thickness
// that converts to 0.25 gives {true, 0.25}. The unit text in the table is not derived from this
// call, so each entry's reader and unit must be kept in step by hand.
std::pair<bool, double> readLength(Tolvo::IQuantityPtr quantity)
{
    // readIfValued is a template, so the lambda is passed straight in and is called only after
    // HasValue has answered yes.
    return readIfValued(quantity, [](const Tolvo::IQuantityPtr &valued) {
        return valued->AsLength(Tolvo::LengthUnit_Meter);
    });
}

// Reads areas in square meters, for the entries whose unit is squareMeterUnit.
std::pair<bool, double> readArea(Tolvo::IQuantityPtr quantity)
{
    return readIfValued(quantity, [](const Tolvo::IQuantityPtr &valued) {
        return valued->AsArea(Tolvo::AreaUnit_SquareMeter);
    });
}

// Reads volumes in cubic meters, for the entries whose unit is cubicMeterUnit.
std::pair<bool, double> readVolume(Tolvo::IQuantityPtr quantity)
{
    return readIfValued(quantity, [](const Tolvo::IQuantityPtr &valued) {
        return valued->AsVolume(Tolvo::VolumeUnit_CubicMeter);
    });
}

// Reads masses in kilograms; only the net mass entry uses this reader.
std::pair<bool, double> readMass(Tolvo::IQuantityPtr quantity)
{
    return readIfValued(quantity, [](const Tolvo::IQuantityPtr &valued) {
        return valued->AsMass(Tolvo::MassUnit_Kilogram);
    });
}

// Reads counts, for the entries with quantityUnit: risers, treads and the plain count.
std::pair<bool, double> readCount(Tolvo::IQuantityPtr quantity)
{
    return readIfValued(quantity, [](const Tolvo::IQuantityPtr &valued) {
        // The count is widened to double so every reader shares one Getter signature. A count of
        // 12 becomes 12.0, so these rows hold a double, not the int that reinforcement count rows
        // hold.
        return static_cast<double>(valued->AsCount());
    });
}

// Builds the entries in display order, and appendQuantityRows keeps that order, so moving an entry
// moves its row. Every id comes from Texts and every caption from translate, so both must be ready
// when the table is first built.
std::vector<QuantityDescriptor> buildTable()
{
    // Each entry is {host quantity GUID, row id, caption, unit, reader}. The GUID is what
    // HasQuantity and Get look up, so a GUID listed twice would give two rows for a container that
    // holds it.
    return {
        {{0xD74737A8, 0xDFCE, 0x4966, {0xB0, 0x44, 0x2C, 0x20, 0xAE, 0x9F, 0x52, 0xFB}},
         Texts::nominalThicknessId,
         translate("property", "thickness"),
         Texts::meterUnit,
         readLength},
        {{0x452F15E3, 0x50E0, 0x4DA6, {0x91, 0x55, 0x56, 0x7A, 0x00, 0xD2, 0xD5, 0xB7}},
         Texts::nominalLengthId,
         translate("property", "length"),
         Texts::meterUnit,
         readLength},
        {{0x17B09070, 0x9FFE, 0x4B1F, {0xBC, 0xC9, 0x6C, 0xB2, 0x3F, 0xB1, 0xD6, 0xEC}},
         Texts::nominalWidthId,
         translate("property", "width"),
         Texts::meterUnit,
         readLength},
        {{0xE8F1A615, 0x3B0C, 0x401C, {0xAD, 0x1F, 0x75, 0x26, 0xF2, 0xF0, 0x73, 0xE2}},
         Texts::nominalHeightId,
         translate("property", "height"),
         Texts::meterUnit,
         readLength},
        {{0x2C072284, 0x132E, 0x4440, {0x81, 0x78, 0xE0, 0x4F, 0x64, 0xB7, 0x33, 0x20}},
         Texts::perimeterId,
         translate("property", "perimeter"),
         Texts::meterUnit,
         readLength},
        {{0xC5501A9D, 0x2F69, 0x4990, {0xBB, 0xF2, 0xBF, 0xDA, 0xAF, 0x6E, 0x16, 0xDA}},
         Texts::overallWidthId,
         translate("property", "overallWidth"),
         Texts::meterUnit,
         readLength},
        {{0xFF5DEA01, 0x7A9A, 0x447B, {0x95, 0x42, 0x14, 0xB6, 0x51, 0xDD, 0x84, 0x84}},
         Texts::overallHeightId,
         translate("property", "overallHeight"),
         Texts::meterUnit,
         readLength},
        {{0x9210A311, 0xA2F8, 0x4741, {0xAA, 0x51, 0xBF, 0x04, 0xAE, 0x4D, 0x84, 0x25}},
         Texts::overallDepthId,
         translate("property", "overallDepth"),
         Texts::meterUnit,
         readLength},
        {{0x6E63058D, 0x0AB3, 0x4ABD, {0xA9, 0xBA, 0x57, 0x4E, 0x17, 0x46, 0xC5, 0xAD}},
         Texts::volumeId,
         translate("property", "volume"),
         Texts::cubicMeterUnit,
         readVolume},
        {{0x043401F3, 0x0B2F, 0x402A, {0xAC, 0xA0, 0x82, 0x64, 0x36, 0x82, 0x24, 0x05}},
         Texts::netVolumeId,
         translate("property", "netVolume"),
         Texts::cubicMeterUnit,
         readVolume},
        {{0xF9230D52, 0x3D8D, 0x42F0, {0xB4, 0x98, 0x5F, 0x80, 0x37, 0x61, 0x0C, 0x01}},
         Texts::netMassId,
         translate("property", "netMass"),
         Texts::kilogramUnit,
         readMass},
        {{0xDE1B2227, 0x310D, 0x4652, {0xA7, 0x93, 0xC7, 0x99, 0xC5, 0xBE, 0x70, 0x36}},
         Texts::outerSurfaceAreaId,
         translate("property", "outerSurfaceArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x2952D91E, 0xBC58, 0x4A94, {0x83, 0x2B, 0xF5, 0x83, 0xC2, 0x2E, 0xFB, 0x44}},
         Texts::crossSectionOverallWidthId,
         translate("property", "crossSectionAreaOverallWidth"),
         Texts::meterUnit,
         readLength},
        {{0xC1E657AD, 0x9DFE, 0x4B17, {0x84, 0xDC, 0x5A, 0x08, 0x02, 0x49, 0x85, 0x36}},
         Texts::crossSectionOverallHeightId,
         translate("property", "crossSectionAreaOverallHeight"),
         Texts::meterUnit,
         readLength},
        {{0x5F1EFE77, 0x5E2E, 0x450A, {0xA4, 0x26, 0xEF, 0xEF, 0x5B, 0x34, 0x6E, 0xCC}},
         Texts::crossSectionAreaId,
         translate("property", "crossSectionArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x025F4CEF, 0x7B6D, 0x45D9, {0x99, 0xE6, 0x2C, 0xD8, 0x51, 0x30, 0x6E, 0x03}},
         Texts::areaId,
         translate("property", "area"),
         Texts::squareMeterUnit,
         readArea},
        {{0xFB351198, 0x1A4F, 0x4815, {0x95, 0x3E, 0x17, 0x7C, 0x17, 0xE7, 0x64, 0x1C}},
         Texts::nominalAreaId,
         translate("property", "nominalArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x0AAB4BB0, 0x4645, 0x48D6, {0x9D, 0xCB, 0x2A, 0xCA, 0x48, 0x57, 0x7E, 0x47}},
         Texts::netAreaId,
         translate("property", "netArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x65BF3096, 0xB610, 0x4FB0, {0xB6, 0x03, 0x9E, 0x1F, 0xD5, 0xC2, 0x10, 0x95}},
         Texts::netFootprintAreaId,
         translate("property", "footprintArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0xEA60D526, 0xB527, 0x4896, {0x8E, 0x4C, 0xC8, 0x4A, 0x84, 0x62, 0xB3, 0xCC}},
         Texts::netFloorAreaId,
         translate("property", "netFloorArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x6D692B46, 0xFC72, 0x4696, {0xA5, 0x5E, 0x1D, 0x34, 0x69, 0xAA, 0x9D, 0x8E}},
         Texts::netSideAreaId,
         translate("property", "netSideArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0xA5CA8DFB, 0x13C6, 0x408C, {0xA1, 0xC0, 0x61, 0xE6, 0x70, 0x26, 0xB3, 0x6B}},
         Texts::innerSurfaceAreaId,
         translate("property", "innerSurfaceArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x1201A2E0, 0xBFB7, 0x4B28, {0x88, 0xF6, 0x92, 0x35, 0x71, 0x97, 0x28, 0x90}},
         Texts::innerSurfaceInternalAreaId,
         translate("property", "innerSurfaceInternalArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x7A643DC2, 0x5524, 0x489D, {0x97, 0xB3, 0x70, 0x11, 0xDC, 0xBF, 0xFF, 0x48}},
         Texts::innerSurfaceExternalAreaId,
         translate("property", "innerSurfaceExternalArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x63AFA0B2, 0x3DC4, 0x4500, {0x9C, 0xA5, 0xF4, 0x6F, 0xC0, 0xAE, 0x93, 0x5A}},
         Texts::totalSurfaceAreaId,
         translate("property", "totalSurfaceArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0xEB5BD744, 0x3C80, 0x46A2, {0xB4, 0x91, 0x2C, 0xA4, 0xF1, 0x1D, 0xD1, 0x3D}},
         Texts::grossPerimeterId,
         translate("property", "grossPerimeter"),
         Texts::meterUnit,
         readLength},
        {{0x89AB9B57, 0x91B1, 0x4F4A, {0x9A, 0x45, 0x9C, 0x93, 0x58, 0x82, 0x23, 0x1D}},
         Texts::grossFloorAreaId,
         translate("property", "grossFloorArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0xDA41F09A, 0x0E02, 0x40C7, {0x95, 0x47, 0x2A, 0x0F, 0x55, 0xB6, 0x00, 0x78}},
         Texts::grossVolumeId,
         translate("property", "grossVolume"),
         Texts::cubicMeterUnit,
         readVolume},
        {{0xE1052EC8, 0xBBFE, 0x4A20, {0xB0, 0x93, 0xC2, 0x75, 0x26, 0x13, 0xAE, 0x80}},
         Texts::numberOfRisersId,
         translate("property", "numberOfRisers"),
         Texts::quantityUnit,
         readCount},
        {{0x5CB8445E, 0x8543, 0x484A, {0xB4, 0xBA, 0x0F, 0x33, 0x43, 0xAA, 0x1F, 0x3A}},
         Texts::numberOfTreadsId,
         translate("property", "numberOfTreads"),
         Texts::quantityUnit,
         readCount},
        {{0x870252CF, 0xE7C5, 0x4B97, {0xA4, 0x74, 0xBE, 0x1F, 0xCC, 0xDF, 0xDD, 0x46}},
         Texts::riserHeightId,
         translate("property", "riserHeight"),
         Texts::meterUnit,
         readLength},
        {{0x05C887CA, 0xB3CE, 0x4532, {0x81, 0x30, 0x83, 0x6D, 0x08, 0x1C, 0x92, 0xBF}},
         Texts::treadLengthId,
         translate("property", "treadLength"),
         Texts::meterUnit,
         readLength},
        {{0x3560988C, 0xCA06, 0x4028, {0xA8, 0x21, 0x72, 0x6B, 0xAB, 0x03, 0x85, 0x36}},
         Texts::netPerimeterId,
         translate("property", "netPerimeter"),
         Texts::meterUnit,
         readLength},
        {{0xC2975E1E, 0x3293, 0x4AD1, {0x81, 0x36, 0x31, 0x6D, 0x19, 0x1B, 0x75, 0xCC}},
         Texts::netWallAreaId,
         translate("property", "netWallArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0xE6265C5C, 0x7692, 0x49BD, {0xB7, 0xA1, 0x0A, 0x5F, 0x45, 0x2F, 0xEE, 0xDD}},
         Texts::netCeilingAreaId,
         translate("property", "netCeilingArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x4144973D, 0xC4B7, 0x4F11, {0xAB, 0x48, 0x87, 0x94, 0xC9, 0xBE, 0xAE, 0x43}},
         Texts::grossWallAreaId,
         translate("property", "grossWallArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0x3E5395C2, 0x5F6B, 0x4D58, {0x83, 0x49, 0x14, 0x19, 0xA2, 0x9A, 0x47, 0xB9}},
         Texts::grossCeilingAreaId,
         translate("property", "grossCeilingArea"),
         Texts::squareMeterUnit,
         readArea},
        {{0xCA9715C4, 0x6111, 0x4FB7, {0xA1, 0x59, 0x24, 0x05, 0xF5, 0xA0, 0xBB, 0x92}},
         Texts::countId,
         translate("property", "count"),
         Texts::quantityUnit,
         readCount},
    };
}

} // namespace

// A function-local static is built once, and a thread making a concurrent first call waits until
// the build is done. The returned reference stays valid until program exit, and its captions keep
// the text they had when the table was built.
const std::vector<QuantityDescriptor> &quantityDescriptors()
{
    // A translation that throws leaves the table unbuilt; the next call tries again.
    static const std::vector<QuantityDescriptor> table = buildTable();
    // Every call returns the same vector, so every caller sees the same entries in the same order.
    return table;
}

} // namespace PropertyBuilder

/*
 * Holds the host's known quantities as one table of model-file name, measured kind and id text,
 * and answers the two lookups the loader needs: name to id, and id to kind. Both scan the table
 * linearly from the start, so if two rows shared a name or an id, the earlier row would win. Ids
 * are kept as text and turned into QUuid values only at lookup time.
 */
#include "QuantityKinds.h"

#include <algorithm>
#include <iterator>

namespace Host {
namespace {

// One table row; name and id point at string literals, so rows need no construction at startup.
struct NamedQuantity
{
    const char *name;
    QuantityKind kind;
    const char *id;
};

// The quantities the host computes, under the names that model files use for them.
const NamedQuantity namedQuantities[] = {
    {"NominalThickness", QuantityKind::Length, "{D74737A8-DFCE-4966-B044-2C20AE9F52FB}"},
    {"NominalLength", QuantityKind::Length, "{452F15E3-50E0-4DA6-9155-567A00D2D5B7}"},
    {"NominalWidth", QuantityKind::Length, "{17B09070-9FFE-4B1F-BCC9-6CB23FB1D6EC}"},
    {"NominalHeight", QuantityKind::Length, "{E8F1A615-3B0C-401C-AD1F-7526F2F073E2}"},
    {"Perimeter", QuantityKind::Length, "{2C072284-132E-4440-8178-E04F64B73320}"},
    {"OverallWidth", QuantityKind::Length, "{C5501A9D-2F69-4990-BBF2-BFDAAF6E16DA}"},
    {"OverallHeight", QuantityKind::Length, "{FF5DEA01-7A9A-447B-9542-14B651DD8484}"},
    {"OverallDepth", QuantityKind::Length, "{9210A311-A2F8-4741-AA51-BF04AE4D8425}"},
    {"Volume", QuantityKind::Volume, "{6E63058D-0AB3-4ABD-A9BA-574E1746C5AD}"},
    {"NetVolume", QuantityKind::Volume, "{043401F3-0B2F-402A-ACA0-826436822405}"},
    {"NetMass", QuantityKind::Mass, "{F9230D52-3D8D-42F0-B498-5F8037610C01}"},
    {"OuterSurfaceArea", QuantityKind::Area, "{DE1B2227-310D-4652-A793-C799C5BE7036}"},
    {"CrossSectionOverallWidth", QuantityKind::Length, "{2952D91E-BC58-4A94-832B-F583C22EFB44}"},
    {"CrossSectionOverallHeight", QuantityKind::Length, "{C1E657AD-9DFE-4B17-84DC-5A0802498536}"},
    {"CrossSectionArea", QuantityKind::Area, "{5F1EFE77-5E2E-450A-A426-EFEF5B346ECC}"},
    {"Area", QuantityKind::Area, "{025F4CEF-7B6D-45D9-99E6-2CD851306E03}"},
    {"PropertyNominalArea", QuantityKind::Area, "{FB351198-1A4F-4815-953E-177C17E7641C}"},
    {"NetArea", QuantityKind::Area, "{0AAB4BB0-4645-48D6-9DCB-2ACA48577E47}"},
    {"NetFootprintArea", QuantityKind::Area, "{65BF3096-B610-4FB0-B603-9E1FD5C21095}"},
    {"NetFloorArea", QuantityKind::Area, "{EA60D526-B527-4896-8E4C-C84A8462B3CC}"},
    {"NetSideArea", QuantityKind::Area, "{6D692B46-FC72-4696-A55E-1D3469AA9D8E}"},
    {"InnerSurfaceArea", QuantityKind::Area, "{A5CA8DFB-13C6-408C-A1C0-61E67026B36B}"},
    {"InnerSurfaceInternalArea", QuantityKind::Area, "{1201A2E0-BFB7-4B28-88F6-923571972890}"},
    {"InnerSurfaceExternalArea", QuantityKind::Area, "{7A643DC2-5524-489D-97B3-7011DCBFFF48}"},
    {"TotalSurfaceArea", QuantityKind::Area, "{63AFA0B2-3DC4-4500-9CA5-F46FC0AE935A}"},
    {"GrossPerimeter", QuantityKind::Length, "{EB5BD744-3C80-46A2-B491-2CA4F11DD13D}"},
    {"GrossFloorArea", QuantityKind::Area, "{89AB9B57-91B1-4F4A-9A45-9C935882231D}"},
    {"GrossVolume", QuantityKind::Volume, "{DA41F09A-0E02-40C7-9547-2A0F55B60078}"},
    {"NumberOfRiser", QuantityKind::Count, "{E1052EC8-BBFE-4A20-B093-C2752613AE80}"},
    {"NumberOfTreads", QuantityKind::Count, "{5CB8445E-8543-484A-B4BA-0F3343AA1F3A}"},
    {"RiserHeight", QuantityKind::Length, "{870252CF-E7C5-4B97-A474-BE1FCCDFDD46}"},
    {"TreadLengh", QuantityKind::Length, "{05C887CA-B3CE-4532-8130-836D081C92BF}"},
    {"PropertyNetPerimeter", QuantityKind::Length, "{3560988C-CA06-4028-A821-726BAB038536}"},
    {"PropertyNetWallArea", QuantityKind::Area, "{C2975E1E-3293-4AD1-8136-316D191B75CC}"},
    {"PropertyNetCeilingArea", QuantityKind::Area, "{E6265C5C-7692-49BD-B7A1-0A5F452FEEDD}"},
    {"PropertyGrossWallArea", QuantityKind::Area, "{4144973D-C4B7-4F11-AB48-8794C9BEAE43}"},
    {"PropertyGrossCeilingArea", QuantityKind::Area, "{3E5395C2-5F6B-4D58-8349-1419A29A47B9}"},
    {"PropertyCount", QuantityKind::Count, "{CA9715C4-6111-4FB7-A159-2405F5A0BB92}"},
    {"ReinforcementMass", QuantityKind::Mass, "{F1F263AF-3A0F-490C-8946-7E1FCE328179}"},
    {"ReinforcementUnitCount", QuantityKind::Count, "{91ACC5E5-C678-4224-AA1D-F569A9E5ECBF}"},
    {"RebarLength", QuantityKind::Length, "{198FF2A0-1C0E-4808-8945-734F6F83DCE7}"},
};

// Finds the row whose id equals the given one, or null. Each row's text is parsed into a QUuid on
// every comparison, so a lookup costs one parse per row visited.
const NamedQuantity *findById(const QUuid &id)
{
    const auto found =
        std::find_if(std::begin(namedQuantities), std::end(namedQuantities),
                     [&](const NamedQuantity &entry) { return QUuid(entry.id) == id; });
    // The pointer refers into the static table, so the returned row stays valid for the whole
    // program.
    return found == std::end(namedQuantities) ? nullptr : found;
}

} // namespace

// Returns the row's id parsed from its text. The name must match a table name exactly, including
// case and spelling, so "Volume" gives its id while "volume" gives none.
std::optional<QUuid> quantityIdByName(const QString &name)
{
    const auto found = std::find_if(std::begin(namedQuantities), std::end(namedQuantities),
                                    [&](const NamedQuantity &entry) { return name == entry.name; });
    if (found == std::end(namedQuantities))
        return std::nullopt;
    return QUuid(found->id);
}

// Goes through findById, so an id that is not in the table, even a well-formed GUID taken from a
// model file, yields none rather than a guessed kind.
std::optional<QuantityKind> quantityKind(const QUuid &id)
{
    const NamedQuantity *const found = findById(id);
    // Example: the id of the "ReinforcementMass" row gives QuantityKind::Mass.
    return found ? std::optional<QuantityKind>(found->kind) : std::nullopt;
}

} // namespace Host

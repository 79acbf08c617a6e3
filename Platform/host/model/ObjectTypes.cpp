/*
 * Maps host object-type ids to the kind names that model files use, and back again, through one
 * table that pairs each name with a reference to its id constant. Name lookup is tried before GUID
 * parsing. The reverse lookup falls back to the id's braced text, so any text this file returns is
 * accepted again by objectTypeFromText.
 */
#include "ObjectTypes.h"

#include <algorithm>
#include <iterator>

namespace Host {
namespace ObjectTypes {
const QUuid level{"{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}"};
const QUuid wall{"{4329112A-6B65-48D9-9DA8-ABF1F8F36327}"};
const QUuid slab{"{F5BD8BD8-39C1-47F8-8499-F673C580DFBE}"};
const QUuid column{"{D9EE2442-E807-42FB-8FE5-9DCFE543035D}"};
const QUuid beam{"{FC443D5A-B76C-45E5-B91C-520EF0896109}"};
const QUuid roof{"{BAC4470F-D560-4F57-A49E-FAA5F6E5A279}"};
const QUuid door{"{63478188-7C88-4A6D-B891-9725F04A5BC7}"};
const QUuid window{"{3F522F49-AEE2-4D73-9866-9B07CF336A69}"};
const QUuid stair{"{DEBDE004-AFCC-4DA8-8DD0-4223FF836ACD}"};
const QUuid room{"{F1A805FF-573D-F46B-FFBA-57F4BCCAA6ED}"};
} // namespace ObjectTypes

namespace {

struct NamedType
{
    const char *name;
    const QUuid &type;
};

const NamedType namedTypes[] = {
    {"level", ObjectTypes::level},   {"wall", ObjectTypes::wall},     {"slab", ObjectTypes::slab},
    {"column", ObjectTypes::column}, {"beam", ObjectTypes::beam},     {"roof", ObjectTypes::roof},
    {"door", ObjectTypes::door},     {"window", ObjectTypes::window}, {"stair", ObjectTypes::stair},
    {"room", ObjectTypes::room},
};

} // namespace

// Names match exactly and case-sensitively: "wall" gives the wall id, while "Wall" matches no
// entry, fails to parse as a GUID and yields none.
std::optional<QUuid> objectTypeFromText(const QString &text)
{
    const auto named = std::find_if(std::begin(namedTypes), std::end(namedTypes),
                                    [&](const NamedType &entry) { return text == entry.name; });
    if (named != std::end(namedTypes))
        return named->type;
    const QUuid parsed(text);
    if (parsed.isNull())
        return std::nullopt;
    return parsed;
}

QString objectTypeName(const QUuid &type)
{
    const auto named = std::find_if(std::begin(namedTypes), std::end(namedTypes),
                                    [&](const NamedType &entry) { return entry.type == type; });
    // An id missing from the table comes back as its uppercase braced text, which parses back to
    // the same QUuid.
    return named == std::end(namedTypes) ? type.toString(QUuid::WithBraces).toUpper()
                                         : QString::fromLatin1(named->name);
}

} // namespace Host

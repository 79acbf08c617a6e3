/*
 * Builds the name and mark rows, catching any host exception so that callers always get a record.
 */
#include "ParameterRows.h"

#include "PropertyTexts.h"

#include <HostStrings.h>
#include <PluginFunctors.h>

namespace PropertyBuilder {

PropertyRecord nameProperty(Tolvo::IModelObjectPtr object)
{
    try {
        return {Texts::nameId, translate("property", "name"),
                toQString(object->GetName().GetBSTR()), QString()};
    } catch (...) {
        return {};
    }
}

PropertyRecord markProperty(Tolvo::IModelObjectPtr object)
{
    // Starting with a string value keeps this a text row with an empty value when the object has
    // no mark facet or the read fails.
    PropertyRecord mark{Texts::markId, Texts::markCaption, QString(""), QString()};
    try {
        const Tolvo::IObjectMarkPtr markFacet(object);
        if (markFacet)
            mark.value = toQString(markFacet->GetMark().GetBSTR());
    } catch (...) {
    }
    return mark;
}

} // namespace PropertyBuilder

#pragma once

namespace PropertyBuilder {

// Runs one read of the host for a builder operation. A failed host call (thrown by the COM
// error handler, which has already logged it), a null interface or a failed lookup ends the
// read; what `read` appended to its result before that stays, and the caller returns it.
template<class Read>
void readUntilFailure(Read &&read) noexcept
{
    try {
        read();
    } catch (...) {
    }
}

// The facet of the object; null when the object lacks it or the query fails.
template<class FacetPtr, class ObjectPtr>
FacetPtr queryFacet(const ObjectPtr &object) noexcept
{
    try {
        return FacetPtr(object);
    } catch (...) {
        return nullptr;
    }
}

} // namespace PropertyBuilder

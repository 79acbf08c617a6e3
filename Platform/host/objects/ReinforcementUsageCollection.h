/*
 * Generic collection of one object's reinforcement usages, with the collection and usage
 * interfaces chosen by the template parameters. It keeps its own copy of the usages, so its count
 * and contents stay fixed after construction. Each usage is handed out as a new
 * ReinforcementUsageItem served by the same object. The method names used in faults and errors are
 * built from the collection's name at construction.
 */
#pragma once

#include "ReinforcementUsageItem.h"

#include <string>
#include <vector>

namespace Host {

// The reinforcement units or rebars of one object.
template<class CollectionInterface, class UsageInterface>
class ReinforcementUsageCollection final
    : public HostObject<ReinforcementUsageCollection<CollectionInterface, UsageInterface>,
                        CollectionInterface>
{
public:
    // collectionName yields the method names: a name X gives X::GetCount and X::Get. usageName is
    // passed on to each item for its own method names.
    ReinforcementUsageCollection(std::shared_ptr<HostSession> session, ObjectId servedObject,
                                 std::vector<ReinforcementUsage> usages,
                                 const std::string &collectionName, std::string usageName)
        : HostObject<ReinforcementUsageCollection, CollectionInterface>(std::move(session),
                                                                        servedObject)
        , m_usages(std::move(usages))
        , m_countMethod(collectionName + "::GetCount")
        , m_getMethod(collectionName + "::Get")
        , m_usageName(std::move(usageName))
    {}

    HRESULT STDMETHODCALLTYPE get_Count(LONG *result) override
    {
        // The c_str() pointers stay valid for the object's life, because the method name strings
        // are const members.
        return this->template getValue<CollectionInterface>(
            m_countMethod.c_str(), result, [this] { return static_cast<LONG>(m_usages.size()); });
    }

    HRESULT STDMETHODCALLTYPE raw_Get(LONG index, UsageInterface **result) override
    {
        return this->template getObject<CollectionInterface>(m_getMethod.c_str(), result, [&] {
            // A negative index is rejected before the cast, so it cannot wrap to a large size_t.
            // With three usages, indexes 0 to 2 are valid and 3 throws DISP_E_BADINDEX.
            if (index < 0 || static_cast<std::size_t>(index) >= m_usages.size())
                throw HostError(DISP_E_BADINDEX, QStringLiteral("No usage at index %1").arg(index));
            // Each call copies the usage into a new item, so two calls for one index give two
            // separate objects.
            return ReinforcementUsageItem<UsageInterface>::create(
                       this->sharedSession(), *this->servedObject(),
                       m_usages[static_cast<std::size_t>(index)], m_usageName)
                ->template newReferenceAs<UsageInterface>();
        });
    }

private:
    // This copy is taken at construction and never changed afterwards.
    const std::vector<ReinforcementUsage> m_usages;
    const std::string m_countMethod;
    const std::string m_getMethod;
    const std::string m_usageName;
};

} // namespace Host

#pragma once

#include <Tolvo.h>

#include <unordered_set>
#include <vector>

// Reading the host model's objects for the estimate records. Failed host calls reach the
// installed COM error handler, which throws.

// The ids of every object of the host model.
std::unordered_set<TolvoObjectId> modelObjectIds();

// The ids of the objects shown in the host's active view, in model order. Throws
// std::runtime_error "Failed QueryInterface(IModelView*)" when the active view is no model view.
std::vector<TolvoObjectId> visibleModelObjectIds();

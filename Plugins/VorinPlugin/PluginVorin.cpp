/*
 * Constructs the plug-in shell around a newly created delegate.
 */
#include "PluginVorin.h"

#include "PluginVorinDelegate.h"

// The delegate passes to the base inside a unique pointer.
PluginVorin::PluginVorin()
    : PluginBase(std::make_unique<PluginVorinDelegate>())
{}

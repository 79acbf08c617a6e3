// The host's automation API: every interface, its throwing wrappers and its smart pointer.
#pragma once

#include "TolvoApplication.h"
#include "TolvoDeclarations.h"
#include "TolvoEvents.h"
#include "TolvoGeometry.h"
#include "TolvoMaterials.h"
#include "TolvoModel.h"
#include "TolvoQuantities.h"
#include "TolvoReinforcement.h"
#include "TolvoTypes.h"
#include "TolvoUI.h"
#include "TolvoView.h"

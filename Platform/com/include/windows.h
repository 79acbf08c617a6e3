#pragma once

// The platform subset the plug-in and the host are written against, in one include.
#include "comdef.h"
#include "comip.h"
#include "comutil.h"
#include "guiddef.h"
#include "oaidl.h"
#include "objbase.h"
#include "ocidl.h"
#include "oleauto.h"
#include "unknwn.h"
#include "winbase.h"
#include "winerror.h"
#include "winuser.h"
#include "wtypes.h"

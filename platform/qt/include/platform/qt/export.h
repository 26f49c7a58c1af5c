#pragma once
// Symbol visibility of the qbplatformqt library.

#include "platform/export.h"

#if defined(QB_PLATFORM_QT_BUILD)
#define QB_PLATFORM_QT_API QB_DECL_EXPORT
#else
#define QB_PLATFORM_QT_API QB_DECL_IMPORT
#endif

#pragma once
// Symbol visibility of the qbcore library: everything is hidden unless marked.

#include "platform/export.h"

#if defined(QB_CORE_BUILD)
#define QB_CORE_API QB_DECL_EXPORT
#else
#define QB_CORE_API QB_DECL_IMPORT
#endif

#pragma once
// Symbol visibility of the qbwizard library: everything is hidden unless marked.

#include "platform/export.h"

#if defined(QB_WIZARD_BUILD)
#define QB_WIZARD_API QB_DECL_EXPORT
#else
#define QB_WIZARD_API QB_DECL_IMPORT
#endif

#pragma once
// The reader configuration of a book, from its settings. The single place of
// these rules: the compile pipeline and computeReaderConfiguration both use it.

#include "compile_settings.h"

#include "engine/reader_config.h"

namespace engine {

// `settings` must be normalised (see normaliseSettings): the pairs are those
// a compilation stores, in the order it sets them.
ReaderConfigResult buildReaderConfiguration(const CompileSettings& settings);

}  // namespace engine

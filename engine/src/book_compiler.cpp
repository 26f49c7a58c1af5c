/*
 * Keeps a parsed project and its settings between calls, so loading comes first and each compile
 * hands them to a new CompileRun.
 */
#include "book_compiler.h"

#include "compile_run.h"
#include "project_file.h"

#include <tinyxml2.h>

namespace engine {

BookCompiler::BookCompiler() = default;
// Defined here because deleting the document needs the complete XMLDocument type.
BookCompiler::~BookCompiler() = default;

bool BookCompiler::loadProject(const std::string& projectFile) {
    auto document = parseProjectFile(projectFile);
    if (!document) return false;
    document_ = std::move(document);
    const tinyxml2::XMLElement* config = findConfigElement(*document_);
    if (!config) return false;
    readSettings(*config, settings_);
    return true;
}

bool BookCompiler::compile(IQBProgressSink* sink) {
    if (!sink) return false;
    return CompileRun(*this, *sink).run();
}

}  // namespace engine

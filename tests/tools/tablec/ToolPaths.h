#pragma once
// The table tools of the build under test, found at run time so these units name no folder of this clone.
#include "engine/testing/BuildPaths.h"

#include <string>

inline std::string TablecExe() { return std::string(engine::buildBinaryDir()) + "/tools/tablec/tablec"; }
inline std::string TabledumpExe() { return std::string(engine::buildBinaryDir()) + "/tools/tabledump/tabledump"; }
inline std::string CfgSchemaJson() { return std::string(engine::buildBinaryDir()) + "/generated/cfg/schema.json"; }

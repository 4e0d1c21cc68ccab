#pragma once
// Statement and condition texts built from an editor page's two boxes.
// T1 and T2 are the texts of the boxes with tag 1 and tag 2 (empty when the
// page has no such box), Windows-1252, taken as typed. An empty result means
// the operand check failed and nothing is to be inserted.
#include <string>
#include <string_view>

#include "program/editor_tabs.h"

namespace movrant::editor {

// Pages Ausgang to Schreibe; the block and run pages build nothing here.
std::string BuildStatement(EditorTab page, std::string_view t1, std::string_view t2);

std::string BuildCondition(ConditionTab page, std::string_view t1, std::string_view t2);

}  // namespace movrant::editor

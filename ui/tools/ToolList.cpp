// The view's tools, in the order of the panel's buttons (two to a row). A
// new tool is a file of its own that defines its maker, and a line here.
#include "tools/Tool.h"

std::unique_ptr<Tool> MakeRuleTool();
std::unique_ptr<Tool> MakeBrushTool();
std::unique_ptr<Tool> MakeRectangleTool();
std::unique_ptr<Tool> MakeFillTool();
std::unique_ptr<Tool> MakePickerTool();
std::unique_ptr<Tool> MakeSelectTool();

std::vector<std::unique_ptr<Tool>> MakeTools() {
    std::vector<std::unique_ptr<Tool>> tools;
    for (const auto make : {MakeRuleTool, MakeBrushTool, MakeRectangleTool, MakeFillTool,
                            MakePickerTool, MakeSelectTool})
        tools.push_back(make());
    return tools;
}

// The buttons folder in the main window: the main control and performance pages (whose layouts
// hold the sensor panels' tags) and the DPI panels.
#include "host/page_folder.h"

#include "buttons/dpi_panel.h"
#include "buttons/main_control_page.h"
#include "buttons/performance_page.h"

namespace kv::buttons {

host::PageFolder page_folder() {
    return {
        {
            {"PelkaMainControl", "PelkaMainControlUI", 213, true, "maincontrolbtn", "Main Control"},
            {"PelkaPerformance", "PelkaPerformanceUI", 214, true, "performancebtn", "Performance"},
            {"Sensor3360", "MC_Sensor3360UI", 234, false},
            {"Sensor9800", "MC_Sensor9800UI", 235, false},
            {"Sensor3360pm", "PM_Sensor3360UI", 236, false},
            {"Sensor9800pm", "PM_Sensor9800UI", 237, false},
        },
        host::pages_of<MainControlPage, DpiPanel, PerformancePage>};
}

}  // namespace kv::buttons

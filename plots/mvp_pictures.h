#pragma once

// The pictures of zentrel-study mvp: the chart of the risk of every candidate against N_INI,
// with the accepted risk and the answer, into a --plots folder, and the report page that holds
// it. Qt-free, for the command line.

#include <optional>
#include <string>

#include "plots/chart_inputs.h"
#include "plots/mvp_page.h"
#include "study/mvp_search.h"

namespace zentrel {

struct MvpPictureRequest {
  std::optional<std::string> plots_folder;  // made if missing
  std::optional<std::string> report;        // the page
  MvpPageRequest page;                      // its chart_svg is the chart drawn here
};

// A point per candidate with runs (its estimate and confidence sequence), the accepted risk,
// the answer, and the caption: the seed, the command and the scenario read from its texts.
MvpChartInput mvp_chart_input(const MvpResult& result, const MvpPageRequest& page);

// Draws the chart (mvp) into the folder, and with a goal on gene diversity the chart of the share
// kept (mvp_kept), and writes the page, each when asked for. Throws std::runtime_error when a file
// cannot be written.
void make_mvp_pictures(const MvpResult& result, MvpPictureRequest request);

}  // namespace zentrel

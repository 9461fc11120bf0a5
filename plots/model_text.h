#pragma once

// The model in words, as every report states it (the batch's, the study's and the search for
// the minimum viable population): the year's two steps with their equations, what each
// parameter means, how a run starts and what counts as extinction. Qt-free.

#include <string>
#include <utility>
#include <vector>

#include "batch/parameter_table.h"
#include "study/horizon_words.h"

namespace zentrel {

// The section "The model": paragraphs in reading order.
std::vector<std::string> model_paragraphs(const Horizon& horizon = {});

// Each parameter in words, with its option: the report's name for it, e.g. "Smax, maximum
// survival probability (--smax)" or "alphaS, how strongly density lowers survival (--alpha-s)".
std::string parameter_label(const InputDescription& parameter);

// A scenario parameter's row of a report (batch/scenario_line.h's scenario_rows: the option and
// its text) named in words with its option, e.g. "probability of a catastrophe in a year
// (--catastrophe-p)"; a name that is no scenario option stays as it is.
std::pair<std::string, std::string> scenario_row_label(std::pair<std::string, std::string> row);

// The paragraphs of the forces that act in a report's parameters (rows labelled by
// scenario_row_label), each saying what its force does to the year, in the forces' order.
std::vector<std::string> acting_force_paragraphs(
    const std::vector<std::pair<std::string, std::string>>& parameters);

}  // namespace zentrel

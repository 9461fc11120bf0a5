// The parameter table: every parameter described once, with names no two share, and initial
// texts the batch reads as the window shows them.

#include "batch/parameter_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "batch/parameter_texts.h"
#include "batch/parameters.h"
#include "text/number_text.h"

namespace zentrel {
namespace {

// Each set holds one kind of key, and insert().second is false when the key is already there, so a
// repeat fails at the second entry that uses it. The sets are apart, so a column may equal a name.
TEST(ParameterTable, DescribesEveryParameterOnceUnderNamesNoTwoShare) {
  std::set<Parameter> parameters;
  std::set<std::string_view> names, options, columns;
  for (const InputDescription& d : kParameters) {
    EXPECT_TRUE(parameters.insert(*d.parameter).second) << d.name;
    EXPECT_TRUE(names.insert(d.name).second) << d.name;
    EXPECT_TRUE(options.insert(d.option).second) << d.option;
    EXPECT_TRUE(columns.insert(d.column).second) << d.column;
    // Compares addresses: describe must return the table's own entry, not an equal copy.
    EXPECT_EQ(&describe(*d.parameter), &d);
  }
  // Fails when a parameter is in only one of the table and the reading order. A repeat in the
  // reading order is lost in the set; the next test catches it, as one parameter cannot have two
  // indices.
  EXPECT_EQ(parameters, std::set<Parameter>(kReadingOrder.begin(), kReadingOrder.end()));
}

TEST(ParameterTable, ReadingOrderIsTheBoxesOrder) {
  for (std::size_t i = 0; i < kReadingOrder.size(); ++i) EXPECT_EQ(text_index(kReadingOrder[i]), i);
}

// The window's start-up state, read by the batch: N_INI 30, Rmax 0.9, Smax 0.95, MAX_AGE 10,
// N_SIM 10, alphaS 0.001, betaS 1.5, alphaR 0.0001, betaR 3.
TEST(ParameterTable, InitialTextsReadAsTheWindowsStartUpValues) {
  SimulationState simulation;
  int32_t n_sim = 0;
  // The run count comes back through its own argument, the other values through the state.
  read_parameters(simulation, n_sim, initial_parameter_texts());
  EXPECT_EQ(simulation.N_INI, 30);
  EXPECT_EQ(simulation.REP_PROB, 0.9);
  EXPECT_EQ(simulation.SURV_PROB, 0.95);
  EXPECT_EQ(simulation.MAX_AGE, 10);
  EXPECT_EQ(n_sim, 10);
  EXPECT_EQ(simulation.ALPHAS, 0.001);
  EXPECT_EQ(simulation.BETAS, 1.5);
  EXPECT_EQ(simulation.ALPHAR, 0.0001);
  EXPECT_EQ(simulation.BETAR, 3.0);
}

TEST(ParameterTable, InitialTextsOfIntegerParametersAreWholeNumbers) {
  for (const InputDescription& d : kParameters) {
    if (d.whole()) {
      EXPECT_EQ(PARSE_INTEGER(std::string(d.default_text)).error_position, 0) << d.option;
    }
  }
}

TEST(ParameterTexts, ReachEachTextByItsParameter) {
  // Different letters, so that a wrong index shows as a wrong letter.
  ParameterTexts texts({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  EXPECT_EQ(texts[Parameter::N_INI], "a");
  EXPECT_EQ(texts[Parameter::N_SIM], "e");
  EXPECT_EQ(texts[Parameter::BETAR], "i");
  texts[Parameter::SURV_PROB] = "0.5";
  EXPECT_EQ(*(texts.begin() + 2), "0.5");
}

// Each parameter's field, named by hand, as text; n_sim stands for the batch's N_SIM.
std::string field_text(const SimulationState& s, int32_t n_sim, Parameter parameter) {
  // std::to_string writes a double with six decimals, 0.0001 as "0.000100", so two values that
  // differ only beyond the sixth decimal would look equal here.
  switch (parameter) {
    case Parameter::N_INI:
      return std::to_string(s.N_INI);
    case Parameter::REP_PROB:
      return std::to_string(s.REP_PROB);
    case Parameter::SURV_PROB:
      return std::to_string(s.SURV_PROB);
    case Parameter::MAX_AGE:
      return std::to_string(s.MAX_AGE);
    case Parameter::N_SIM:
      return std::to_string(n_sim);
    case Parameter::ALPHAS:
      return std::to_string(s.ALPHAS);
    case Parameter::BETAS:
      return std::to_string(s.BETAS);
    case Parameter::ALPHAR:
      return std::to_string(s.ALPHAR);
    case Parameter::BETAR:
      return std::to_string(s.BETAR);
  }
  return "";
}

// A text changed in one box reaches that parameter's own field and no other.
TEST(ParameterTable, EveryParameterSetsItsOwnField) {
  SimulationState initial;
  int32_t initial_runs = 0;
  read_parameters(initial, initial_runs, initial_parameter_texts());
  for (const InputDescription& changed : kParameters) {
    ParameterTexts texts = initial_parameter_texts();
    // Neither value is a start-up value, and 0.125 is exact in six decimals. If the new text
    // equalled the initial one, the changed field would look untouched, which the assertion below
    // rules out.
    texts[*changed.parameter] = changed.whole() ? "7" : "0.125";
    ASSERT_NE(texts[*changed.parameter], changed.default_text);
    SimulationState state;
    int32_t runs = 0;
    read_parameters(state, runs, texts);
    // Both loops refer to entries of kParameters, so equal addresses mean the same parameter. The
    // two sides are booleans: a field must differ from its initial text exactly when it is the
    // changed one.
    for (const InputDescription& other : kParameters)
      EXPECT_EQ(field_text(state, runs, *other.parameter) !=
                    field_text(initial, initial_runs, *other.parameter),
                &other == &changed)
          << "--" << changed.option << " " << texts[*changed.parameter] << ", the field of --"
          << other.option;
  }
}

}  // namespace
}  // namespace zentrel

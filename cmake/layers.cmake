# The folders of the source tree, each a library, from the bottom up, with the folders each may
# use. Read by the build (what each library links) and by check_layers.cmake (what each file may
# include), so the linker and the include check keep the same rule.
#
#   base          error kinds, floating-point checks, the input error of studies
#   generator     the model's random generator and its block steps
#   system        what the operating system tells and does: memory limits, the millisecond
#                 clock, files written whole, the interrupting signals, a terminal's line
#   model         the simulation: power, rates, agents, yearly cycle
#   scenario      the scenario's own random stream, year values, catastrophes, harvest years
#   projection    the deterministic projection: Leslie matrix, growth rate, equilibrium size
#   text          number texts, UTF-8, JSON strings, printable texts, texts for markup
#   chart_data    the points the charts show and their view range (Qt-free)
#   results       the results file
#   batch         the batch: its state, steps, observers, the parameter table and texts, the
#                 life history the projection follows and the runs start from
#   model_file    a whole model as a file (TOML): the input table's texts and the seed
#   decimal       exact decimal texts: naturals, ranges, shortest read-back texts
#   stats         statistics: intervals, quantiles, ranks, t distribution, PRCC, Latin hypercube
#   study_input   what a study reads: parameter lists and ranges, intervals, design files
#   study         many batches over parameter sets without results files, and their measures
#   study_output  a study's rows as tables, its progress line
#   chart_style   the look the window's charts and the chart pictures share (Qt)
#   plots         the charts as pictures and the report (Qt inside, Qt-free headers for cli)
#   cli, ui       the command line and the window, on top; bench beside them
set(zentrel_layers base generator system model scenario projection text chart_data results batch
    model_file decimal stats study_input study study_output chart_style plots cli ui bench)

set(uses_base "")
set(uses_generator "")
set(uses_system "")
set(uses_model base generator system)
set(uses_scenario base generator system model)
set(uses_projection base generator system model)
set(uses_text base)
set(uses_chart_data "")
set(uses_results base text)
set(uses_batch base generator system model scenario projection text chart_data results)
set(uses_model_file base generator system model scenario text batch)
set(uses_decimal base text)
set(uses_stats "")
set(uses_study_input base generator system model scenario text batch decimal stats)
set(uses_study base generator system model scenario projection batch stats study_input)
set(uses_study_output base generator system model scenario projection text batch model_file
    stats study_input study)
set(uses_chart_style "")
set(uses_plots base generator system model scenario projection text chart_data results batch
    model_file decimal stats study_input study study_output chart_style)
set(uses_cli base generator system model scenario projection text chart_data results batch
    model_file decimal stats study_input study study_output plots)
set(uses_ui base generator system model scenario text chart_data results batch model_file
    chart_style)
set(uses_bench base generator system model scenario projection text chart_data results batch
    model_file stats study_input study study_output)

# Folders whose files may not include Qt (cli reaches plots/ only through its Qt-free headers).
set(zentrel_qt_free base generator system model scenario projection text chart_data results
    batch model_file decimal stats study_input study study_output cli bench)

#!/bin/bash
# A zentrel-study on a Slurm cluster: every task of this job array runs one shard of the study,
# then one merge job, started only when every shard has succeeded, writes the tables, charts and
# report, byte for byte those of the same study run on one machine.
#
# Copy this file into the folder that is to receive the results, set the study below, and type
#   bash zentrel-study-array.sh
# which submits the array and the merge job (the two sbatch commands at the end of this file).
# A failed or cancelled task can be run again alone, e.g. shard 3:
#   sbatch --array=3 zentrel-study-array.sh
# it completes its shard file; then submit the merge job by hand (the second sbatch below).
#
#SBATCH --job-name=zentrel-study
#SBATCH --array=1-4
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --time=01:00:00
#SBATCH --output=zentrel-study-%a.log
set -euo pipefail

# The study, in one place so that every shard runs the same one. --seed is required.
study=(--seed 1 --n-ini "10:50:10" --smax "0.9,0.95" --n-sim 1000)
# The files the merge job writes, as zentrel-study's output options.
outputs=(--csv risk.csv --curves curves.csv --report report.html)
# The number of shards: as many as the tasks of --array above.
shards=4
# The program (by default the installed one); give its full path if the nodes need it.
zentrel_study=${ZENTREL_STUDY:-zentrel-study}

if [ -n "${SLURM_ARRAY_TASK_ID:-}" ]; then
  # A task of the array: shard K of N runs batches K, K+N, K+2N, ... of the study.
  shard_file=shard-$SLURM_ARRAY_TASK_ID.jsonl
  resume=()
  [ -e "$shard_file" ] && resume=(--resume)  # a task run again completes its shard
  exec "$zentrel_study" "${study[@]}" --shard "$SLURM_ARRAY_TASK_ID/$shards" \
    --shard-file "$shard_file" "${resume[@]}" --jobs "${SLURM_CPUS_PER_TASK:-1}" --quiet
fi

# Typed by hand: submit the array, then the merge job once every task has ended well.
array_job=$(sbatch --parsable --array="1-$shards" "$0")
shard_files=()
for ((k = 1; k <= shards; k++)); do shard_files+=("shard-$k.jsonl"); done
merge=$(printf '%q ' "$zentrel_study" merge "${outputs[@]}" --quiet "${shard_files[@]}")
sbatch --dependency="afterok:${array_job%%;*}" --job-name=zentrel-merge \
  --output=zentrel-merge.log --wrap="$merge"

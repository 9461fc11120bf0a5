#!/usr/bin/env bash
# The program as a user gets it: builds the Debian package, checks it with lintian, unpacks it
# into a scratch root with dpkg -x and runs what it installed there: zentrel-batch (its version,
# and a batch whose results file must equal the golden one), and the window through the menu's
# launcher on Qt's offscreen platform, which must keep running in the home folder with the model
# file it was given. The desktop entry, the model file's type and the AppStream metadata are
# validated as installed.
#   test_installed_package.sh CPACK CPACK_CONFIG VERSION GOLDEN_DIR
set -euo pipefail

cpack=$1
cpack_config=$2
version=$3
golden=$4
app_id=org.zentrel.Zentrel

work=$(realpath "$(mktemp -d)")
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package_installed: $*" >&2
  exit 1
}
step() { echo "== $*"; }

for tool in lintian desktop-file-validate appstreamcli dpkg-deb update-mime-database xmllint; do
  command -v "$tool" >/dev/null || fail "$tool not found: run scripts/install-deps.sh"
done

step "building the package"
if ! "$cpack" -G DEB --config "$cpack_config" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
deb=$(find "$work/cpack" -maxdepth 1 -name "zentrel_${version}_*.deb")
if [ -z "$deb" ] || [ "$(echo "$deb" | wc -l)" -ne 1 ]; then
  fail "cpack made no single zentrel_${version} package"
fi
dpkg-deb --info "$deb"

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6charts6; do
  grep -Eq "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

step "lintian"
# Errors fail the test; warnings and notes are shown.
lintian --fail-on error --display-info "$deb" || fail "lintian reports errors"

step "unpacking into a scratch root"
root=$work/root
dpkg -x "$deb" "$root"
dpkg-deb --contents "$deb"
for path in usr/bin/Zentrel_model usr/bin/zentrel-batch usr/bin/zentrel-study usr/bin/zentrel \
  usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
  usr/share/mime/packages/$app_id.xml \
  usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  usr/share/icons/hicolor/48x48/apps/$app_id.png \
  usr/share/icons/hicolor/256x256/apps/$app_id.png \
  usr/share/doc/zentrel/copyright usr/share/doc/zentrel/changelog.gz \
  usr/share/doc/zentrel/README.md usr/share/doc/zentrel/examples/sets.csv \
  usr/share/doc/zentrel/examples/mammal.zentrel.toml \
  usr/share/doc/zentrel/examples/bird.zentrel.toml \
  usr/share/doc/zentrel/examples/harvested.zentrel.toml; do
  [ -e "$root/$path" ] || fail "the package lacks /$path"
done
# The example job array is a script to copy and run: executable, and one bash reads.
example=$root/usr/share/doc/zentrel/examples/zentrel-study-array.sh
[ -f "$example" ] || fail "the package lacks the example job array"
[ -x "$example" ] || fail "the example job array is not executable"
bash -n "$example" || fail "the example job array is no bash script"
grep -q '^#SBATCH --array=' "$example" || fail "the example job array has no #SBATCH --array"
for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$app_id".png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not $size: $(file "$png")"
done
# Every command has its manual page, and it is one.
for command in "$root"/usr/bin/*; do
  page=$root/usr/share/man/man1/$(basename "$command").1.gz
  [ -e "$page" ] || fail "no manual page for $(basename "$command")"
  zcat "$page" | grep -q '^\.TH ' || fail "$page is no manual page"
done
# The commands' pages state the model, every exit status and examples, and every page they refer
# to is installed.
for name in zentrel-batch zentrel-study zentrel-study-mvp zentrel-study-merge; do
  page=$root/usr/share/man/man1/$name.1.gz
  [ -e "$page" ] || fail "no manual page $name(1)"
  for section in MODEL 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    zcat "$page" | grep -q "^\.SH \"\?$section\"\?\$" || fail "$name(1) has no $section section"
  done
  zcat "$page" | grep -q '^\.B 130, 143' || fail "$name(1) does not name the exit statuses 130 and 143"
done
# The study's pages list every column with its unit, from the tables the program writes.
for name in zentrel-study zentrel-study-merge; do
  page=$root/usr/share/man/man1/$name.1.gz
  zcat "$page" | grep -q '^\.SH COLUMNS$' || fail "$name(1) has no COLUMNS section"
  for column in p_extinct p_extinct_low median_time_to_extinction quasi_T quasi_T_high \
    min_abundance_mean final_q95 det_lambda p_extinct_by tied_share; do
    zcat "$page" | grep -qx "\.B $column" || fail "$name(1) does not list the column $column"
  done
done
zcat "$root/usr/share/man/man1/zentrel-batch.1.gz" | grep -q '^\.SH PARAMETERS$' ||
  fail "zentrel-batch(1) has no PARAMETERS section"
zcat "$root/usr/share/man/man1/zentrel-study-mvp.1.gz" | grep -q 'max\\-runs' ||
  fail "zentrel-study-mvp(1) does not give mvp's options"
zcat "$root/usr/share/man/man1/zentrel-study-merge.1.gz" | grep -q 'SHARD_FILE' ||
  fail "zentrel-study-merge(1) does not give merge's synopsis"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  for ref in $(zcat "$page" | sed -n '/^\.SH "\?SEE ALSO/,/^\.SH/s/^\.BR \([^ ]*\) (1).*/\1/p'); do
    [ -e "$root/usr/share/man/man1/$ref.1.gz" ] || fail "$(basename "$page") refers to $ref(1), not installed"
  done
done

step "validating the desktop entry and the metadata"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
grep -qx 'Categories=Education;Science;.*' "$root/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry is not in Education and Science"
grep -qx 'Exec=zentrel %f' "$root/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not start the launcher with the file"
grep -qx 'MimeType=application/x-zentrel-model;' "$root/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not open model files"
# The type as the desktop's database would hold it: *.zentrel.toml is a model file.
xmllint --noout "$root/usr/share/mime/packages/$app_id.xml"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/$app_id.xml" "$work/mime/packages/"
update-mime-database "$work/mime"
grep -Eq '^[0-9]+:application/x-zentrel-model:\*\.zentrel\.toml$' "$work/mime/globs2" ||
  fail "the model file's type does not claim *.zentrel.toml"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

step "running the installed zentrel-batch"
[ "$("$root/usr/bin/zentrel-batch" --version)" = "zentrel-batch $version" ] ||
  fail "zentrel-batch --version is not \"zentrel-batch $version\""
for case_dir in "$golden"/*/; do
  mapfile -t args <"$case_dir/args"
  mkdir -p "$work/batch" && rm -f "$work/batch/output.txt"
  (cd "$work/batch" && env -i LC_ALL=C "$root/usr/bin/zentrel-batch" "${args[@]}") ||
    fail "zentrel-batch ${args[*]} failed"
  cmp "$work/batch/output.txt" "$case_dir/output.txt" ||
    fail "zentrel-batch ${args[*]}: the results file differs from $case_dir/output.txt"
done

step "running the installed zentrel-study"
(cd "$work/batch" && env -i LC_ALL=C "$root/usr/bin/zentrel-study" --seed 1 --n-ini 10,30 \
  --n-sim 20 --quiet --csv study.csv) || fail "zentrel-study failed"
[ "$(wc -l <"$work/batch/study.csv")" -eq 3 ] || fail "zentrel-study did not write two rows"
# The sample design file runs as the manual's example runs it: four sets, three replicates each.
(cd "$work/batch" && env -i LC_ALL=C "$root/usr/bin/zentrel-study" \
  --design "$root/usr/share/doc/zentrel/examples/sets.csv" --replicates 3 --quiet \
  --csv table.csv --pooled pooled.csv) || fail "zentrel-study --design sets.csv failed"
[ "$(wc -l <"$work/batch/table.csv")" -eq 13 ] || fail "the sample design did not give 12 rows"
[ "$(wc -l <"$work/batch/pooled.csv")" -eq 5 ] || fail "the sample design did not give 4 sets"
# The example models run as installed, each to a summary.
for model in "$root"/usr/share/doc/zentrel/examples/*.zentrel.toml; do
  (cd "$work/batch" && env -i LC_ALL=C "$root/usr/bin/zentrel-batch" --model "$model" --seed 1 \
    --n-sim 20 >model.out) || fail "zentrel-batch --model $(basename "$model") failed"
  grep -q '^extinction estimate ' "$work/batch/model.out" ||
    fail "zentrel-batch --model $(basename "$model") wrote no summary"
done

step "starting the installed window through the launcher"
[ "$("$root/usr/bin/zentrel" --version)" = "zentrel $version" ] || fail "zentrel --version"
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
# A model named from where the launcher starts reaches the window as the same file.
cp "$root/usr/share/doc/zentrel/examples/mammal.zentrel.toml" model.zentrel.toml
HOME=$work/home QT_QPA_PLATFORM=offscreen "$root/usr/bin/zentrel" model.zentrel.toml \
  >"$work/window.log" 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  cat "$work/window.log" >&2
  wait "$pid" && status=0 || status=$?
  pid=
  fail "the window ended within 3 seconds (exit status $status)"
fi
[ "$(readlink "/proc/$pid/exe")" = "$root/usr/bin/Zentrel_model" ] ||
  fail "the launcher runs $(readlink "/proc/$pid/exe"), not the installed window"
[ "$(readlink "/proc/$pid/cwd")" = "$work/home" ] ||
  fail "the window runs in $(readlink "/proc/$pid/cwd"), not in the home folder"
[ "$(tr '\0' ' ' <"/proc/$pid/cmdline")" = "$root/usr/bin/Zentrel_model $work/elsewhere/model.zentrel.toml " ] ||
  fail "the window was not given the model file: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
kill "$pid"
wait "$pid" || true
pid=
cat "$work/window.log"
echo "package_installed: $(basename "$deb") installs and runs"
